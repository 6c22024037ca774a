#include "heap_operations.h"

#include <getopt.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "quiz.h"

namespace trees {

namespace {

// The own options that the parser hands this table's entries: heaptree's,
// as its main gives them to the parse.
HeapOptions& heapOptions(OwnOptions& own) {
    return static_cast<HeapOptions&>(own);
}

constexpr Choice<bool> grains[] = {{"insertion", false}, {"swap", true}};
constexpr Choice<HeapQuestion> questions[] = {{"position", HeapQuestion::position},
                                              {"array", HeapQuestion::array}};

// heaptree's options, in the order --help lists them.
const OptionTable heapOptionTable(
    sharedOption::steps(grains,
                        "after each insertion and operation, tell what it did and\n"
                        "print the tree; with EACH 'swap' (or -ss), after each\n"
                        "swap of the heap too"),
    {
        ownOption::setting("max", 'M',
                           "build a max-heap instead: the largest value at the root,\n"
                           "every comparison the other way round",
                           [](OwnOptions& own, std::size_t) { heapOptions(own).max = true; }),
        ownOption::setting("heapify", 'H',
                           "link the numbers in input order, then build the heap\nbottom-up",
                           [](OwnOptions& own, std::size_t) { heapOptions(own).heapify = true; }),
        ownOption::operation("pop", 'p', optional_argument, "N",
                             "then take the minimum out N times (once without N); the\n"
                             "maximum with --max",
                             Takes::count, HeapOperation::pop, 1),
        ownOption::operation("sort", 'S', no_argument, nullptr,
                             "then take every value out, smallest first (largest first\n"
                             "with --max): heap sort",
                             Takes::nothing, HeapOperation::sort),
        ownOption::setting(
            "array", 'A',
            "after each drawing of the tree, the array behind it on\none line, from position 1",
            [](OwnOptions& own, std::size_t) { heapOptions(own).array = true; }),
    },
    sharedOption::quiz(questions,
                       "before each step, ask what it will do, then show it and\n"
                       "grade the answer: where the value comes to rest (KIND\n"
                       "position, the default) or the array after it (array);\n"
                       "with --html, a page that asks a class before each step",
                       [](OwnOptions& own, std::size_t word) {
                           heapOptions(own).question = questions[word].value;
                       }));

// The array behind the heap, its values from position 1 apart by spaces:
// the truth of an array question.
std::string arrayOf(const MinHeap& heap) {
    std::string values;
    for (std::uint64_t position = 1; position <= heap.size(); ++position) {
        values += (position == 1 ? "" : " ") + std::to_string(heap.nodeAt(position)->value);
    }
    return values;
}

// Asks, before a step that moves one value, where it comes to rest or what
// the array is after it, as the quiz's `kind` is: `step` begins the
// question as the step's own line begins, "Insert 41: " say.
bool askHeap(Quiz& quiz, HeapQuestion kind, StepLog& log, const std::string& step,
             std::uint64_t most) {
    if (kind == HeapQuestion::array) {
        return quiz.ask(log, step + "what is the array after it?", AnswerForm::values);
    }
    return quiz.ask(log, step + "at which position does it come to rest?", AnswerForm::position,
                    most);
}

// Grades it, once the step is shown: `rest` is where the value came to rest.
void gradeHeap(Quiz& quiz, HeapQuestion kind, StepLog& log, const MinHeap& heap,
               std::uint64_t rest) {
    if (kind == HeapQuestion::array) {
        const std::string array = arrayOf(heap);
        quiz.grade(log, array, array.empty() ? "empty" : array);
        return;
    }
    const std::string position = std::to_string(rest);
    quiz.grade(log, position, "position " + position);
}

// A heap's value, and the position where it stands.
void named(Output& out, const Node& node) {
    out.writeNumber(node.value);
    out.write(" (position ");
    out.writeCount(positionOf(node));
    out.write(")");
}

// What a swap shows in colour: the pair, and where the value rests.
void swapping(Highlight& highlight, const Node& one, const Node& other) {
    highlight.swapped[0] = &one;
    highlight.swapped[1] = &other;
    highlight.rest = &other;
    highlight.restAtRoot = false;
}

// Tells one insertion to a learner, for example
//   Insert 1: 1 goes in at position 4, as the left child of 5 (position 2);
//   1 < 5 (position 2), so they swap; 1 < 3 (position 1), so they swap;
//   1 is now the root.
// (one line).
class InsertTeller : public InsertionTeller {
public:
    // `largest`: a max-heap's, whose comparisons are the other way round.
    InsertTeller(StepLog& log, std::int32_t value, bool largest)
        : InsertionTeller(log, value), largest_(largest) {}

    void linked(std::int32_t value, const Node& parent, Side side) {
        part().writeNumber(value);
        out_.write(" goes in at position ");
        out_.writeCount(2 * positionOf(parent) + (side == Side::right ? 1 : 0));
        out_.write(", as the ");
        out_.write(sideName(side));
        out_.write(" child of ");
        named(out_, parent);
        highlight_.rest = side == Side::left ? parent.left : parent.right;
        changed();
    }
    void swapped(const Node& node, const Node& parent) {
        part().writeNumber(node.value);
        out_.write(largest_ ? " > " : " < ");
        named(out_, parent);
        out_.write(", so they swap");
        swapping(highlight_, node, parent);
    }
    void stayed(const Node& node, const Node& parent) {
        part().writeNumber(node.value);
        out_.write(largest_ ? " <= " : " >= ");
        named(out_, parent);
        out_.write(", so it stays at position ");
        out_.writeCount(positionOf(node));
    }

    void reachedRoot(std::int32_t value) {
        part().writeNumber(value);
        out_.write(" is now the root");
    }

private:
    const bool largest_;
};

// Tells the sink of a value, after whatever began the step.
class SinkTeller : public StepTeller {
public:
    // `largest`: a max-heap's, whose comparisons are the other way round.
    SinkTeller(StepLog& log, bool largest) : StepTeller(log), largest_(largest) {}

    void sank(const Node& node, const Node& child) {
        compared(node, child);
        out_.write(largest_ ? " < " : " > ");
        out_.writeNumber(child.value);
        out_.write(", so they swap");
        swapping(highlight_, node, child);
        ++swaps_;
    }
    void settled(const Node& node, const Node& child) {
        rest_ = positionOf(node);
        compared(node, child);
        out_.write(largest_ ? " >= " : " <= ");
        out_.writeNumber(child.value);
        out_.write(", so it stays at position ");
        out_.writeCount(positionOf(node));
    }
    void reachedBottom(const Node& node) {
        rest_ = positionOf(node);
        part().writeNumber(node.value);
        out_.write(" comes to rest at the bottom, at position ");
        out_.writeCount(positionOf(node));
    }

    std::uint64_t swaps() const { return swaps_; }
    // Where the sinking value came to rest: where it began, when it did
    // not move.
    std::uint64_t rest() const { return rest_; }

protected:
    void restAt(std::uint64_t position) { rest_ = position; }

private:
    // Which child the value is compared with, and why: the smaller of two,
    // named with the other; the left of two equal ones; or the only one.
    // Then the value, for the comparison that follows.
    void compared(const Node& node, const Node& child) {
        const Node* const other = node.left == &child ? node.right : node.left;
        Output& out = part();
        if (other == nullptr) {
            out.write("its only child is ");
            named(out, child);
        } else if (other->value == child.value) {
            out.write("both children are ");
            out.writeNumber(child.value);
            out.write(" (positions ");
            out.writeCount(positionOf(child));
            out.write(" and ");
            out.writeCount(positionOf(*other));
            out.write("), so the left one is taken");
        } else {
            out.write(largest_ ? "the larger child is " : "the smaller child is ");
            out.writeNumber(child.value);
            out.write(" (position ");
            out.writeCount(positionOf(child));
            out.write("; the other is ");
            out.writeNumber(other->value);
            out.write(", at position ");
            out.writeCount(positionOf(*other));
            out.write(")");
        }
        out.write("; ");
        out.writeNumber(node.value);
    }

    std::uint64_t swaps_ = 0;
    std::uint64_t rest_ = 1;
    const bool largest_;
};

class PopTeller : public SinkTeller {
public:
    PopTeller(StepLog& log, std::int32_t minimum, bool largest)
        : SinkTeller(log, largest), minimum_(minimum) {}

    void movedToRoot(const Node& last) {
        part().writeNumber(last.value);
        out_.write(" moves from the last position, ");
        out_.writeCount(positionOf(last));
        out_.write(", to the root");
        highlight_.restAtRoot = true;
    }
    void emptied() {
        part().write("the heap is now empty");
        changed();
    }
    template <typename Sorted>
    void sortedSoFar(const Sorted& sorted) {
        sorted.write(part());
    }

private:
    void heading() override {
        out_.write("Pop: ");
        out_.writeNumber(minimum_);
        out_.write(" comes out; ");
    }

    std::int32_t minimum_;
};

// Each sink of a bottom-up build is a step of its own.
class HeapifyTeller : public SinkTeller {
public:
    HeapifyTeller(StepLog& log, const MinHeap& heap, const HeapOptions& own)
        : SinkTeller(log, own.max), heap_(heap), kind_(own.question) {}

    void sinking(const Node& node) {
        quiz_ = log_.quiz();
        if (quiz_ != nullptr) {
            std::string step = "Sink " + std::to_string(node.value) + " (position " +
                               std::to_string(positionOf(node)) + "): ";
            if (!askHeap(*quiz_, kind_, log_, step, heap_.size())) {
                // The quiz ended: the run ends as the last step left it.
                // The build runs on, as a heap is only whole built, and
                // tells nobody the rest.
                quiz_ = nullptr;
                ended_ = true;
            }
        }
        if (ended_) {
            return;
        }
        restAt(positionOf(node));
        highlight_ = {};
        highlight_.rest = &node;
        part().write("Sink ");
        named(out_, node);
        out_.write(": ");
        resume();
    }
    void sank(const Node& node, const Node& child) {
        if (!ended_) {
            SinkTeller::sank(node, child);
        }
    }
    void afterChange() {
        if (!ended_) {
            SinkTeller::afterChange();
        }
    }
    void settled(const Node& node, const Node& child) {
        if (!ended_) {
            SinkTeller::settled(node, child);
        }
    }
    void reachedBottom(const Node& node) {
        if (!ended_) {
            SinkTeller::reachedBottom(node);
        }
    }
    void sunk() {
        if (ended_) {
            return;
        }
        finish();
        if (quiz_ != nullptr) {
            gradeHeap(*quiz_, kind_, log_, heap_, rest());
        }
    }

    // Whether the quiz ended during the build.
    bool ended() const { return ended_; }

private:
    const MinHeap& heap_;
    const HeapQuestion kind_;
    Quiz* quiz_ = nullptr;  // asked about the sink being told
    bool ended_ = false;
};

}  // namespace

// The values a sort took out so far, in order, for its steps to tell; when
// there is no memory for them, only how many.
class Sorted {
public:
    explicit Sorted(std::uint64_t most)
        : values_(static_cast<std::int32_t*>(std::malloc(most * sizeof(std::int32_t)))) {}
    ~Sorted() { std::free(values_); }
    Sorted(const Sorted&) = delete;
    Sorted& operator=(const Sorted&) = delete;
    Sorted(Sorted&&) = delete;
    Sorted& operator=(Sorted&&) = delete;

    void add(std::int32_t value) {
        if (values_ != nullptr) {
            values_[count_] = value;
        }
        ++count_;
    }
    // The sorted part of the array after the `heap` cells before it, as an
    // in-place heap sort leaves it: each value taken out goes to the end of
    // what the heap then held, so the first taken out stands last. When
    // there is no memory for their values, how many there are.
    void writeCells(Document& document, std::uint64_t heap) const {
        if (values_ == nullptr && count_ > 0) {
            document.writeApartCount(heap + 1, count_);
        }
        for (std::uint64_t at = 0; at < count_ && values_ != nullptr; ++at) {
            document.writeCell(heap + 1 + at, values_[count_ - 1 - at], Mark::none,
                               at == 0 ? Cell::firstApart : Cell::apart);
        }
    }
    void write(Output& out) const {
        out.write("sorted so far:");
        if (values_ == nullptr) {
            out.write(' ');
            out.writeCount(count_);
            out.write(count_ == 1 ? " value" : " values");
            return;
        }
        for (std::uint64_t at = 0; at < count_; ++at) {
            out.write(' ');
            out.writeNumber(values_[at]);
        }
    }

private:
    std::int32_t* values_;
    std::uint64_t count_ = 0;
};

bool HeapHooks::popOnce(MinHeap& heap, StepLog& log, Sorted* sorted) const {
    Output& out = log.out();
    if (!log.options().steps) {
        const std::optional<std::int32_t> minimum = heap.pop();
        if (minimum) {
            out.write("pop: ");
            out.writeNumber(*minimum);
            out.endLine();
        }
        return minimum.has_value();
    }
    const Node* const root = heap.rootNode();
    if (root == nullptr) {
        return false;
    }
    const std::int32_t minimum = root->value;
    Quiz* quiz = heap.size() > 1 ? log.quiz() : nullptr;
    if (quiz != nullptr) {
        const std::string step = "Pop: " + std::to_string(minimum) + " comes out and " +
                                 std::to_string(heap.lastNode()->value) + " moves from position " +
                                 std::to_string(heap.size()) + " to the root: ";
        if (!askHeap(*quiz, own.question, log, step, heap.size() - 1)) {
            return false;
        }
    }
    PopTeller steps(log, minimum, own.max);
    // Sorted as it comes out, before any drawing of the pop shows the array.
    if (sorted != nullptr) {
        sorted->add(minimum);
    }
    (void)heap.pop(steps);
    if (heap.rootNode() == nullptr) {
        steps.emptied();
    }
    if (sorted != nullptr) {
        steps.sortedSoFar(*sorted);
    }
    steps.finish();
    if (quiz != nullptr) {
        gradeHeap(*quiz, own.question, log, heap, steps.rest());
    }
    return true;
}

void HeapHooks::tellMore(const MinHeap& heap, const Facts& facts, Output& out) const {
    if (facts.size == 0) {
        return;
    }
    // Complete it always is: each insertion fills the next position.
    out.write("complete: yes");
    out.endLine();
    const std::uint64_t size = facts.size;
    for (std::uint64_t position = 1; position <= size && !out.failed(); ++position) {
        const Node* const node = heap.nodeAt(position);
        out.write("array[");
        out.writeCount(position);
        out.write("] = ");
        out.writeNumber(node->value);
        if (position > 1) {
            out.write(", parent ");
            out.writeCount(position / 2);
        }
        if (2 * position + 1 <= size) {
            out.write(", children ");
            out.writeCount(2 * position);
            out.write(" and ");
            out.writeCount(2 * position + 1);
        } else if (2 * position <= size) {
            out.write(", child ");
            out.writeCount(2 * position);
        }
        out.endLine();
    }
}

const Program heapProgram{"heaptree",
                          "How many numbers do you want to add to the min binary heap? ",
                          "a min-heap, held as a linked complete binary tree,\nand print the tree "
                          "sideways.",
                          heapOptionTable, [](const OwnOptions& own) -> std::string_view {
                              return static_cast<const HeapOptions&>(own).max
                                         ? "How many numbers do you want to add to the max "
                                           "binary heap? "
                                         : "How many numbers do you want to add to the min "
                                           "binary heap? ";
                          }};

void HeapHooks::drawnBeside(const MinHeap& heap, Document& document, const Options&,
                            const Highlight* highlight) const {
    if (!document.showsArray(own.array)) {
        return;
    }
    const std::uint64_t size = heap.size();
    document.beginArray();
    for (std::uint64_t position = 1;
         position <= size && !document.out().failed() && !document.text().failed(); ++position) {
        const Node* const node = heap.nodeAt(position);
        document.writeCell(position, node->value, markOf(highlight, heap.rootNode(), node, 0),
                           Cell::held);
    }
    if (sorting_ != nullptr) {
        sorting_->writeCells(document, size);
    }
    document.endArray();
}

void HeapHooks::prepareInput(MinHeap& heap) {
    heap.largestFirst(own.max);
    heap.buildBottomUp(own.heapify);
}

bool HeapHooks::insertTold(MinHeap& heap, std::int32_t value, StepLog& log) {
    // Linked only, for a bottom-up build, it has nowhere to go but the
    // next position: the sinks are asked about instead.
    // The first value has nothing to predict.
    Quiz* const quiz = heap.buildsBottomUp() || heap.size() == 0 ? nullptr : log.quiz();
    if (quiz == nullptr) {
        return insertTelling<InsertTeller>(heap, value, log, own.max);
    }
    if (!askHeap(*quiz, own.question, log, "Insert " + std::to_string(value) + ": ",
                 heap.size() + 1)) {
        return true;
    }
    if (!insertTelling<InsertTeller>(heap, value, log, own.max)) {
        return false;
    }
    // Below where it rests, the path from the last position holds the
    // values it passed, none equal to it.
    const Node* rest = heap.lastNode();
    while (rest->value != value) {
        rest = rest->parent;
    }
    gradeHeap(*quiz, own.question, log, heap, positionOf(*rest));
    return true;
}

void HeapHooks::finishInput(MinHeap& heap, StepLog& log) {
    if (!own.heapify) {
        return;
    }
    heap.buildBottomUp(false);
    if (!log.options().steps) {
        heap.heapify();
        return;
    }
    if (!log.proceed()) {
        return;
    }
    HeapifyTeller steps(log, heap, own);
    heap.heapify(steps);
    if (steps.ended()) {
        return;
    }
    log.beginLine();
    Output& out = log.out();
    out.write("Heapify: ");
    out.writeCount(steps.swaps());
    out.write(steps.swaps() == 1 ? " swap." : " swaps.");
    // The log's own end of the line: on a page, it is the caption of a
    // step, which the log ends.
    log.endLine();
}

void HeapHooks::runOperation(MinHeap& heap, const Operation& operation, StepLog& log) {
    Output& out = log.out();
    const auto which = static_cast<HeapOperation>(operation.own);
    if (which == HeapOperation::sort) {
        if (log.options().steps && heap.rootNode() == nullptr) {
            // No pop to tell: the sort itself says it had nothing to take.
            log.begin();
            out.write("sort: empty");
            out.endLine();
            return;
        }
        if (log.options().steps) {
            Sorted sorted(heap.size());
            sorting_ = &sorted;
            while (!out.failed() && log.proceed() && popOnce(heap, log, &sorted)) {
            }
            sorting_ = nullptr;
            return;
        }
        // The values as they come out, on one line: a heap sorts.
        out.write("sort:");
        while (const std::optional<std::int32_t> minimum = heap.pop()) {
            out.write(' ');
            out.writeNumber(*minimum);
        }
        out.endLine();
        return;
    }
    if (which != HeapOperation::pop) {
        return;
    }
    for (std::int32_t done = 0; done < operation.value && !out.failed() && log.proceed(); ++done) {
        if (!popOnce(heap, log)) {
            if (log.quit()) {
                break;
            }
            const bool steps = log.options().steps;
            if (steps) {
                log.beginLine();
            }
            out.write("pop: empty (");
            out.writeCount(static_cast<std::uint64_t>(operation.value - done));
            out.write(" not done)");
            if (steps) {
                log.endLine();
            } else {
                out.endLine();
            }
            break;
        }
    }
}

}  // namespace trees

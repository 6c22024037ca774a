/*
 * Gives the search tree its command-line options, its told and quizzed steps, and its closing
 * facts. The option callbacks write into a SearchOptions, which the hooks later read as `own`. In
 * step mode a teller is handed to the tree as its observer, and the tree's calls to it during the
 * walk become the sentences of the step. A quiz wraps around that: the question comes before the
 * tree changes, the step is then told, and the answer is graded last. Without steps, a find or
 * delete writes a single line.
 */
#include "bst_operations.h"

#include <getopt.h>

#include <cstdint>
#include <string>

#include "quiz.h"
#include "steps.h"

namespace trees {

namespace {

// The own options that the parser hands this table's entries: searchtree's,
// as its main gives them to the parse.
SearchOptions& searchOptions(OwnOptions& own) {
    // The cast is unchecked, so this table may only be parsed into an object that really is a
    // SearchOptions.
    return static_cast<SearchOptions&>(own);
}

constexpr Choice<bool> grains[] = {{"insertion", false}};
// The option callbacks get the index of the chosen word, not its value, so each must index the
// same array that its option was given.
constexpr Choice<Replacement> replacements[] = {{"successor", Replacement::successor},
                                                {"predecessor", Replacement::predecessor}};
constexpr Choice<SearchQuestion> questions[] = {{"path", SearchQuestion::path},
                                                {"level", SearchQuestion::level}};

// searchtree's options, in the order --help lists them.
const OptionTable searchOptionTable(
    sharedOption::steps(grains,
                        "after each insertion and operation, tell what it did and\n"
                        "print the tree"),
    {
        ownOption::operation("find", 'f', required_argument, "V[,V]...",
                             "then look for each value V", Takes::numbers, SearchOperation::find),
        ownOption::operation("delete", 'd', required_argument, "V[,V]...",
                             "then delete a node that holds each value V", Takes::numbers,
                             SearchOperation::remove),
        ownOption::choosing("delete-with", 'W', "WHICH",
                            "a node with two children that --delete deletes takes\n"
                            "the value of its successor (the default) or of its\n"
                            "predecessor, as WHICH is successor or predecessor",
                            replacements,
                            [](OwnOptions& own, std::size_t word) {
                                searchOptions(own).deleteWith = replacements[word].value;
                            }),
    },
    sharedOption::quiz(questions,
                       "before each step, ask what it will do, then show it and\n"
                       "grade the answer: the path of an insertion, the depth of\n"
                       "a find, the value that takes a deleted node's place\n"
                       "(KIND path, the default), or the level order after it\n"
                       "(level); with --html, a page that asks a class before\n"
                       "each step",
                       [](OwnOptions& own, std::size_t word) {
                           searchOptions(own).question = questions[word].value;
                       }));

// The values of the tree in level order, apart by spaces.
std::string levelOrderOf(const Bst& tree) {
    // The order is written as text, cut after its first colon and read back by `readAnswer`, so
    // that it is spelt as an answer of the same form is. The result is dereferenced unchecked:
    // what `writeOrder` writes must stay readable as values.
    TextOutput out;
    writeOrder(out, tree.rootNode(), TreeOrder::level);
    const std::string& line = out.text();
    const std::size_t colon = line.find(':');
    return *readAnswer(AnswerForm::values, line.substr(colon + 1));
}

// Grades a question about the tree's level order.
void gradeLevels(Quiz& quiz, StepLog& log, const Bst& tree) {
    // Reads the tree as it stands, so call it only after the step. A delete may have emptied the
    // tree, and the learner is then shown a word instead of nothing.
    const std::string levels = levelOrderOf(tree);
    quiz.grade(log, levels, levels.empty() ? "empty" : levels);
}

// What a search shows in colour: the nodes it passed, as the tree's own
// rule finds them again in the drawing.
void path(Highlight& highlight, std::int32_t value, std::int64_t length) {
    // The length counts nodes, not steps: 1 is the root alone.
    highlight.pathValue = value;
    highlight.pathLength = length;
    highlight.toward = [](const Node& at, std::int32_t sought) -> const Node* {
        return Bst::toward(at, sought);
    };
}

// Tells one insertion to a learner, for example
//   Insert 40: 40 >= 30, go right; 40 < 50, go left; 40 goes in at depth 2,
//   as the left child of 50 (depth 1).
// (one line).
class InsertTeller : public InsertionTeller {
public:
    using InsertionTeller::InsertionTeller;
    // Bst::insert takes its shortcuts at the two ends only for NoSearchSteps, so with a teller as
    // observer each comparison is reported here, even for sorted input.
    void passed(std::int32_t value, const Node& at, Side side) {
        part().writeNumber(value);
        out_.write(side == Side::left ? " < " : " >= ");
        out_.writeNumber(at.value);
        out_.write(", go ");
        out_.write(sideName(side));
        ++depth_;
        path(highlight_, value, depth_);
    }
    void linked(std::int32_t value, const Node& parent, Side side) {
        part().writeNumber(value);
        out_.write(" goes in at depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth_));
        out_.write(", as the ");
        out_.write(sideName(side));
        out_.write(" child of ");
        out_.writeNumber(parent.value);
        out_.write(" (depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth_ - 1));
        out_.write(")");
        // Bst::insert reports `linked` after it has set the link, so the parent's child on that
        // side is already the new node.
        highlight_.rest = side == Side::left ? parent.left : parent.right;
        changed();
    }

private:
    std::int64_t depth_ = 0;  // of the node reached
};

// Tells a search and what a delete did with the node it found.
class SearchTeller : public StepTeller {
public:
    SearchTeller(StepLog& log, const char* what, std::int32_t value)
        : StepTeller(log), what_(what), value_(value) {}

    void passed(std::int32_t value, const Node& at, Side side) {
        part().writeNumber(value);
        // A search stops at an equal value before it compares sides, so going right here means
        // strictly greater, where an insertion has to say >=.
        out_.write(side == Side::left ? " < " : " > ");
        out_.writeNumber(at.value);
        out_.write(", go ");
        out_.write(sideName(side));
        path(highlight_, value, highlight_.pathLength + 1);
    }
    void found(std::int32_t value, std::int64_t depth) {
        part().writeNumber(value);
        out_.write(" = ");
        out_.writeNumber(value);
        out_.write(", found at depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth));
        // The node found belongs to the path too: found at depth 2, the path has 3 nodes.
        path(highlight_, value, depth + 1);
    }
    void removedLeaf() {
        part().write("it is a leaf, so it goes");
        changed();
    }
    void liftedChild(Side side) {
        part().write("its only child, on the ");
        out_.write(sideName(side));
        out_.write(", takes its place");
        changed();
    }
    // Bst::remove calls this before it changes the value or a link, so `found` still shows its old
    // value and the walk below can repeat the one that reached `taken`.
    void tookReplacement(const Node& found, const Node& taken, std::int64_t depth,
                         Replacement with) {
        const bool successor = with == Replacement::successor;
        part().write("it has two children, so it takes ");
        out_.writeNumber(taken.value);
        out_.write(successor ? " from its successor, the leftmost node of its right subtree ("
                             : " from its predecessor, the rightmost node of its left subtree (");
        // The walk to it: one step to a side, then the other way as far as
        // it goes.
        const Node* const start = successor ? found.right : found.left;
        for (const Node* at = start; at != nullptr; at = successor ? at->left : at->right) {
            // For 50 with right child 70, whose left child is 60, this writes "right to 70, left
            // to 60". When the replacement is the child itself, only the first step is written.
            out_.write(at == start ? (successor ? "right to " : "left to ")
                                   : (successor ? ", left to " : ", right to "));
            out_.writeNumber(at->value);
            if (at == &taken) {
                break;
            }
        }
        out_.write("), at depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth));
        // The walk ended because `taken` has no child in that direction, so the only child it can
        // have is on the other side. Bst::remove links that child where `taken` was.
        const Node* const rest = successor ? taken.right : taken.left;
        out_.write(rest == nullptr ? ", a leaf, which goes"
                   : successor     ? ", whose right child takes the successor's place"
                                   : ", whose left child takes the predecessor's place");
        changed();
    }
    // The tree makes no call for a search that fails, so runOperation calls this itself when the
    // result says so.
    void notFound(std::int32_t value) {
        part().writeNumber(value);
        out_.write(" is not in the tree");
    }

private:
    void heading() override {
        out_.write(what_);
        out_.writeNumber(value_);
        out_.write(": ");
    }

    // Kept as a pointer and not copied, so the text must outlive the teller; runOperation passes
    // literals.
    const char* what_;
    std::int32_t value_;
};

// Where the search found the value, if it did.
struct FoundAt : NoSearchSteps {
    // Stays empty when no node matches, since Bst::search calls `found` only on a match.
    std::optional<std::int64_t> depth;
    // The tree's methods are templates on the observer's type, so hiding the base's `found` is
    // enough and nothing needs to be virtual.
    void found(std::int32_t, std::int64_t at) { depth = at; }
};

// The line a script reads: what was looked for, and what came of it.
void tell(Output& out, const char* what, std::int32_t value, std::optional<std::int64_t> depth,
          const char* done) {
    // `what` brings its own trailing space, as in "find 40: found at depth 2" or "delete 40: not
    // found".
    out.write(what);
    out.writeNumber(value);
    // Tests whether there is a depth, not whether it is nonzero: a value found at the root has
    // depth 0.
    if (depth) {
        out.write(": ");
        out.write(done);
        out.write(" at depth ");
        out.writeCount(static_cast<std::uint64_t>(*depth));
    } else {
        out.write(": not found");
    }
    out.endLine();
}

}  // namespace

const Program searchProgram{"searchtree", "How many numbers do you want to add to the bst? ",
                            "an unbalanced binary search tree, and print the\ntree sideways.",
                            searchOptionTable};

bool SearchHooks::insertTold(Bst& tree, std::int32_t value, StepLog& log) {
    // The first value has nothing to predict.
    Quiz* const quiz = tree.rootNode() == nullptr ? nullptr : log.quiz();
    // The grading below also relies on this: it needs the new node to have a parent, which the
    // first value lacks.
    if (quiz == nullptr) {
        return insertTelling<InsertTeller>(tree, value, log);
    }
    const std::string step = "Insert " + std::to_string(value) + ": ";
    const bool levels = own.question == SearchQuestion::level;
    if (!(levels ? quiz->ask(log, step + "what is the level order after it?", AnswerForm::values)
                 : quiz->ask(log, step + "which path does it take from the root?",
                             AnswerForm::path))) {
        // The value is not inserted when `ask` returns false, yet the result is true: false is
        // only passed on from insertTelling.
        return true;
    }
    if (!insertTelling<InsertTeller>(tree, value, log)) {
        return false;
    }
    if (levels) {
        gradeLevels(*quiz, log, tree);
        return true;
    }
    // The new node is a leaf, where the value's search path ends now.
    std::string sides;
    // With 40 just added below 30 and its right child 50, the walk notes R at 30 and L at 50, then
    // stops at 40, which has no child. That leaves "RL" and the parent 50.
    const Node* parent = nullptr;
    for (const Node* at = tree.rootNode(); Bst::toward(*at, value) != nullptr;
         at = Bst::toward(*at, value)) {
        sides += Bst::sideFor(*at, value) == Side::left ? 'L' : 'R';
        parent = at;
    }
    const std::string side(1, sides.back());
    // The same place named by its parent and side, "50 L" in that example.
    const std::string other = std::to_string(parent->value) + " " + side;
    quiz->grade(log, sides,
                sides + " (the " + (side == "L" ? "left" : "right") + " child of " +
                    std::to_string(parent->value) + ")",
                other);
    return true;
}

void SearchHooks::tellMore(const Bst&, const Facts& facts, Output& out) const {
    // With no nodes the loop below would leave `levels` at 0, and the unsigned `levels - 1` would
    // wrap around.
    if (facts.size == 0) {
        return;
    }
    // A balanced tree of n nodes has ceil(log2(n + 1)) levels.
    std::uint64_t levels = 0;
    // `full` is the size of a full tree of `levels` levels: 0, 1, 3, 7. For 5 nodes it stops at 7
    // with 3 levels, so the least height is 2.
    for (std::uint64_t full = 0; full < facts.size; full = 2 * full + 1) {
        ++levels;
    }
    out.write("least height: ");
    out.writeCount(levels - 1);
    out.endLine();
    out.write(facts.chain ? "chain: yes" : "chain: no");
    out.endLine();
}

void SearchHooks::runOperation(Bst& tree, const Operation& operation, StepLog& log) {
    const auto which = static_cast<SearchOperation>(operation.own);
    const bool finding = which == SearchOperation::find;
    // Operations other than find and delete are ignored here.
    if (!finding && which != SearchOperation::remove) {
        return;
    }
    const std::int32_t value = operation.value;
    const Replacement with = own.deleteWith;
    if (!log.options().steps) {
        FoundAt at;
        if (finding) {
            (void)tree.find(value, at);
        } else {
            (void)tree.remove(value, at, with);
        }
        // For a delete this is the depth at which the value was found, even if the node taken out
        // was a replacement further down.
        tell(log.out(), finding ? "find " : "delete ", value, at.depth,
             finding ? "found" : "deleted");
        return;
    }
    Quiz* const quiz = log.quiz();
    // A find leaves the level order as it was, so it gets the depth question whichever kind was
    // chosen.
    const bool levels = !finding && quiz != nullptr && own.question == SearchQuestion::level;
    std::string truth;
    if (quiz != nullptr) {
        const std::string step = (finding ? "Find " : "Delete ") + std::to_string(value) + ": ";
        const bool asked =
            finding ? quiz->ask(log, step + "at which depth is it found?", AnswerForm::depth)
            : levels
                ? quiz->ask(log, step + "what is the level order after it?", AnswerForm::values)
                : quiz->ask(log, step + "which value takes its place?", AnswerForm::giver);
        // Without an answer the operation is not carried out either.
        if (!asked) {
            return;
        }
        // What the search will find, and what takes the place of the node
        // found, which the step then tells in its own words.
        FoundAt at;
        (void)tree.find(value, at);
        // FoundAt keeps only the depth, so the node is looked up again, stopping at the first
        // equal value as Bst::search does.
        const Node* node = tree.rootNode();
        while (node != nullptr && node->value != value) {
            node = Bst::toward(*node, value);
        }
        if (node == nullptr) {
            truth = "not found";
        } else if (finding) {
            truth = std::to_string(*at.depth);
        } else if (node->left == nullptr || node->right == nullptr) {
            // At most one child here: it is the one lifted, and a leaf has none, which makes the
            // answer "none".
            const Node* const child = node->left != nullptr ? node->left : node->right;
            truth = child == nullptr ? "none" : std::to_string(child->value);
        } else {
            // Must choose as Bst::remove does with the same `with`, or the answer would differ
            // from what the tree then does. Both children exist, so `taken` starts non-null.
            const Node* taken = with == Replacement::successor ? node->right : node->left;
            while ((with == Replacement::successor ? taken->left : taken->right) != nullptr) {
                taken = with == Replacement::successor ? taken->left : taken->right;
            }
            truth = std::to_string(taken->value);
        }
    }
    SearchTeller steps(log, finding ? "Find " : "Delete ", value);
    const bool there =
        finding ? tree.find(value, steps).has_value() : tree.remove(value, steps, with);
    if (!there) {
        steps.notFound(value);
    }
    // The tree after a search too, for the path to be followed in it.
    log.changed();
    steps.finish();
    if (levels) {
        // If the delete found nothing, the unchanged order is the right answer.
        gradeLevels(*quiz, log, tree);
    } else if (quiz != nullptr) {
        // Only the text shown gets the word "depth"; the answer is compared with the bare number,
        // such as "2".
        quiz->grade(log, truth, finding && truth != "not found" ? "depth " + truth : truth);
    }
}

}  // namespace trees

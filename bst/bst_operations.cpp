#include "bst_operations.h"

#include <getopt.h>

#include <cstdint>

#include "steps.h"

namespace trees {

namespace {

// The options of searchtree, in the order --help lists them.
constexpr const char* stepsValues[] = {"insertion", nullptr};
// As Replacement has them.
constexpr const char* replacements[] = {"successor", "predecessor", nullptr};
const OptionEntry searchOptions[] = {
    sharedOption::all,
    sharedOption::steps(stepsValues,
                        "after each insertion and operation, tell what it did and\n"
                        "print the tree"),
    sharedOption::color,
    sharedOption::pause,
    sharedOption::topDown,
    sharedOption::dot,
    sharedOption::svg,
    sharedOption::forest,
    sharedOption::html,
    sharedOption::caption,
    sharedOption::layout,
    sharedOption::style,
    sharedOption::width,
    sharedOption::fit,
    sharedOption::noTree,
    {"find", 'f', required_argument, "V", "then look for the value V", Does::runOwn, Takes::number,
     nullptr, false, findOperation},
    {"delete", 'd', required_argument, "V", "then delete a node that holds the value V",
     Does::runOwn, Takes::number, nullptr, false, deleteOperation},
    {"delete-with", 'W', required_argument, "WHICH",
     "a node with two children that --delete deletes takes\n"
     "the value of its successor (the default) or of its\n"
     "predecessor, as WHICH is successor or predecessor",
     Does::chooseOwn, Takes::word, replacements, false, predecessorSwitch},
    sharedOption::order,
    sharedOption::info,
    sharedOption::help,
    sharedOption::version,
};

// What a search shows in colour: the nodes it passed, as the tree's own
// rule finds them again in the drawing.
void path(Highlight& highlight, std::int32_t value, std::int64_t length) {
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
class InsertWriter : public InsertionTeller {
public:
    using InsertionTeller::InsertionTeller;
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
        highlight_.rest = side == Side::left ? parent.left : parent.right;
        changed();
    }

private:
    std::int64_t depth_ = 0;  // of the node reached
};

// Tells a search and what a delete did with the node it found.
class SearchWriter : public StepTeller {
public:
    SearchWriter(StepLog& log, const char* what, std::int32_t value)
        : StepTeller(log), what_(what), value_(value) {}

    void passed(std::int32_t value, const Node& at, Side side) {
        part().writeNumber(value);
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
            out_.write(at == start ? (successor ? "right to " : "left to ")
                                   : (successor ? ", left to " : ", right to "));
            out_.writeNumber(at->value);
            if (at == &taken) {
                break;
            }
        }
        out_.write("), at depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth));
        const Node* const rest = successor ? taken.right : taken.left;
        out_.write(rest == nullptr ? ", a leaf, which goes"
                   : successor     ? ", whose right child takes the successor's place"
                                   : ", whose left child takes the predecessor's place");
        changed();
    }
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

    const char* what_;
    std::int32_t value_;
};

// Where the search found the value, if it did.
struct FoundAt : NoSearchSteps {
    std::optional<std::int64_t> depth;
    void found(std::int32_t, std::int64_t at) { depth = at; }
};

// The line a script reads: what was looked for, and what came of it.
void tell(Output& out, const char* what, std::int32_t value, std::optional<std::int64_t> depth,
          const char* done) {
    out.write(what);
    out.writeNumber(value);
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
                            searchOptions, sizeof searchOptions / sizeof searchOptions[0]};

bool insertTold(Bst& tree, std::int32_t value, StepLog& log) {
    return insertTelling<InsertWriter>(tree, value, log);
}

void tellMore(const Bst&, const Facts& facts, Output& out) {
    if (facts.size == 0) {
        return;
    }
    // A balanced tree of n nodes has ceil(log2(n + 1)) levels.
    std::uint64_t levels = 0;
    for (std::uint64_t full = 0; full < facts.size; full = 2 * full + 1) {
        ++levels;
    }
    out.write("least height: ");
    out.writeCount(levels - 1);
    out.endLine();
    out.write(facts.chain ? "chain: yes" : "chain: no");
    out.endLine();
}

void runOperation(Bst& tree, const Operation& operation, StepLog& log) {
    const bool finding = operation.code == findOperation;
    if (!finding && operation.code != deleteOperation) {
        return;
    }
    const std::int32_t value = operation.value;
    const Replacement with = (log.options().own & predecessorSwitch) != 0 ? Replacement::predecessor
                                                                          : Replacement::successor;
    if (!log.options().steps) {
        FoundAt at;
        if (finding) {
            (void)tree.find(value, at);
        } else {
            (void)tree.remove(value, at, with);
        }
        tell(log.out(), finding ? "find " : "delete ", value, at.depth,
             finding ? "found" : "deleted");
        return;
    }
    SearchWriter steps(log, finding ? "Find " : "Delete ", value);
    const bool there =
        finding ? tree.find(value, steps).has_value() : tree.remove(value, steps, with);
    if (!there) {
        steps.notFound(value);
    }
    // The tree after a search too, for the path to be followed in it.
    log.changed();
    steps.finish();
}

}  // namespace trees

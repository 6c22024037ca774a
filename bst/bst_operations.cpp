#include "bst_operations.h"

#include <cstdint>

#include "steps.h"

namespace {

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
        highlight_.pathValue = value;
        ++highlight_.pathLength;
    }
    void found(std::int32_t value, std::int64_t depth) {
        part().writeNumber(value);
        out_.write(" = ");
        out_.writeNumber(value);
        out_.write(", found at depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth));
        highlight_.pathValue = value;
        highlight_.pathLength = depth + 1;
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
    void tookSuccessor(std::int32_t value, std::int64_t depth) {
        part().write("it has two children, so it takes ");
        out_.writeNumber(value);
        out_.write(" from its successor, the leftmost node of its right subtree, at depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth));
        out_.write(", whose right child takes the successor's place");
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
struct FoundAt : NoSteps {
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
    const bool finding = operation.kind == OperationKind::find;
    if (!finding && operation.kind != OperationKind::remove) {
        return;
    }
    const std::int32_t value = operation.value;
    if (!log.options().steps) {
        FoundAt at;
        if (finding) {
            (void)tree.find(value, at);
        } else {
            (void)tree.remove(value, at);
        }
        tell(log.out(), finding ? "find " : "delete ", value, at.depth,
             finding ? "found" : "deleted");
        return;
    }
    SearchWriter steps(log, finding ? "Find " : "Delete ", value);
    const bool there = finding ? tree.find(value, steps).has_value() : tree.remove(value, steps);
    if (!there) {
        steps.notFound(value);
    }
    // The tree after a search too, for the path to be followed in it.
    log.changed();
    steps.finish();
}

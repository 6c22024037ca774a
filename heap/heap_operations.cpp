#include "heap_operations.h"

#include <cstdint>

namespace {

// Tells the sink of a value, after whatever began the step.
class SinkWriter : public StepTeller {
public:
    using StepTeller::StepTeller;

    void sank(const Node& node, const Node& child) {
        part().writeNumber(node.value);
        out_.write(" > ");
        named(child);
        out_.write(", so they swap");
        swapping(highlight_, node, child);
        ++swaps_;
    }
    void settled(const Node& node, const Node& child) {
        part().writeNumber(node.value);
        out_.write(" <= ");
        named(child);
        out_.write(", so it stays at position ");
        out_.writeCount(positionOf(node));
    }
    void reachedBottom(const Node& node) {
        part().writeNumber(node.value);
        out_.write(" comes to rest at the bottom, at position ");
        out_.writeCount(positionOf(node));
    }

    std::uint64_t swaps() const { return swaps_; }

private:
    std::uint64_t swaps_ = 0;
};

class PopWriter : public SinkWriter {
public:
    PopWriter(StepLog& log, std::int32_t minimum) : SinkWriter(log), minimum_(minimum) {}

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

private:
    void heading() override {
        out_.write("Pop: ");
        out_.writeNumber(minimum_);
        out_.write(" comes out; ");
    }

    std::int32_t minimum_;
};

// Each sink of a bottom-up build is a step of its own.
class HeapifyWriter : public SinkWriter {
public:
    using SinkWriter::SinkWriter;

    void sinking(const Node& node) {
        highlight_ = {};
        highlight_.rest = &node;
        part().write("Sink ");
        named(node);
        out_.write(": ");
        resume();
    }
    void sunk() { finish(); }
};

// One pop, told as the options say. False when the heap was empty.
bool popOnce(MinHeap& heap, StepLog& log) {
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
    PopWriter steps(log, root->value);
    (void)heap.pop(steps);
    if (heap.rootNode() == nullptr) {
        steps.emptied();
    }
    steps.finish();
    return true;
}

}  // namespace

void tellMore(const MinHeap& heap, const Facts& facts, Output& out) {
    if (facts.size == 0) {
        return;
    }
    // Complete it always is: each insertion fills the next position.
    out.write("complete: yes");
    out.endLine();
    const std::uint64_t size = facts.size;
    for (std::uint64_t position = 1; position <= size && !out.failed(); ++position) {
        // The path to a position is its binary digits after the first: 0
        // for left, 1 for right. So no queue is needed.
        const Node* node = heap.rootNode();
        int bit = 62;
        while (bit >= 0 && ((position >> bit) & 1) == 0) {
            --bit;
        }
        for (--bit; bit >= 0; --bit) {
            node = ((position >> bit) & 1) != 0 ? node->right : node->left;
        }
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

void prepareInput(MinHeap& heap, const Options& options) {
    heap.buildBottomUp(options.heapify);
}

void finishInput(MinHeap& heap, StepLog& log) {
    if (!log.options().heapify) {
        return;
    }
    heap.buildBottomUp(false);
    if (!log.options().steps) {
        heap.heapify();
        return;
    }
    HeapifyWriter steps(log);
    heap.heapify(steps);
    log.beginLine();
    Output& out = log.out();
    out.write("Heapify: ");
    out.writeCount(steps.swaps());
    out.write(steps.swaps() == 1 ? " swap." : " swaps.");
    out.endLine();
}

void runOperation(MinHeap& heap, const Operation& operation, StepLog& log) {
    Output& out = log.out();
    if (operation.kind == OperationKind::sort) {
        if (log.options().steps) {
            while (!out.failed() && popOnce(heap, log)) {
            }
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
    if (operation.kind != OperationKind::pop) {
        return;
    }
    for (std::int32_t done = 0; done < operation.value && !out.failed(); ++done) {
        if (!popOnce(heap, log)) {
            if (log.options().steps) {
                log.begin();
            }
            out.write("pop: empty (");
            out.writeCount(static_cast<std::uint64_t>(operation.value - done));
            out.write(" not done)");
            out.endLine();
            break;
        }
    }
}

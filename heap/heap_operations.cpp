#include "heap_operations.h"

#include <cstdint>

#include "steps.h"

namespace {

// Tells the sink of a value, after whatever began the line.
class SinkWriter : public NoSteps {
public:
    explicit SinkWriter(Output& out) : out_(out), line_(out) {}

    void sank(std::int32_t value, std::int32_t child) {
        line_.part().writeNumber(value);
        out_.write(" > ");
        out_.writeNumber(child);
        out_.write(", so they swap");
        ++swaps_;
    }
    void settled(std::int32_t value, std::int32_t child) {
        line_.part().writeNumber(value);
        out_.write(" <= ");
        out_.writeNumber(child);
        out_.write(", so it stays");
    }
    void reachedBottom(std::int32_t value) {
        line_.part().writeNumber(value);
        out_.write(" is now at the bottom");
    }

    std::uint64_t swaps() const { return swaps_; }

protected:
    Output& out_;
    StepLine line_;

private:
    std::uint64_t swaps_ = 0;
};

class PopWriter : public SinkWriter {
public:
    PopWriter(Output& out, std::int32_t minimum) : SinkWriter(out) {
        line_.part().write("Pop: ");
        out_.writeNumber(minimum);
        out_.write(" comes out");
    }
    void movedToRoot(std::int32_t value) {
        line_.part().writeNumber(value);
        out_.write(" moves from the last position to the root");
    }
    void finish(bool empty) {
        if (empty) {
            line_.part().write("the heap is now empty");
        }
        line_.finish();
    }
};

// Each sink of a bottom-up build on a line of its own, the tree after it.
class HeapifyWriter : public SinkWriter {
public:
    HeapifyWriter(const MinHeap& heap, Output& out, Layout layout)
        : SinkWriter(out), heap_(heap), layout_(layout) {}

    void sinking(std::int32_t value) {
        line_.part().write("Sink ");
        out_.writeNumber(value);
        out_.write(": ");
        line_.resume();
    }
    void sunk() {
        line_.finish();
        heap_.print(out_, layout_);
    }

private:
    const MinHeap& heap_;
    Layout layout_;
};

// One pop, told as the options say. False when the heap was empty.
bool popOnce(MinHeap& heap, Output& out, const Options& options) {
    if (!options.steps) {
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
    PopWriter steps(out, root->value);
    (void)heap.pop(steps);
    steps.finish(heap.rootNode() == nullptr);
    heap.print(out, options.layout);
    return true;
}

}  // namespace

void prepareInput(MinHeap& heap, const Options& options) {
    heap.buildBottomUp(options.heapify);
}

void finishInput(MinHeap& heap, Output& out, const Options& options) {
    if (!options.heapify) {
        return;
    }
    heap.buildBottomUp(false);
    if (!options.steps) {
        heap.heapify();
        return;
    }
    HeapifyWriter steps(heap, out, options.layout);
    heap.heapify(steps);
    out.write("Heapify: ");
    out.writeCount(steps.swaps());
    out.write(steps.swaps() == 1 ? " swap." : " swaps.");
    out.endLine();
}

bool runOperation(MinHeap& heap, const Operation& operation, Output& out, const Options& options) {
    bool drawn = false;
    if (operation.kind == OperationKind::sort) {
        if (options.steps) {
            while (!out.failed() && popOnce(heap, out, options)) {
                drawn = true;
            }
            return drawn;
        }
        // The values as they come out, on one line: a heap sorts.
        out.write("sort:");
        while (const std::optional<std::int32_t> minimum = heap.pop()) {
            out.write(' ');
            out.writeNumber(*minimum);
        }
        out.endLine();
        return false;
    }
    if (operation.kind != OperationKind::pop) {
        return false;
    }
    for (std::int32_t done = 0; done < operation.value && !out.failed(); ++done) {
        if (!popOnce(heap, out, options)) {
            out.write("pop: empty (");
            out.writeCount(static_cast<std::uint64_t>(operation.value - done));
            out.write(" not done)");
            out.endLine();
            break;
        }
        drawn = options.steps;
    }
    return drawn;
}

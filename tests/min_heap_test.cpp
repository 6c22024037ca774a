#include "min_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "model.h"
#include "rendering.h"
#include "string_output.h"
#include "tree_walks.h"

using namespace trees;

namespace {

// The array heap that the linked heap must match value for value.
std::vector<std::int32_t> arrayHeap(const std::vector<std::int32_t>& values) {
    std::vector<std::int32_t> heap;
    for (const std::int32_t value : values) {
        std::size_t i = heap.size();
        heap.push_back(value);
        while (i > 0 && heap[i] < heap[(i - 1) / 2]) {
            std::swap(heap[i], heap[(i - 1) / 2]);
            i = (i - 1) / 2;
        }
    }
    return heap;
}

// The nodes in level order, checking that the tree is the complete tree of
// its size with every parent link right.
std::vector<const Node*> levelOrder(const Node* root, std::size_t size) {
    std::vector<const Node*> nodes = levelOrderNodes(root);
    if (root != nullptr) {
        EXPECT_EQ(root->parent, nullptr);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Children of position i + 1 (counted from 1) are 2i + 2 and 2i + 3.
        const Node* children[] = {nodes[i]->left, nodes[i]->right};
        for (std::size_t side = 0; side < 2; ++side) {
            const bool present = 2 * i + 2 + side <= size;
            EXPECT_EQ(children[side] != nullptr, present) << "position " << 2 * i + 2 + side;
            if (children[side] != nullptr) {
                EXPECT_EQ(children[side]->parent, nodes[i]);
            }
        }
    }
    return nodes;
}

void checkMatchesAnArrayHeapAfterEveryInsertion(const std::vector<std::int32_t>& values) {
    MinHeap heap;
    std::vector<std::int32_t> inserted;
    for (const std::int32_t value : values) {
        EXPECT_TRUE(heap.insert(value));
        inserted.push_back(value);
        // Every prefix for small inputs; the large one at the end only.
        if (values.size() > 100 && inserted.size() != values.size()) {
            continue;
        }
        if (inserted.size() % 7 == 0) {
            // Printing borrows the parent links; the checks below see them
            // given back.
            StringOutput out;
            render(out, heap.rootNode(), Format::sideways);
        }
        const std::vector<const Node*> nodes = levelOrder(heap.rootNode(), inserted.size());
        ASSERT_EQ(nodes.size(), inserted.size());
        EXPECT_EQ(heap.lastNode(), nodes.back());
        std::vector<std::int32_t> levels;
        for (const Node* node : nodes) {
            levels.push_back(node->value);
            if (node->parent != nullptr) {
                EXPECT_GE(node->value, node->parent->value);
            }
        }
        ASSERT_EQ(levels, arrayHeap(inserted)) << "after " << inserted.size() << " insertions";
    }
    if (values.empty()) {
        EXPECT_EQ(heap.rootNode(), nullptr);
        EXPECT_EQ(heap.lastNode(), nullptr);
    }
}

TEST(MinHeap, MatchesAnArrayHeapAfterEveryInsertion) {
    checkGeneratedInputs(checkMatchesAnArrayHeapAfterEveryInsertion);
}

// The value at `i` of an array heap sinks: while greater than the smaller of
// its children (the left of two equal), it swaps with it.
void sinkInArray(std::vector<std::int32_t>& heap, std::size_t i) {
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= heap.size()) {
            return;
        }
        if (child + 1 < heap.size() && heap[child + 1] < heap[child]) {
            ++child;
        }
        if (heap[i] <= heap[child]) {
            return;
        }
        std::swap(heap[i], heap[child]);
        i = child;
    }
}

// The heap's tree, checked whole, against the array of the model.
void expectSameHeap(const MinHeap& heap, const std::vector<std::int32_t>& model) {
    const std::vector<const Node*> nodes = levelOrder(heap.rootNode(), model.size());
    ASSERT_EQ(nodes.size(), model.size());
    EXPECT_EQ(heap.lastNode(), model.empty() ? nullptr : nodes.back());
    std::vector<std::int32_t> levels;
    levels.reserve(nodes.size());
    for (const Node* node : nodes) {
        levels.push_back(node->value);
    }
    ASSERT_EQ(levels, model);
}

void checkPopsMatchAnArrayHeap(const std::vector<std::int32_t>& values) {
    MinHeap heap;
    for (const std::int32_t value : values) {
        ASSERT_TRUE(heap.insert(value));
    }
    std::vector<std::int32_t> model = arrayHeap(values);
    const std::size_t live = liveNodes();
    while (!model.empty()) {
        const std::int32_t minimum = model.front();
        model.front() = model.back();
        model.pop_back();
        sinkInArray(model, 0);
        ASSERT_EQ(heap.pop(), std::optional<std::int32_t>(minimum));
        EXPECT_EQ(liveNodes(), live - (values.size() - model.size()));
        // Every pop for small inputs; now and then for the large one.
        if (values.size() <= 100 || model.size() % 97 == 0) {
            expectSameHeap(heap, model);
        }
    }
    EXPECT_EQ(heap.pop(), std::nullopt);
    expectSameHeap(heap, model);
}

TEST(MinHeap, PopsMatchAnArrayHeapUntilEmpty) {
    checkGeneratedInputs(checkPopsMatchAnArrayHeap);
}

void checkHeapifyMatchesAnArrayHeap(const std::vector<std::int32_t>& values) {
    MinHeap heap;
    heap.buildBottomUp(true);
    for (const std::int32_t value : values) {
        ASSERT_TRUE(heap.insert(value));
    }
    // Linked only: the values stand in input order.
    expectSameHeap(heap, values);
    heap.buildBottomUp(false);
    heap.heapify();
    std::vector<std::int32_t> model = values;
    for (std::size_t i = model.size() / 2; i-- > 0;) {
        sinkInArray(model, i);
    }
    expectSameHeap(heap, model);
    // It is a heap like any other from then on.
    ASSERT_TRUE(heap.insert(0));
    EXPECT_EQ(heap.pop(), std::optional<std::int32_t>(std::min(model.empty() ? 0 : model[0], 0)));
}

TEST(MinHeap, HeapifyMatchesAnArrayHeapBuiltBottomUp) {
    checkGeneratedInputs(checkHeapifyMatchesAnArrayHeap);
}

// A sort of a million values, whose heap is twenty levels deep.
TEST(MinHeap, PopsAMillionValuesInOrder) {
    MinHeap heap;
    std::uint32_t value = 11;
    for (int i = 0; i < 1'000'000; ++i) {
        value = value * 1664525u + 1013904223u;
        ASSERT_TRUE(heap.insert(static_cast<std::int32_t>(value)));
    }
    std::int64_t previous = INT64_MIN;
    std::size_t popped = 0;
    while (const std::optional<std::int32_t> minimum = heap.pop()) {
        ASSERT_GE(*minimum, previous);
        previous = *minimum;
        ++popped;
    }
    EXPECT_EQ(popped, 1'000'000u);
}

}  // namespace

namespace {

// The values of a heap in level order, from its array positions.
std::vector<std::int32_t> levels(const MinHeap& heap) {
    std::vector<std::int32_t> values;
    for (std::uint64_t position = 1; position <= heap.size(); ++position) {
        values.push_back(heap.nodeAt(position)->value);
    }
    return values;
}

// A max-heap is the min-heap of the negated values, negated: the same
// shape after every insertion, pop and bottom-up build (the smallest 32-bit
// value aside, which has no negation).
void checkMaxHeapIsTheNegatedMinHeap(const std::vector<std::int32_t>& input) {
    std::vector<std::int32_t> values;
    for (const std::int32_t value : input) {
        if (value != INT32_MIN) {
            values.push_back(value);
        }
    }
    auto negated = [](std::vector<std::int32_t> all) {
        for (std::int32_t& value : all) {
            value = -value;
        }
        return all;
    };
    for (const bool bottomUp : {false, true}) {
        MinHeap largest;
        largest.largestFirst(true);
        MinHeap smallest;
        largest.buildBottomUp(bottomUp);
        smallest.buildBottomUp(bottomUp);
        for (const std::int32_t value : values) {
            ASSERT_TRUE(largest.insert(value));
            ASSERT_TRUE(smallest.insert(-value));
            if (!bottomUp) {
                ASSERT_EQ(levels(largest), negated(levels(smallest)));
            }
        }
        largest.heapify();
        smallest.heapify();
        ASSERT_EQ(levels(largest), negated(levels(smallest)));
        while (const std::optional<std::int32_t> top = largest.pop()) {
            ASSERT_EQ(*top, -*smallest.pop());
            ASSERT_EQ(levels(largest), negated(levels(smallest)));
        }
        EXPECT_FALSE(smallest.pop().has_value());
    }
}

TEST(MinHeap, AMaxHeapIsTheNegatedMinHeap) {
    checkGeneratedInputs(checkMaxHeapIsTheNegatedMinHeap);
}

}  // namespace

#include "min_heap.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "model.h"
#include "string_output.h"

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

// The nodes in level order, checking on the way that the tree is the
// complete tree of its size with every parent link right.
std::vector<const Node*> levelOrder(const Node* root, std::size_t size) {
    std::vector<const Node*> nodes;
    if (root == nullptr) {
        return nodes;
    }
    EXPECT_EQ(root->parent, nullptr);
    nodes.push_back(root);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node* node = nodes[i];
        // Children of position i + 1 (counted from 1) are 2i + 2 and 2i + 3.
        const Node* children[] = {node->left, node->right};
        for (std::size_t side = 0; side < 2; ++side) {
            const bool present = 2 * i + 2 + side <= size;
            EXPECT_EQ(children[side] != nullptr, present) << "position " << 2 * i + 2 + side;
            if (children[side] != nullptr) {
                EXPECT_EQ(children[side]->parent, node);
                nodes.push_back(children[side]);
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
            heap.print(out);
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

}  // namespace

#include "bst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model.h"
#include "string_output.h"

namespace {

// The shape a search tree must have, built the plainest way: as indices.
struct Reference {
    struct Entry {
        std::int32_t value;
        int left = -1;
        int right = -1;
    };
    std::vector<Entry> entries;

    void insert(std::int32_t value) {
        entries.push_back({value});
        const int added = static_cast<int>(entries.size()) - 1;
        if (added == 0) {
            return;
        }
        int at = 0;
        for (;;) {
            int& next = value < entries[at].value ? entries[at].left : entries[at].right;
            if (next < 0) {
                next = added;
                return;
            }
            at = next;
        }
    }
};

// Walks both trees together, without recursion, and checks each node's
// bounds and parent link on the way. Returns the values in order.
std::vector<std::int32_t> compare(const Node* root, const Reference& reference) {
    struct Visit {
        const Node* node;
        int entry;
        std::int64_t low;   // every value is >= low
        std::int64_t high;  // and < high
    };
    std::vector<std::int32_t> inOrder;
    std::vector<Visit> pending;
    const Visit start{root, reference.entries.empty() ? -1 : 0, INT64_MIN, INT64_MAX};
    // In order: go left as far as possible, then take the node, then go right.
    Visit current = start;
    while (current.node != nullptr || !pending.empty()) {
        while (current.node != nullptr) {
            EXPECT_GE(current.entry, 0);
            if (current.entry < 0) {
                return inOrder;
            }
            const Reference::Entry& entry = reference.entries[current.entry];
            EXPECT_EQ(current.node->value, entry.value);
            EXPECT_EQ(current.node->parent, nullptr);
            EXPECT_GE(current.node->value, current.low);
            EXPECT_LT(current.node->value, current.high);
            EXPECT_EQ(current.node->left == nullptr, entry.left < 0);
            EXPECT_EQ(current.node->right == nullptr, entry.right < 0);
            pending.push_back(current);
            current = {current.node->left, entry.left, current.low, current.node->value};
        }
        const Visit visit = pending.back();
        pending.pop_back();
        inOrder.push_back(visit.node->value);
        current = {visit.node->right, reference.entries[visit.entry].right, visit.node->value,
                   visit.high};
    }
    return inOrder;
}

void checkMatchesTheReferenceShape(const std::vector<std::int32_t>& values) {
    Bst tree;
    Reference reference;
    for (const std::int32_t value : values) {
        EXPECT_TRUE(tree.insert(value));
        reference.insert(value);
    }
    // Printing borrows the parent links, which must all be null again after.
    StringOutput out;
    tree.print(out);
    std::vector<std::int32_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(compare(tree.rootNode(), reference), sorted);
}

TEST(Bst, MatchesTheReferenceShape) {
    checkGeneratedInputs(checkMatchesTheReferenceShape);
}

TEST(Bst, FirstValueIsRootAndSortedInputMakesAChain) {
    Bst tree;
    for (int value = 0; value < 20'000; ++value) {
        EXPECT_TRUE(tree.insert(value));
    }
    const Node* node = tree.rootNode();
    for (int value = 0; value < 20'000; ++value) {
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->value, value);
        ASSERT_EQ(node->left, nullptr);
        node = node->right;
    }
    EXPECT_EQ(node, nullptr);
}

}  // namespace

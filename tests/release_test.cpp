#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "node.h"
#include "node_pool.h"

namespace {

Node* make(std::int32_t value, Node* left = nullptr, Node* right = nullptr) {
    Node* node = new Node(value);
    node->left = left;
    node->right = right;
    return node;
}

std::uintptr_t address(const Node* node) {
    return reinterpret_cast<std::uintptr_t>(node);
}

TEST(ReleaseSubtree, NullDoesNothing) {
    const std::size_t before = nodePool::liveNodes();
    releaseSubtree(nullptr);
    EXPECT_EQ(nodePool::liveNodes(), before);
}

// The pool hands out the slot freed last first, so the order in which a tree
// was freed reads back, reversed, from the next allocations. One node stays
// alive throughout, so that the pool keeps its blocks.
TEST(ReleaseSubtree, ChildrenBeforeParentLeftBeforeRight) {
    Node* const keep = make(0);
    // a(b(d, e(-, g)), c(-, f)), as value(left, right).
    Node* g = make(7);
    Node* d = make(4);
    Node* e = make(5, nullptr, g);
    Node* f = make(6);
    Node* b = make(2, d, e);
    Node* c = make(3, nullptr, f);
    Node* a = make(1, b, c);
    const std::vector<std::uintptr_t> freedLastFirst{address(a), address(c), address(f), address(b),
                                                     address(e), address(g), address(d)};
    const std::size_t before = nodePool::liveNodes();
    releaseSubtree(a);
    EXPECT_EQ(nodePool::liveNodes(), before - 7);
    std::vector<Node*> reused(7);
    std::vector<std::uintptr_t> addresses;
    for (Node*& node : reused) {
        node = make(0);
        addresses.push_back(address(node));
    }
    EXPECT_EQ(addresses, freedLastFirst);
    for (Node* const node : reused) {
        delete node;
    }
    delete keep;
}

TEST(ReleaseSubtree, LeavesTheNodesAboveAlone) {
    // Releasing a subtree that hangs below a kept node, as with a heap's
    // parent links, frees the subtree only.
    Node* child = make(2, make(3));
    Node* top = make(1, child);
    child->parent = top;
    child->left->parent = child;
    const std::size_t before = nodePool::liveNodes();
    releaseSubtree(child);
    EXPECT_EQ(nodePool::liveNodes(), before - 2);
    EXPECT_EQ(top->value, 1);
    top->left = nullptr;
    releaseSubtree(top);
    EXPECT_EQ(nodePool::liveNodes(), before - 3);
}

TEST(ReleaseSubtree, ChainFarDeeperThanTheCallStackFreesEveryNode) {
    const std::size_t before = nodePool::liveNodes();
    for (const bool leftward : {true, false}) {
        Node* root = nullptr;
        for (int i = 0; i < 1'000'000; ++i) {
            root = leftward ? make(i, root, nullptr) : make(i, nullptr, root);
        }
        EXPECT_EQ(nodePool::liveNodes(), before + 1'000'000);
        releaseSubtree(root);
        EXPECT_EQ(nodePool::liveNodes(), before);
    }
}

}  // namespace

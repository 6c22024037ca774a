#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bst.h"
#include "min_heap.h"
#include "node.h"
#include "node_pool.h"

using namespace trees;

namespace {

Node* make(std::int32_t value, Node* left = nullptr, Node* right = nullptr) {
    Node* node = new Node(value);
    node->left = left;
    node->right = right;
    return node;
}

TEST(ReleaseSubtree, NullDoesNothing) {
    const std::size_t before = liveNodes();
    releaseSubtree(nullptr);
    EXPECT_EQ(liveNodes(), before);
}

TEST(ReleaseSubtree, ChildrenBeforeParentLeftBeforeRight) {
    // 1(2(4, 5(-, 7)), 3(-, 6)), as value(left, right).
    Node* const root =
        make(1, make(2, make(4), make(5, nullptr, make(7))), make(3, nullptr, make(6)));
    std::vector<std::int32_t> freed;
    releaseSubtree(root, [&freed](Node* node) {
        freed.push_back(node->value);
        delete node;
    });
    EXPECT_EQ(freed, (std::vector<std::int32_t>{4, 7, 5, 2, 6, 3, 1}));
}

TEST(ReleaseSubtree, LeavesTheNodesAboveAlone) {
    // Releasing a subtree that hangs below a kept node, as with a heap's
    // parent links, frees the subtree only.
    Node* child = make(2, make(3));
    Node* top = make(1, child);
    child->parent = top;
    child->left->parent = child;
    const std::size_t before = liveNodes();
    releaseSubtree(child);
    EXPECT_EQ(liveNodes(), before - 2);
    EXPECT_EQ(top->value, 1);
    top->left = nullptr;
    releaseSubtree(top);
    EXPECT_EQ(liveNodes(), before - 3);
}

TEST(ReleaseSubtree, ChainFarDeeperThanTheCallStackFreesEveryNode) {
    const std::size_t before = liveNodes();
    for (const bool leftward : {true, false}) {
        Node* root = nullptr;
        for (int i = 0; i < 1'000'000; ++i) {
            root = leftward ? make(i, root, nullptr) : make(i, nullptr, root);
        }
        EXPECT_EQ(liveNodes(), before + 1'000'000);
        releaseSubtree(root);
        EXPECT_EQ(liveNodes(), before);
    }
}

// The pool itself, which the sanitizer builds leave out of `new Node`.
TEST(NodePool, ReusesFreedSlotsAndGivesBackEveryBlock) {
    ASSERT_EQ(nodePool::liveSlots(), 0u);
    std::vector<void*> slots;
    // More than one block's worth.
    for (int i = 0; i < 70'000; ++i) {
        void* const slot = nodePool::allocate();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % nodePool::slotAlignment, 0u);
        slots.push_back(slot);
    }
    EXPECT_EQ(nodePool::liveSlots(), 70'000u);
    EXPECT_EQ(nodePool::blocks(), 2u);
    // Newest first.
    nodePool::deallocate(slots[5]);
    nodePool::deallocate(slots[9]);
    EXPECT_EQ(nodePool::allocate(), slots[9]);
    EXPECT_EQ(nodePool::allocate(), slots[5]);
    nodePool::deallocate(nullptr);
    for (void* const slot : slots) {
        nodePool::deallocate(slot);
    }
    EXPECT_EQ(nodePool::liveSlots(), 0u);
    EXPECT_EQ(nodePool::blocks(), 0u);
}

// A tree dropped whole gives every block back at once, but only when its
// nodes are all there are: another tree's stay. The sanitizers' builds,
// whose nodes are their own allocations, free them one by one.
#if !defined(TREE_ADDRESS_SANITIZER)
TEST(NodePool, ATreeDroppedWholeGivesItsBlocksBackOnlyWhenAlone) {
    ASSERT_EQ(liveNodes(), 0u);
    {
        auto other = std::make_unique<Bst>();
        for (std::int32_t value : {5, 3, 8}) {
            ASSERT_TRUE(other->insert(value));
        }
        {
            MinHeap heap;
            for (std::int32_t value = 0; value < 70'000; ++value) {
                ASSERT_TRUE(heap.insert(value));
            }
        }
        // The heap went node by node: the search tree's nodes are whole.
        EXPECT_EQ(liveNodes(), 3u);
        EXPECT_EQ(other->rootNode()->value, 5);
        EXPECT_EQ(other->rootNode()->left->value, 3);
        EXPECT_FALSE(nodePool::releaseAll(2));
        EXPECT_EQ(liveNodes(), 3u);
        // Alone now, it goes all at once.
    }
    EXPECT_EQ(liveNodes(), 0u);
    EXPECT_EQ(nodePool::blocks(), 0u);
}
#endif

}  // namespace

namespace {

// The address space the process holds, in kB.
long mappedKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            return std::stol(line.substr(7));
        }
    }
    return -1;
}

// Each block holds its own 2 MiB of address space and no more: what was
// mapped to find its boundary is given back, before it and after it.
TEST(NodePool, EachBlockHoldsItsSizeOfAddressSpace) {
    ASSERT_EQ(nodePool::liveSlots(), 0u);
    std::vector<void*> slots;
    slots.reserve(std::size_t{4} * 65'535);
    const long before = mappedKilobytes();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 3 * 65'535 + 1; ++i) {
        slots.push_back(nodePool::allocate());
        ASSERT_NE(slots.back(), nullptr);
    }
    ASSERT_EQ(nodePool::blocks(), 4u);
    EXPECT_EQ(mappedKilobytes() - before, 4 * 2048);
    for (void* const slot : slots) {
        nodePool::deallocate(slot);
    }
    EXPECT_EQ(nodePool::blocks(), 0u);
    EXPECT_EQ(mappedKilobytes(), before);
}

}  // namespace

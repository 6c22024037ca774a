// The order in which a tree is freed, seen through the global deallocation
// functions, which this test program alone replaces.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "tree/node.h"

namespace {

// Fixed storage: recording must not allocate from inside operator delete.
std::array<const void*, 64> freed;
std::size_t freedCount = 0;
bool recording = false;

void record(void* pointer) {
    if (recording && pointer != nullptr && freedCount < freed.size()) {
        freed[freedCount++] = pointer;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* pointer = std::malloc(size == 0 ? 1 : size)) {
        return pointer;
    }
    throw std::bad_alloc();
}

void operator delete(void* pointer) noexcept {
    record(pointer);
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    record(pointer);
    std::free(pointer);
}

namespace {

std::vector<const void*> release(Node* root) {
    freedCount = 0;
    recording = true;
    releaseSubtree(root);
    recording = false;
    return std::vector<const void*>(freed.begin(),
                                    freed.begin() + static_cast<std::ptrdiff_t>(freedCount));
}

Node* make(std::int32_t value, Node* left = nullptr, Node* right = nullptr) {
    Node* node = new Node(value);
    node->left = left;
    node->right = right;
    return node;
}

TEST(ReleaseSubtree, NullDoesNothing) {
    EXPECT_TRUE(release(nullptr).empty());
}

TEST(ReleaseSubtree, ChildrenBeforeParentLeftBeforeRight) {
    // a(b(d, e(-, g)), c(-, f)), as value(left, right).
    Node* g = make(7);
    Node* d = make(4);
    Node* e = make(5, nullptr, g);
    Node* f = make(6);
    Node* b = make(2, d, e);
    Node* c = make(3, nullptr, f);
    Node* a = make(1, b, c);
    const std::vector<const void*> expected{d, g, e, b, f, c, a};
    EXPECT_EQ(release(a), expected);
}

TEST(ReleaseSubtree, LeavesTheNodesAboveAlone) {
    // Releasing a subtree that hangs below a kept node, as with a heap's
    // parent links, frees the subtree only.
    Node* child = make(2, make(3));
    Node* top = make(1, child);
    child->parent = top;
    child->left->parent = child;
    EXPECT_EQ(release(child).size(), 2u);
    top->left = nullptr;
    EXPECT_EQ(release(top).size(), 1u);
}

TEST(ReleaseSubtree, ChainFarDeeperThanTheCallStack) {
    Node* root = nullptr;
    for (int i = 0; i < 1'000'000; ++i) {
        root = make(i, root, nullptr);
    }
    releaseSubtree(root);
}

}  // namespace

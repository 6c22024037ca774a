#ifndef TREE_NODE_H
#define TREE_NODE_H

#include <cstddef>
#include <cstdint>

#include "node_pool.h"
#include "sanitizer.h"

namespace trees {

// One value of a linked binary tree. A node owns the subtrees below `left`
// and `right`; `parent` is a plain back link that owns nothing, which every
// container keeps, so that a walk climbs back up by it and needs no memory.
struct Node final {
    explicit Node(std::int32_t initial) : value(initial) {}

    // One allocation per node, from a pool of their own (node_pool.h), with
    // no per-node header and no call into malloc. Running out of memory is
    // not thrown, since throwing may itself need memory that is gone: `new
    // Node` is then null, and the caller says so.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* storage) noexcept;

    std::int32_t value;
    Node* left = nullptr;
    Node* right = nullptr;
    Node* parent = nullptr;
};

#if !defined(TREE_ADDRESS_SANITIZER)
// Inline, since every insertion takes one and every release gives one back.
inline void* Node::operator new(std::size_t) noexcept {
    return nodePool::allocate();
}

inline void Node::operator delete(void* storage) noexcept {
    nodePool::deallocate(storage);
}
#endif

// How a node hangs from its parent; the top of a tree, or of a walk, hangs
// from nothing.
enum class Side { left, right, top };

// The nodes allocated and not yet freed, in all trees.
std::size_t liveNodes() noexcept;

// Frees `node` and every node below it, children before their parent and the
// left subtree before the right, each through `free(node)`. `node` may be
// null. Needs no memory and does not recurse, so it is safe in destructors
// after memory ran out and at any depth. The caller clears its own link.
//
// The nodes themselves serve as the stack: each node is detached from its
// parent on the way down and its `parent` link leads back up. `node` may hang
// below a node that is not released, so its own back link is never followed.
template <typename Free>
void releaseSubtree(Node* node, Free&& free) noexcept {
    if (node == nullptr) {
        return;
    }
    Node* const top = node;
    for (;;) {
        Node** const link = node->left != nullptr ? &node->left : &node->right;
        if (Node* const child = *link) {
            *link = nullptr;
            child->parent = node;
            node = child;
        } else {
            Node* const up = node->parent;
            const bool done = node == top;
            free(node);
            if (done) {
                return;
            }
            node = up;
        }
    }
}

inline void releaseSubtree(Node* node) noexcept {
    releaseSubtree(node, [](Node* freed) { delete freed; });
}

// The owner of a tree's nodes, which both containers hold: it releases them
// when its lifetime ends. Neither it nor the containers can be copied or
// moved, so no node is ever freed twice; every other `Node*` only looks.
class TreeRoot {
public:
    TreeRoot() = default;
    ~TreeRoot() { releaseSubtree(node); }

    // Releases the tree, which holds `count` nodes: at once, block by
    // block, when they are every node there is, as at the end of a run;
    // else node by node. The sanitizers' builds, whose nodes are their
    // own allocations, always free them one by one.
    void release(std::size_t count) noexcept {
#if !defined(TREE_ADDRESS_SANITIZER)
        if (nodePool::releaseAll(count)) {
            node = nullptr;
            return;
        }
#else
        static_cast<void>(count);
#endif
        releaseSubtree(node);
        node = nullptr;
    }

    TreeRoot(const TreeRoot&) = delete;
    TreeRoot& operator=(const TreeRoot&) = delete;
    TreeRoot(TreeRoot&&) = delete;
    TreeRoot& operator=(TreeRoot&&) = delete;

    Node* node = nullptr;
};

}  // namespace trees

#endif

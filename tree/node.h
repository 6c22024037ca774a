#ifndef TREE_NODE_H
#define TREE_NODE_H

#include <cstddef>
#include <cstdint>

// One value of a linked binary tree. A node owns the subtrees below `left`
// and `right`; `parent` is a plain back link that owns nothing (containers
// that do not need it leave it null).
struct Node final {
    explicit Node(std::int32_t initial) : value(initial) {}

    // Nodes come from a pool of their own (node_pool.h): one allocation per
    // node as before, without a per-node header or a call into malloc.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage) noexcept;

    std::int32_t value;
    Node* left = nullptr;
    Node* right = nullptr;
    Node* parent = nullptr;
};

// Frees `node` and every node below it, children before their parent and the
// left subtree before the right. `node` may be null. Never allocates and
// never throws, so it is safe in destructors even after memory ran out; it
// does not recurse, so any depth is fine. The caller clears its own link.
void releaseSubtree(Node* node) noexcept;

// The owner of a tree's nodes, which both containers hold: it releases them
// when its lifetime ends. Containers are not meant to be copied or moved, and
// neither is this; every other `Node*` only looks.
class TreeRoot {
public:
    TreeRoot() = default;
    ~TreeRoot() { releaseSubtree(node); }

    TreeRoot(const TreeRoot&) = delete;
    TreeRoot& operator=(const TreeRoot&) = delete;
    TreeRoot(TreeRoot&&) = delete;
    TreeRoot& operator=(TreeRoot&&) = delete;

    Node* node = nullptr;
};

#endif

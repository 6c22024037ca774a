#include "min_heap.h"

#include <cassert>

namespace trees {

// Requires a non-empty heap, `from` being its last position in level order.
Node* MinHeap::findInsertParent(Node* from) {
    assert(from != nullptr);
    Node* node = from;
    while (node->parent != nullptr && node != node->parent->left) {
        node = node->parent;
    }
    if (Node* const parent = node->parent) {
        if (parent->right == nullptr) {
            return parent;
        }
        node = parent->right;
    }
    // Either the climb stopped at a left child, whose right sibling roots the
    // subtree that holds the next position at its leftmost leaf, or it reached
    // the root: the last level is full and the next opens below the leftmost.
    while (node->left != nullptr) {
        node = node->left;
    }
    return node;
}

Node* MinHeap::at(std::uint64_t position) const {
    assert(position >= 1 && position <= size_);
    Node* node = root.node;
    for (int bit = 62 - __builtin_clzll(position); bit >= 0; --bit) {
        node = ((position >> bit) & 1) != 0 ? node->right : node->left;
    }
    return node;
}

std::uint64_t positionOf(const Node& node) {
    std::uint64_t below = 0;
    unsigned depth = 0;
    for (const Node* at = &node; at->parent != nullptr; at = at->parent) {
        below |= static_cast<std::uint64_t>(at == at->parent->right ? 1 : 0) << depth;
        ++depth;
    }
    return (std::uint64_t{1} << depth) | below;
}

}  // namespace trees

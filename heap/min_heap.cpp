#include "min_heap.h"

#include <cassert>

namespace trees {

// The node before `node`, which is not the root, in level order: in a
// complete tree every position before it is there. Up while on a left
// side; from a right child, over to its left sibling and down its right
// side as far as was climbed; from the root, `node` began its level, and
// the one before ends the level above, down the right spine. The climb is
// as long as the position's trailing zero bits, so one step on average,
// where walking down from the root to a position takes one a level.
Node* MinHeap::previousInLevelOrder(Node* node) {
    std::uint64_t climbed = 0;
    while (node->parent != nullptr && node == node->parent->left) {
        node = node->parent;
        ++climbed;
    }
    if (node->parent == nullptr) {
        for (; climbed > 1; --climbed) {
            node = node->right;
        }
        return node;
    }
    node = node->parent->left;
    for (; climbed > 0; --climbed) {
        node = node->right;
    }
    return node;
}

// The parent that the next position hangs from. Requires a non-empty heap,
// `from` being its last position in level order: the climb from it is two
// steps on average.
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

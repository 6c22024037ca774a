#include "min_heap.h"

#include <cassert>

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

// Requires a node of a heap that is complete, as every heap is between its
// operations.
Node* MinHeap::previousInLevelOrder(Node* node) {
    assert(node != nullptr);
    // A right child comes just after its left sibling. Otherwise climb over
    // left children: from the first right child met, the one before is the
    // rightmost node as deep as `node` below that child's left sibling; from
    // the root, `node` began its level, and the one before ends the level
    // above. The levels above the last are full, so going down the right
    // side never stops short.
    std::int64_t climbed = 0;
    while (node->parent != nullptr && node == node->parent->left) {
        node = node->parent;
        ++climbed;
    }
    if (node->parent == nullptr) {
        if (climbed == 0) {
            return nullptr;
        }
        --climbed;
    } else {
        node = node->parent->left;
    }
    for (; climbed > 0; --climbed) {
        node = node->right;
    }
    return node;
}

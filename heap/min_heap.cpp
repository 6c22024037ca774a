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

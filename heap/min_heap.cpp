#include "heap/min_heap.h"

#include <utility>

MinHeap::~MinHeap() {
    releaseSubtree(root);
    root = nullptr;
    last = nullptr;
}

void MinHeap::insert(std::int32_t value) {
    Node* const node = new Node(value);
    if (root == nullptr) {
        root = node;
    } else {
        Node* const parent = findInsertParent(last);
        if (parent->left == nullptr) {
            parent->left = node;
        } else {
            parent->right = node;
        }
        node->parent = parent;
    }
    last = node;
    siftUp(last);
}

void MinHeap::print(std::ostream& out) const {
    printTree(out, root);
}

// Requires a non-empty heap, `last` being its last position in level order.
Node* MinHeap::findInsertParent(Node* last) {
    Node* node = last;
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

void MinHeap::siftUp(Node* node) {
    // Strictly less: equal values stay where they were placed.
    while (node->parent != nullptr && node->value < node->parent->value) {
        std::swap(node->value, node->parent->value);
        node = node->parent;
    }
}

#ifndef HEAP_MIN_HEAP_H
#define HEAP_MIN_HEAP_H

#include <cstdint>
#include <iosfwd>

#include "tree/node.h"

// A min binary heap held as a linked complete binary tree. The k-th insertion
// creates the node at level-order position k; values, never nodes, move to
// restore the order, so no value is smaller than its parent's.
class MinHeap {
public:
    MinHeap() = default;
    ~MinHeap();

    // Owns its nodes alone: a copy or a move would free them twice.
    MinHeap(const MinHeap&) = delete;
    MinHeap& operator=(const MinHeap&) = delete;
    MinHeap(MinHeap&&) = delete;
    MinHeap& operator=(MinHeap&&) = delete;

    void insert(std::int32_t value);
    void print(std::ostream& out) const;

    const Node* rootNode() const { return root; }
    const Node* lastNode() const { return last; }

private:
    static Node* findInsertParent(Node* last);
    static void siftUp(Node* node);

    Node* root = nullptr;
    // The position filled last. The next free position is found from here
    // and the parent links, so the heap keeps no count, array or level.
    Node* last = nullptr;
};

#endif

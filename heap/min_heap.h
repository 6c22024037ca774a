#ifndef HEAP_MIN_HEAP_H
#define HEAP_MIN_HEAP_H

#include <cstdint>
#include <utility>

#include "node.h"
#include "output.h"
#include "rendering.h"
#include "steps.h"

// A min binary heap held as a linked complete binary tree. The k-th insertion
// creates the node at level-order position k; values, never nodes, move to
// restore the order, so no value is smaller than its parent's.
class MinHeap {
public:
    // The nodes are owned here alone: no copy, and no move either, since
    // nothing needs one.
    MinHeap() = default;
    ~MinHeap() = default;
    MinHeap(const MinHeap&) = delete;
    MinHeap& operator=(const MinHeap&) = delete;
    MinHeap(MinHeap&&) = delete;
    MinHeap& operator=(MinHeap&&) = delete;

    // Tells `observer` what the insertion did (steps.h); by default nobody.
    // False, with nothing changed or told, when memory ran out.
    template <typename Observer = NoSteps>
    [[nodiscard]] bool insert(std::int32_t value, Observer&& observer = {});

    // What the nodes' `parent` links hold, for the walks of walk.h.
    static constexpr Links links = Links::kept;

    // Writes the tree in `layout`.
    void print(Output& out, Layout layout = Layout::sideways) const noexcept {
        render<links>(out, root.node, layout);
    }

    const Node* rootNode() const { return root.node; }
    const Node* lastNode() const { return last; }

private:
    static Node* findInsertParent(Node* from);
    template <typename Observer>
    static void siftUp(Node* node, Observer& observer);

    TreeRoot root;
    // The position filled last. The next free position is found from here
    // and the parent links, so the heap keeps no count, array or level.
    Node* last = nullptr;
};

template <typename Observer>
bool MinHeap::insert(std::int32_t value, Observer&& observer) {
    Node* const node = new Node(value);
    if (node == nullptr) {
        return false;
    }
    if (root.node == nullptr) {
        root.node = node;
        observer.becameRoot(value);
    } else {
        Node* const parent = findInsertParent(last);
        const Side side = parent->left == nullptr ? Side::left : Side::right;
        (side == Side::left ? parent->left : parent->right) = node;
        node->parent = parent;
        observer.linked(value, *parent, side);
    }
    last = node;
    siftUp(last, observer);
    return true;
}

template <typename Observer>
void MinHeap::siftUp(Node* node, Observer& observer) {
    // Strictly less: equal values stay where they were placed.
    bool rose = false;
    while (node->parent != nullptr && node->value < node->parent->value) {
        observer.swapped(node->value, node->parent->value);
        std::swap(node->value, node->parent->value);
        node = node->parent;
        rose = true;
    }
    if (node->parent != nullptr) {
        observer.stayed(node->value, node->parent->value);
    } else if (rose) {
        observer.reachedRoot(node->value);
    }
}

#endif

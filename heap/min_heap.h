#ifndef HEAP_MIN_HEAP_H
#define HEAP_MIN_HEAP_H

#include <cstdint>
#include <optional>
#include <utility>

#include "node.h"
#include "options.h"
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

    // Takes the minimum out and returns it, or nothing when the heap is
    // empty: the value of the last position moves to the root, the last
    // node goes, and the value sinks. Needs no memory. Tells `observer`.
    template <typename Observer = NoSteps>
    std::optional<std::int32_t> pop(Observer&& observer = {});

    // While on, an insertion only links its node at the next position, and
    // `heapify` then builds the heap bottom-up.
    void buildBottomUp(bool on) { bottomUp = on; }
    // Sinks the value of every node that has a child, from the last such
    // node back to the root: linear in the number of nodes, since most of
    // them are near the bottom and sink little. Tells `observer` each sink.
    template <typename Observer = NoSteps>
    void heapify(Observer&& observer = {});

    // What the nodes' `parent` links hold, for the walks of walk.h.
    static constexpr Links links = Links::kept;
    static constexpr Program program = Program::heap;

    // Writes the tree in `layout`.
    void print(Output& out, Layout layout = Layout::sideways,
               const Highlight* highlight = nullptr) const noexcept {
        render<links>(out, root.node, layout, highlight);
    }

    const Node* rootNode() const { return root.node; }
    const Node* lastNode() const { return last; }

private:
    static Node* findInsertParent(Node* from);
    // The position before `node` in level order, or null for the root.
    static Node* previousInLevelOrder(Node* node);
    template <typename Observer>
    static void siftUp(Node* node, Observer& observer);
    template <typename Observer>
    static void siftDown(Node* node, Observer& observer);

    TreeRoot root;
    // The position filled last. The next free position is found from here
    // and the parent links, so the heap keeps no count, array or level.
    Node* last = nullptr;
    bool bottomUp = false;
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
    if (!bottomUp) {
        siftUp(last, observer);
    }
    return true;
}

template <typename Observer>
void MinHeap::siftUp(Node* node, Observer& observer) {
    // Strictly less: equal values stay where they were placed.
    bool rose = false;
    while (node->parent != nullptr && node->value < node->parent->value) {
        observer.swapped(*node, *node->parent);
        std::swap(node->value, node->parent->value);
        observer.afterChange();
        node = node->parent;
        rose = true;
    }
    if (node->parent != nullptr) {
        observer.stayed(*node, *node->parent);
    } else if (rose) {
        observer.reachedRoot(node->value);
    }
}

template <typename Observer>
void MinHeap::siftDown(Node* node, Observer& observer) {
    // Strictly greater: a child equal to the value does not swap; of two
    // equal children, the left one is taken.
    bool sank = false;
    while (node->left != nullptr) {
        Node* child = node->left;
        if (node->right != nullptr && node->right->value < child->value) {
            child = node->right;
        }
        if (node->value <= child->value) {
            observer.settled(*node, *child);
            return;
        }
        observer.sank(*node, *child);
        std::swap(node->value, child->value);
        observer.afterChange();
        node = child;
        sank = true;
    }
    if (sank) {
        observer.reachedBottom(*node);
    }
}

template <typename Observer>
std::optional<std::int32_t> MinHeap::pop(Observer&& observer) {
    Node* const top = root.node;
    if (top == nullptr) {
        return std::nullopt;
    }
    const std::int32_t minimum = top->value;
    Node* const gone = last;
    if (gone == top) {
        root.node = nullptr;
        last = nullptr;
    } else {
        observer.movedToRoot(*gone);
        last = previousInLevelOrder(gone);
        Node* const parent = gone->parent;
        (parent->right == gone ? parent->right : parent->left) = nullptr;
        top->value = gone->value;
        observer.afterChange();
        siftDown(top, observer);
    }
    delete gone;
    return minimum;
}

template <typename Observer>
void MinHeap::heapify(Observer&& observer) {
    // The last node with a child is the parent of the last position.
    for (Node* node = last != nullptr ? last->parent : nullptr; node != nullptr;
         node = previousInLevelOrder(node)) {
        observer.sinking(*node);
        siftDown(node, observer);
        observer.sunk();
    }
}

#endif

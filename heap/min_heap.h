#ifndef HEAP_MIN_HEAP_H
#define HEAP_MIN_HEAP_H

#include <cstdint>
#include <optional>
#include <utility>

#include "node.h"

namespace trees {

// What an operation of a heap did, as it tells an observer. An insertion
// reports `becameRoot`, or `linked`, and then its rise: `swapped` before
// each swap and `afterChange` after it, then `stayed` or `reachedRoot`. A
// pop reports `movedToRoot` while the last node is still linked and
// `afterChange` once its value is at the root, then its sink: `sank` and
// `afterChange` for each swap down, then `settled` or `reachedBottom`; a
// bottom-up build reports each sink between `sinking` and `sunk`. Nodes are
// told as they stand before the swap that follows.
//
// The observer that nobody watches: every call is empty and inlined away, so
// that an operation compiles to what it would be without one.
struct NoHeapSteps {
    void becameRoot(std::int32_t) {}
    void linked(std::int32_t, const Node&, Side) {}
    void swapped(const Node&, const Node&) {}
    void afterChange() {}
    void stayed(const Node&, const Node&) {}
    void reachedRoot(std::int32_t) {}
    void movedToRoot(const Node&) {}
    void sank(const Node&, const Node&) {}
    void settled(const Node&, const Node&) {}
    void reachedBottom(const Node&) {}
    void sinking(const Node&) {}
    void sunk() {}
};

// The level-order position of a node of a heap: 1 for the root, and 2k and
// 2k + 1 for the children of k, as the array behind a heap numbers them.
std::uint64_t positionOf(const Node& node);

// A min binary heap held as a linked complete binary tree; also a max-heap,
// when `largestFirst` says so before the first insertion (heaptree --max):
// the name is the min-heap's, which it is unless told. The k-th insertion
// creates the node at level-order position k; values, never nodes, move to
// restore the order, so no value is smaller than its parent's (larger, in a
// max-heap).
class MinHeap {
public:
    // The nodes are owned here alone: no copy, and no move either, since
    // nothing needs one.
    MinHeap() = default;
    ~MinHeap() { root.release(size_); }
    MinHeap(const MinHeap&) = delete;
    MinHeap& operator=(const MinHeap&) = delete;
    MinHeap(MinHeap&&) = delete;
    MinHeap& operator=(MinHeap&&) = delete;

    // Tells `observer` what the insertion did; by default nobody. False,
    // with nothing changed or told, when memory ran out. Always inlined:
    // called from more than one place, g++ keeps it out of line, and the
    // call costs the reading loop 20 instructions a value of its 400.
    template <typename Observer = NoHeapSteps>
    [[nodiscard, gnu::always_inline]] inline bool insert(std::int32_t value,
                                                         Observer&& observer = {});

    // Takes the root's value out (the minimum; in a max-heap, the maximum)
    // and returns it, or nothing when the heap is
    // empty: the value of the last position moves to the root, the last
    // node goes, and the value sinks. Needs no memory. Tells `observer`.
    template <typename Observer = NoHeapSteps>
    std::optional<std::int32_t> pop(Observer&& observer = {});

    // A max-heap instead, before the first insertion: the largest value at
    // the root, every comparison the other way round.
    void largestFirst(bool on) { largest_ = on; }

    // While on, an insertion only links its node at the next position, and
    // `heapify` then builds the heap bottom-up.
    void buildBottomUp(bool on) { bottomUp = on; }
    bool buildsBottomUp() const { return bottomUp; }
    // Sinks the value of every node that has a child, from the last such
    // node back to the root: linear in the number of nodes, since most of
    // them are near the bottom and sink little. Tells `observer` each sink.
    template <typename Observer = NoHeapSteps>
    void heapify(Observer&& observer = {});

    const Node* rootNode() const { return root.node; }
    const Node* lastNode() const { return last; }
    std::uint64_t size() const { return size_; }
    // The node at level-order `position`, from 1 to `size()`: the path to
    // it is the position's binary digits after the first, 0 for left and 1
    // for right, so it needs no queue.
    const Node* nodeAt(std::uint64_t position) const { return at(position); }

private:
    // Never null, which spares each insertion its tests of a parent that
    // is there (heaptree, 10^5 random values, `-a FILE`: 5 instructions a
    // value fewer).
    [[gnu::returns_nonnull]] static Node* findInsertParent(Node* from);
    static Node* previousInLevelOrder(Node* node);
    Node* at(std::uint64_t position) const;
    template <typename Observer>
    void siftUp(Node* node, Observer& observer) const;
    template <typename Observer>
    void siftDown(Node* node, Observer& observer) const;
    // Whether `a` belongs above `b`: smaller, or with `largestFirst`, larger.
    bool above(std::int32_t a, std::int32_t b) const { return largest_ ? b < a : a < b; }

    TreeRoot root;
    // The position filled last. An insertion finds the next free position
    // from here by the parent links, a climb that is two steps on average,
    // where walking down the count's bits would take one a level.
    Node* last = nullptr;
    std::uint64_t size_ = 0;  // the nodes, which is the last position
    bool bottomUp = false;
    bool largest_ = false;
};

template <typename Observer>
bool MinHeap::insert(std::int32_t value, Observer&& observer) {
    Node* const node = new Node(value);
    if (node == nullptr) {
        return false;
    }
    // The heap is whole again before the observer hears of the node, since
    // it may draw the heap, array and all.
    Node* const parent = root.node == nullptr ? nullptr : findInsertParent(last);
    const Side side = parent == nullptr || parent->left == nullptr ? Side::left : Side::right;
    if (parent == nullptr) {
        root.node = node;
    } else {
        (side == Side::left ? parent->left : parent->right) = node;
        node->parent = parent;
    }
    last = node;
    ++size_;
    if (parent == nullptr) {
        observer.becameRoot(value);
    } else {
        observer.linked(value, *parent, side);
    }
    if (!bottomUp) {
        siftUp(last, observer);
    }
    return true;
}

template <typename Observer>
void MinHeap::siftUp(Node* node, Observer& observer) const {
    // Strictly above: equal values stay where they were placed.
    bool rose = false;
    while (node->parent != nullptr && above(node->value, node->parent->value)) {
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
void MinHeap::siftDown(Node* node, Observer& observer) const {
    // Strictly: a child equal to the value does not swap; of two
    // equal children, the left one is taken.
    bool sank = false;
    while (node->left != nullptr) {
        Node* child = node->left;
        if (node->right != nullptr && above(node->right->value, child->value)) {
            child = node->right;
        }
        if (!above(child->value, node->value)) {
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
    --size_;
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
    // The last node with a child is the parent of the last position; each
    // one before it is a step back in level order, a step on average, where
    // finding it from the root would take one a level. A sink moves values,
    // never nodes, so the node it began at keeps its position.
    if (last == nullptr || last->parent == nullptr) {
        return;
    }
    for (Node* node = last->parent;; node = previousInLevelOrder(node)) {
        observer.sinking(*node);
        siftDown(node, observer);
        observer.sunk();
        if (node == root.node) {
            return;
        }
    }
}

}  // namespace trees

#endif

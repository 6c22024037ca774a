#ifndef BST_BST_H
#define BST_BST_H

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "node.h"

namespace trees {

// Which node gives its value to a deleted node that has two children.
enum class Replacement {
    successor,    // the leftmost node of its right subtree
    predecessor,  // the rightmost node of its left subtree
};

// What an operation of a search tree did, as it tells an observer. An
// insertion reports the comparisons on its search path (`passed`), then
// `becameRoot` or `linked`. A search reports `passed`, then `found` or
// nothing; a delete, the search, then `removedLeaf`, `liftedChild` (the side
// of the only child) or `tookReplacement` (the node found, the node whose
// value it takes, that node's depth and which it is, while both are still
// linked as they were). A side is always Side::left or Side::right.
//
// The observer that nobody watches: every call is empty and inlined away, so
// that an operation compiles to what it would be without one.
struct NoSearchSteps {
    void becameRoot(std::int32_t) {}
    void passed(std::int32_t, const Node&, Side) {}
    void linked(std::int32_t, const Node&, Side) {}
    void found(std::int32_t, std::int64_t) {}
    void removedLeaf() {}
    void liftedChild(Side) {}
    void tookReplacement(const Node&, const Node&, std::int64_t, Replacement) {}
};

// An unbalanced binary search tree: each value goes to the end of its search
// path, smaller values to the left, equal and greater ones to the right.
// Nothing is rebalanced, so sorted input makes a chain.
class Bst {
public:
    // The nodes are owned here alone: no copy, and no move either, since
    // nothing needs one.
    Bst() = default;
    ~Bst() { root.release(size_); }
    Bst(const Bst&) = delete;
    Bst& operator=(const Bst&) = delete;
    Bst(Bst&&) = delete;
    Bst& operator=(Bst&&) = delete;

    // Tells `observer` what the insertion did; by default nobody. False,
    // with nothing changed or told, when memory ran out. Always inlined,
    // as the heap's is: out of line, its call cost the reading loop 9
    // instructions a value (10^5 random values, `-a FILE`).
    template <typename Observer = NoSearchSteps>
    [[nodiscard, gnu::always_inline]] inline bool insert(std::int32_t value,
                                                         Observer&& observer = {});

    // The most values that `insertGroup` takes at once.
    static constexpr std::size_t group = 32;
    // Whether the tree is large enough for `insertGroup`. Walking searches
    // together takes more instructions than walking them one by one, and
    // less time once the nodes outgrow a core's own cache, where each step
    // down a path waits on memory; below 2^17 nodes (4 MiB of them) it is
    // the instructions that are kept low.
    bool groupsPay() const { return size_ >= std::size_t{1} << 17; }
    // Inserts `values[0, count)`, at most `group` of them, in their order,
    // making the tree that `insert` makes of them one at a time: since an
    // insertion only adds a leaf, the searches are walked together, each
    // fetching its next node while the others go on, and each value then
    // goes on from where its search stopped, below which the values before
    // it may have added nodes. Returns how many went in, fewer only when
    // memory ran out. Tells nobody.
    std::size_t insertGroup(const std::int32_t* values, std::size_t count);

    // The depth of the first node on the search path of `value` that holds
    // it, or nothing. Tells `observer` each comparison.
    template <typename Observer = NoSearchSteps>
    std::optional<std::int64_t> find(std::int32_t value, Observer&& observer = {}) const;

    // Deletes the first node on the search path of `value` that holds it;
    // false, with nothing changed, when none does. A node with two children
    // takes the value of its successor, whose node goes instead. The
    // successor by default, because equal values go right: the
    // predecessor's value may have an equal copy left in the left subtree,
    // which then lies left of a node that holds the same value (a search
    // still finds that node first, and the order of the values stays).
    // Needs no memory and does not recurse. Tells `observer`.
    template <typename Observer = NoSearchSteps>
    bool remove(std::int32_t value, Observer&& observer = {},
                Replacement with = Replacement::successor);

    const Node* rootNode() const { return root.node; }
    std::size_t size() const { return size_; }

    // The side of `at` that a search for `value` goes on to, and the child
    // there: the rule of every search, insertion and drawing of a path.
    static Side sideFor(const Node& at, std::int32_t value) {
        return value < at.value ? Side::left : Side::right;
    }
    static Node* toward(const Node& at, std::int32_t value) {
        return sideFor(at, value) == Side::left ? at.left : at.right;
    }

private:
    // From the link at the top, the link that holds the first node on the
    // search path of `value` that holds it (null when none does), and the
    // node's depth. `Link` is `Node* const` for a look, `Node*` for a change.
    template <typename Link, typename Observer>
    static Link* search(Link* link, std::int32_t value, Observer& observer, std::int64_t& depth);

    // Finds the two ends again, after a delete.
    void findEnds();

    TreeRoot root;
    std::size_t size_ = 0;  // the nodes
    // The nodes that end the in-order, where a search for a value not
    // below every value, or below all of them, ends: null when empty.
    Node* leftmost_ = nullptr;
    Node* rightmost_ = nullptr;
};

template <typename Observer>
bool Bst::insert(std::int32_t value, Observer&& observer) {
    Node* const node = new Node(value);
    if (node == nullptr) {
        return false;
    }
    ++size_;
    Node* parent = root.node;
    if (parent == nullptr) {
        root.node = node;
        leftmost_ = rightmost_ = node;
        observer.becameRoot(value);
        return true;
    }
    // A sorted run goes in at an end in one step. A value not below the
    // largest, the rightmost node's, is not below any: at every node its
    // search goes right, down the right spine to the rightmost, whose right
    // child it becomes. A value below the smallest goes left at every node,
    // to the leftmost's left. So the tree is the one that the search makes,
    // by the same comparisons; only the steps, which tell each, walk them.
    if constexpr (std::is_same_v<std::decay_t<Observer>, NoSearchSteps>) {
        if (value >= rightmost_->value) {
            rightmost_->right = node;
            node->parent = rightmost_;
            rightmost_ = node;
            return true;
        }
        if (value < leftmost_->value) {
            leftmost_->left = node;
            node->parent = leftmost_;
            leftmost_ = node;
            return true;
        }
    }
    // Down from parent to child, one pointer a step: no link to the child
    // is kept apart from the parent, which the new node needs anyway.
    for (;;) {
        const Side side = sideFor(*parent, value);
        observer.passed(value, *parent, side);
        Node*& child = side == Side::left ? parent->left : parent->right;
        if (child == nullptr) {
            child = node;
            node->parent = parent;
            // Only a right child of the rightmost is further right.
            if (side == Side::right && parent == rightmost_) {
                rightmost_ = node;
            } else if (side == Side::left && parent == leftmost_) {
                leftmost_ = node;
            }
            observer.linked(value, *parent, side);
            return true;
        }
        parent = child;
    }
}

inline void Bst::findEnds() {
    leftmost_ = rightmost_ = root.node;
    while (leftmost_ != nullptr && leftmost_->left != nullptr) {
        leftmost_ = leftmost_->left;
    }
    while (rightmost_ != nullptr && rightmost_->right != nullptr) {
        rightmost_ = rightmost_->right;
    }
}

template <typename Link, typename Observer>
Link* Bst::search(Link* link, std::int32_t value, Observer& observer, std::int64_t& depth) {
    depth = 0;
    while (*link != nullptr && (*link)->value != value) {
        const Side side = sideFor(**link, value);
        observer.passed(value, **link, side);
        link = side == Side::left ? &(*link)->left : &(*link)->right;
        ++depth;
    }
    if (*link == nullptr) {
        return nullptr;
    }
    observer.found(value, depth);
    return link;
}

template <typename Observer>
std::optional<std::int64_t> Bst::find(std::int32_t value, Observer&& observer) const {
    std::int64_t depth = 0;
    if (search(&root.node, value, observer, depth) == nullptr) {
        return std::nullopt;
    }
    return depth;
}

template <typename Observer>
bool Bst::remove(std::int32_t value, Observer&& observer, Replacement with) {
    std::int64_t depth = 0;
    Node** const link = search(&root.node, value, observer, depth);
    if (link == nullptr) {
        return false;
    }
    Node* gone = *link;
    if (gone->left == nullptr && gone->right == nullptr) {
        observer.removedLeaf();
        *link = nullptr;
    } else if (gone->left == nullptr || gone->right == nullptr) {
        const Side side = gone->left != nullptr ? Side::left : Side::right;
        observer.liftedChild(side);
        *link = side == Side::left ? gone->left : gone->right;
        (*link)->parent = gone->parent;
    } else {
        // The leftmost node of the right subtree, which has no left child,
        // or the rightmost of the left one, which has no right child.
        const bool successor = with == Replacement::successor;
        Node* Node::*const first = successor ? &Node::right : &Node::left;
        Node* Node::*const then = successor ? &Node::left : &Node::right;
        Node** at = &(gone->*first);
        std::int64_t takenDepth = depth + 1;
        while ((*at)->*then != nullptr) {
            at = &((*at)->*then);
            ++takenDepth;
        }
        Node* const taken = *at;
        observer.tookReplacement(*gone, *taken, takenDepth, with);
        gone->value = taken->value;
        Node* const rest = taken->*first;
        *at = rest;
        if (rest != nullptr) {
            rest->parent = taken->parent;
        }
        gone = taken;
    }
    delete gone;
    --size_;
    findEnds();
    return true;
}

inline std::size_t Bst::insertGroup(const std::int32_t* values, std::size_t count) {
    assert(count <= group);
    count = std::min(count, group);  // what the assertion says, for the optimiser
    std::size_t done = 0;
    if (root.node == nullptr && count > 0) {
        if (!insert(values[0])) {
            return 0;
        }
        done = 1;
    }
    // Where each search stands, and a bit for each that still goes on.
    Node* at[group];
    static_assert(group <= 32, "a bit for each search");
    std::uint32_t going = 0;
    for (std::size_t i = done; i < count; ++i) {
        at[i] = root.node;
        going |= std::uint32_t{1} << i;
    }
    // Rounds of one step each, until every search reaches a missing child.
    while (going != 0) {
        for (std::uint32_t rest = going; rest != 0; rest &= rest - 1) {
            const auto i = static_cast<unsigned>(__builtin_ctz(rest));
            Node* const next = toward(*at[i], values[i]);
            if (next != nullptr) {
                __builtin_prefetch(next);
                at[i] = next;
            } else {
                going &= ~(std::uint32_t{1} << i);
            }
        }
    }
    for (std::size_t i = done; i < count; ++i) {
        Node* const node = new Node(values[i]);
        if (node == nullptr) {
            return i;
        }
        Node* parent = at[i];
        for (;;) {
            Node*& link = sideFor(*parent, values[i]) == Side::left ? parent->left : parent->right;
            if (link == nullptr) {
                link = node;
                node->parent = parent;
                if (&link == &rightmost_->right) {
                    rightmost_ = node;
                } else if (&link == &leftmost_->left) {
                    leftmost_ = node;
                }
                break;
            }
            parent = link;
        }
        ++size_;
    }
    return count;
}

}  // namespace trees

#endif

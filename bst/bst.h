#ifndef BST_BST_H
#define BST_BST_H

#include <cstdint>
#include <optional>

#include "node.h"
#include "options.h"
#include "output.h"
#include "rendering.h"
#include "steps.h"

// An unbalanced binary search tree: each value goes to the end of its search
// path, smaller values to the left, equal and greater ones to the right.
// Nothing is rebalanced, so sorted input makes a chain; `parent` stays null.
class Bst {
public:
    // The nodes are owned here alone: no copy, and no move either, since
    // nothing needs one.
    Bst() = default;
    ~Bst() = default;
    Bst(const Bst&) = delete;
    Bst& operator=(const Bst&) = delete;
    Bst(Bst&&) = delete;
    Bst& operator=(Bst&&) = delete;

    // Tells `observer` what the insertion did (steps.h); by default nobody.
    // False, with nothing changed or told, when memory ran out.
    template <typename Observer = NoSteps>
    [[nodiscard]] bool insert(std::int32_t value, Observer&& observer = {});

    // The depth of the first node on the search path of `value` that holds
    // it, or nothing. Tells `observer` each comparison.
    template <typename Observer = NoSteps>
    std::optional<std::int64_t> find(std::int32_t value, Observer&& observer = {}) const;

    // Deletes the first node on the search path of `value` that holds it;
    // false, with nothing changed, when none does. A node with two children
    // takes the value of its successor, whose node goes instead: the
    // successor, not the predecessor, because equal values go right, and
    // the predecessor could leave an equal value on the left. Needs no
    // memory and does not recurse. Tells `observer`.
    template <typename Observer = NoSteps>
    bool remove(std::int32_t value, Observer&& observer = {});

    // What the nodes' `parent` links hold, for the walks of walk.h.
    static constexpr Links links = Links::unset;
    static constexpr Program program = Program::searchTree;

    // Writes the tree in `layout`.
    void print(Output& out, Layout layout = Layout::sideways,
               const Highlight* highlight = nullptr) const noexcept {
        render<links>(out, root.node, layout, highlight);
    }

    const Node* rootNode() const { return root.node; }

private:
    // From the link at the top, the link that holds the first node on the
    // search path of `value` that holds it (null when none does), and the
    // node's depth. `Link` is `Node* const` for a look, `Node*` for a change.
    template <typename Link, typename Observer>
    static Link* search(Link* link, std::int32_t value, Observer& observer, std::int64_t& depth);

    TreeRoot root;
};

template <typename Observer>
bool Bst::insert(std::int32_t value, Observer&& observer) {
    Node* const node = new Node(value);
    if (node == nullptr) {
        return false;
    }
    Node* parent = nullptr;
    Node** link = &root.node;
    Side side = Side::left;
    while (*link != nullptr) {
        parent = *link;
        side = value < parent->value ? Side::left : Side::right;
        observer.passed(value, *parent, side);
        link = side == Side::left ? &parent->left : &parent->right;
    }
    *link = node;
    if (parent == nullptr) {
        observer.becameRoot(value);
    } else {
        observer.linked(value, *parent, side);
    }
    return true;
}

template <typename Link, typename Observer>
Link* Bst::search(Link* link, std::int32_t value, Observer& observer, std::int64_t& depth) {
    depth = 0;
    while (*link != nullptr && (*link)->value != value) {
        const Side side = value < (*link)->value ? Side::left : Side::right;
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
bool Bst::remove(std::int32_t value, Observer&& observer) {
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
    } else {
        // The leftmost node of the right subtree, which has no left child.
        Node** successor = &gone->right;
        std::int64_t successorDepth = depth + 1;
        while ((*successor)->left != nullptr) {
            successor = &(*successor)->left;
            ++successorDepth;
        }
        Node* const taken = *successor;
        observer.tookSuccessor(taken->value, successorDepth);
        gone->value = taken->value;
        *successor = taken->right;
        gone = taken;
    }
    delete gone;
    return true;
}

#endif

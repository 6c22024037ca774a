#ifndef BST_BST_H
#define BST_BST_H

#include <cstdint>

#include "node.h"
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

    // What the nodes' `parent` links hold, for the walks of walk.h.
    static constexpr Links links = Links::unset;

    // Writes the tree in `layout`.
    void print(Output& out, Layout layout = Layout::sideways) const noexcept {
        render<links>(out, root.node, layout);
    }

    const Node* rootNode() const { return root.node; }

private:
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

#endif

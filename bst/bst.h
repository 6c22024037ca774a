#ifndef BST_BST_H
#define BST_BST_H

#include <cstdint>
#include <iosfwd>

#include "tree/node.h"

// An unbalanced binary search tree: each value goes to the end of its search
// path, smaller values to the left, equal and greater ones to the right.
// Nothing is rebalanced, so sorted input makes a chain; `parent` stays null.
class Bst {
public:
    Bst() = default;
    ~Bst();

    // Owns its nodes alone: a copy or a move would free them twice.
    Bst(const Bst&) = delete;
    Bst& operator=(const Bst&) = delete;
    Bst(Bst&&) = delete;
    Bst& operator=(Bst&&) = delete;

    void insert(std::int32_t value);
    void print(std::ostream& out) const;

    const Node* rootNode() const { return root; }

private:
    Node* root = nullptr;
};

#endif

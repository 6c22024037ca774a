/*
 * Hangs each new node on the null link where its search ends, with equal values going to the
 * right.
 */
#include "bst/bst.h"

Bst::~Bst() {
    releaseSubtree(root);
    root = nullptr;
}

void Bst::insert(std::int32_t value) {
    Node* const node = new Node(value);
    Node** link = &root;
    while (*link != nullptr) {
        link = value < (*link)->value ? &(*link)->left : &(*link)->right;
    }
    *link = node;
}

void Bst::print(std::ostream& out) const {
    printTree(out, root);
}

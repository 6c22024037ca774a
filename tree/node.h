#ifndef TREE_NODE_H
#define TREE_NODE_H

#include <cstdint>
#include <iosfwd>
#include <string_view>

// One value of a linked binary tree. A node owns the subtrees below `left`
// and `right`; `parent` is a plain back link that owns nothing (containers
// that do not need it leave it null).
struct Node {
    explicit Node(std::int32_t value) : value(value) {}

    std::int32_t value;
    Node* left = nullptr;
    Node* right = nullptr;
    Node* parent = nullptr;
};

// Frees `node` and every node below it, children before their parent and the
// left subtree before the right. `node` may be null. Never allocates and
// never throws, so it is safe in destructors even after memory ran out; it
// does not recurse, so any depth is fine. The caller clears its own link.
void releaseSubtree(Node* node) noexcept;

// Writes the subtree at `node` rotated sideways to the left: the right
// subtree above a node, the left below, one line per node, each line
// `indent` units of four spaces deep (two more units per level) and labelled
// `label` for `node` itself, "RIGHT" or "LEFT" below it. Every line ends with
// a newline and a flush. `node` may be null. Stops early once `out` fails.
void printSubtree(std::ostream& out, const Node* node, std::string_view label, int indent);

// The whole rendering of a tree: the header line, then the subtree at `root`
// labelled "ROOT" at the left margin.
void printTree(std::ostream& out, const Node* root);

#endif

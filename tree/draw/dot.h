#ifndef TREE_DOT_H
#define TREE_DOT_H

#include "node.h"
#include "output.h"

namespace trees {

// Writes the tree at `root`, which may be null, as a graph in Graphviz's DOT
// language, for `dot` to draw: a node for each value, labelled with it, and
// an edge from each parent to each child. Left and right are kept in the
// picture: every parent's edges go out in order (`ordering=out`) to its left
// child, to an invisible node between its children, and to its right
// child, an invisible node standing in for a child that is missing; the
// edge to the node between weighs most, so the parent stands above the gap
// between its children, and an only child on its own side. Equal values are
// apart, since a node's name is its number in pre-order, never its value.
//
// The graph streams in pre-order at any depth. A node's right child is
// numbered past its left subtree, whose sizes take memory in proportion to
// the tree; when that cannot be had, each is counted by a walk instead, which
// needs none.
void writeDot(Output& out, const Node* root);

}  // namespace trees

#endif

#ifndef TREE_DOT_H
#define TREE_DOT_H

#include "node.h"
#include "output.h"
#include "picture.h"

namespace trees {

// The tree at `root`, which may be null, as one graph of Graphviz's DOT
// language, for `dot` to draw. Plain edges, every node a circle of the same
// size; left and right are kept in the picture: every parent's edges go out
// in order (`ordering=out`) to its left child, to an invisible node between
// its children, and to its right child, an invisible node standing in for
// a child that is missing; the edge to the node between weighs most, so the
// parent stands above the gap between its children, and an only child on
// its own side. Each node carries the place of the tidy layout as its
// `pos`, in points, for `neato -n2` to draw exactly; `dot` lays it out by
// itself; the nodes are numbered in post-order. In the in-order placement,
// and when the layout's memory cannot be had, every node's `pos` is a
// column of its own, in in-order, as the nodes are numbered then: that
// needs no memory. The empty tree is a graph that says so.
void writeDot(Output& out, const Node* root, const Picture& picture = {});

}  // namespace trees

#endif

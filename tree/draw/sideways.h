#ifndef TREE_SIDEWAYS_H
#define TREE_SIDEWAYS_H

#include <string_view>

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"
#include "walk.h"

namespace trees {

// Writes the subtree at `node` rotated sideways to the left: the right
// subtree above a node, the left below, one line per node, each line
// `indent` units of four spaces deep (two more units per level, none for an
// indent below zero) and labelled `label` for `node` itself, "RIGHT" or
// "LEFT" below it. Every line ends with a newline and a flush. `node` may be
// null, and may hang below nodes that are not drawn.
//
// Needs no memory: it takes the walk of walk.h.
void printSubtree(Output& out, const Node* node, std::string_view label, int indent,
                  const Highlight* highlight = nullptr);

// The whole rendering of a tree: the header line, then the subtree at `root`
// labelled "ROOT" at the left margin. With `LineStyle::unicode`, the lines
// are joined as a tree listing joins them, `┌── ` before a right child,
// `└── ` before a left one and `│` down from each to its parent, every
// label where the plain drawing has it; past 4096 levels, where the
// drawing would need memory to hold its bars, it is the plain one.
void printTree(Output& out, const Node* root, const Highlight* highlight = nullptr,
               LineStyle lines = LineStyle::ascii);

}  // namespace trees

#endif

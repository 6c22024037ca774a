#ifndef TREE_SIDEWAYS_H
#define TREE_SIDEWAYS_H

#include <string_view>

#include "node.h"
#include "output.h"

// Writes the subtree at `node` rotated sideways to the left: the right
// subtree above a node, the left below, one line per node, each line
// `indent` units of four spaces deep (two more units per level, none for an
// indent below zero) and labelled `label` for `node` itself, "RIGHT" or
// "LEFT" below it. Every line ends with a newline and a flush. `node` may be
// null.
//
// Needs no memory and borrows the nodes' `parent` links on the way, as
// walk.h tells, so that `node` and the nodes below it must keep its rule.
void printSubtree(Output& out, Node* node, std::string_view label, int indent);

// The whole rendering of a tree: the header line, then the subtree at `root`
// labelled "ROOT" at the left margin.
void printTree(Output& out, Node* root);

#endif

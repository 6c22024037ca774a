#ifndef TREE_TOP_DOWN_H
#define TREE_TOP_DOWN_H

#include "node.h"
#include "output.h"
#include "walk.h"

// Draws the tree at `root` as textbooks do: the root on the first line, each
// level on a line of its own, and between two levels a line of branch marks,
// `/` below the end of a left child's value and `\` before a right child's,
// with `_` on the parent's line leading from the mark to the parent's value.
// Every value has columns of its own, given out in in-order, one space
// apart: a node's left subtree lies left of it and its right subtree right of
// it. No line ends in a space; each ends with a newline and a flush. The
// empty tree is the line "The tree is empty.".
//
// Lines are written as they are made, and each is one walk of walk.h over
// the tree: the drawing needs no memory at all and works after memory ran
// out; the nodes' `parent` links must hold what `links` says. Its time is
// the number of nodes times the number of lines.
template <Links links>
void drawTopDown(Output& out, Node* root);

#endif

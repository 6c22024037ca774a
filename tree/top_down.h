#ifndef TREE_TOP_DOWN_H
#define TREE_TOP_DOWN_H

#include "node.h"
#include "output.h"

// Draws the tree at `root` as textbooks do: the root on the first line, each
// level on a line of its own, and between two levels a line of branch marks,
// `/` below the end of a left child's value and `\` before a right child's,
// with `_` on the parent's line leading from the mark to the parent's value.
// Every value has columns of its own, given out in in-order, one space
// apart: a node's left subtree lies left of it and its right subtree right of
// it. No line ends in a space; each ends with a newline and a flush. The
// empty tree is the line "The tree is empty.".
//
// Lines are written as they are made, so memory grows with the number of
// nodes, not with the size of the picture; it is taken from the free store,
// and std::bad_alloc is thrown when there is none.
void drawTopDown(Output& out, const Node* root);

#endif

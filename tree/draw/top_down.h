#ifndef TREE_TOP_DOWN_H
#define TREE_TOP_DOWN_H

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"

namespace trees {

// Draws the tree at `root` as textbooks do: the root on the first line, each
// level on a line of its own, and between two levels a line of branch marks,
// `/` below the end of a left child's value and `\` before a right child's,
// with `_` on the parent's line leading from the mark to the parent's value.
// Along a level the values stand in order, at least one space apart.
// Subtrees go as close together as that allows (Reingold and Tilford's tidy
// drawing), and a parent stands centred over its two children, or next to
// an only child. No line ends in a space; each ends with a newline and a
// flush. The empty tree is the line "The tree is empty.".
//
// The layout takes memory in proportion to the tree and time in proportion
// to the nodes and the output. When its memory cannot be had, the tree is
// drawn in columns instead, which needs none.
//
// With `LineStyle::unicode`, the branches are box drawing on the line
// between two levels, `┌─┴─┐` from over a left child through under its
// parent to over its right child (an only child joined to where its `/` or
// `\` would be, `┘` or `└`), every value in the same columns.
// A drawing wider than the terminal is told of through `terminal`, when
// not null.
void drawTopDown(Output& out, const Node* root, const Highlight* highlight = nullptr,
                 LineStyle lines = LineStyle::ascii, TerminalWidth* terminal = nullptr);

// The drawing that needs no memory at all, so that it works after memory
// ran out: the same marks, but every value has columns of its own, given out
// in in-order, one space apart, so a node's left subtree lies left of it and
// its right subtree right of it. Each line is one walk of walk.h over the
// tree, so its time is the number of nodes times the number of lines.
// It is the in-order placement too (layout.h).
void drawTopDownInColumns(Output& out, const Node* root, const Highlight* highlight = nullptr,
                          LineStyle lines = LineStyle::ascii, TerminalWidth* terminal = nullptr);

}  // namespace trees

#endif

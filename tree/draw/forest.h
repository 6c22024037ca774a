#ifndef TREE_FOREST_H
#define TREE_FOREST_H

#include "node.h"
#include "output.h"
#include "picture.h"

namespace trees {

// The tree as a `forest` environment of LaTeX: each node a circle with its
// value, a lone child kept on its side by an empty phantom sibling, the
// marks filled. The caption, when there is one, is a comment before it,
// with the whole text, and a paragraph of text under it.
// With the in-order placement, each node is moved, after forest's own
// layout, to a column of its own in in-order.
// A tree too large for pdflatex to draw in good time is a node that says so.
// Fitted, the environment is scaled to that width, its text with it.
void writeForest(Output& out, const Node* root, const Picture& picture);

}  // namespace trees

#endif

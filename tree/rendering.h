#ifndef TREE_RENDERING_H
#define TREE_RENDERING_H

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"
#include "walk.h"

// Writes the tree at `root`, which may be null, in `layout`: sideways.h and
// top_down.h tell what each looks like; `links` is what the tree's `parent`
// links hold (walk.h). Needs no memory, so it never fails for want of it.
// With `highlight`, values are coloured as it says (not in a graph of DOT).
template <Links links>
void render(Output& out, Node* root, Layout layout, const Highlight* highlight = nullptr) noexcept;

#endif

#ifndef TREE_RENDERING_H
#define TREE_RENDERING_H

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"

namespace trees {

// Writes the tree at `root`, which may be null, in `layout`: sideways.h,
// top_down.h and dot.h tell what each looks like. The one header through
// which a container draws itself. Never fails for want of memory: a drawing
// that needs some falls back to one that needs none. With `highlight`,
// values are coloured as it says (not in a graph of DOT).
void render(Output& out, const Node* root, Layout layout,
            const Highlight* highlight = nullptr) noexcept;

}  // namespace trees

#endif

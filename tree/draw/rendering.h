#ifndef TREE_RENDERING_H
#define TREE_RENDERING_H

#include <string_view>

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"

namespace trees {

// Writes the tree at `root`, which may be null, in `format`: sideways.h,
// top_down.h, dot.h, svg.h and forest.h tell what each looks like (a page's steps take
// their pictures as SVG). The one header through which a container draws
// itself. Never fails for want of memory: a drawing that needs some falls
// back to one that needs none. With `highlight`, what a step names is
// coloured as it says; a picture is captioned with `caption`. `look` says
// where the nodes go along a level, and with which characters the text
// drawings draw their lines.
void render(Output& out, const Node* root, Format format, const Highlight* highlight = nullptr,
            std::string_view caption = {}, const Look& look = {}) noexcept;

}  // namespace trees

#endif

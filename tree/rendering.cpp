/*
 * Picks the drawing for a layout; whatever is neither top-down nor DOT is printed sideways.
 */
#include "rendering.h"

#include "dot.h"
#include "sideways.h"
#include "top_down.h"

template <Links links>
void render(Output& out, Node* root, Layout layout, const Highlight* highlight) noexcept {
    if (layout == Layout::topDown) {
        drawTopDown<links>(out, root, highlight);
    } else if (layout == Layout::dot) {
        writeDot<links>(out, root);
    } else {
        printTree<links>(out, root, highlight);
    }
}

// The body is visible only here, so callers elsewhere link against these two instantiations.
template void render<Links::kept>(Output&, Node*, Layout, const Highlight*) noexcept;
template void render<Links::unset>(Output&, Node*, Layout, const Highlight*) noexcept;

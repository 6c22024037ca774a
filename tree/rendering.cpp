#include "rendering.h"

#include "dot.h"
#include "sideways.h"
#include "top_down.h"

template <Links links>
void render(Output& out, Node* root, Layout layout) noexcept {
    if (layout == Layout::topDown) {
        drawTopDown<links>(out, root);
    } else if (layout == Layout::dot) {
        writeDot<links>(out, root);
    } else {
        printTree<links>(out, root);
    }
}

template void render<Links::kept>(Output&, Node*, Layout) noexcept;
template void render<Links::unset>(Output&, Node*, Layout) noexcept;

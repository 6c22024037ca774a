#include "rendering.h"

#include "dot.h"
#include "sideways.h"
#include "top_down.h"

namespace trees {

void render(Output& out, const Node* root, Layout layout, const Highlight* highlight) noexcept {
    if (layout == Layout::topDown) {
        drawTopDown(out, root, highlight);
    } else if (layout == Layout::dot) {
        writeDot(out, root);
    } else {
        printTree(out, root, highlight);
    }
}

}  // namespace trees

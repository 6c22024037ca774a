#include "rendering.h"

#include "sideways.h"
#include "top_down.h"

void render(Output& out, Node* root, Layout layout) noexcept {
    if (layout == Layout::topDown) {
        drawTopDown(out, root);
    } else {
        printTree(out, root);
    }
}

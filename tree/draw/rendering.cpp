#include "rendering.h"

#include "picture.h"
#include "sideways.h"
#include "top_down.h"

namespace trees {

void render(Output& out, const Node* root, Layout layout, const Highlight* highlight,
            std::string_view caption, const Look& look) noexcept {
    const Picture picture{highlight, caption, look.placement, look.fit};
    switch (layout) {
        case Layout::sideways:
            printTree(out, root, highlight, look.lines);
            break;
        case Layout::topDown:
            if (look.placement == Placement::inOrder) {
                drawTopDownInColumns(out, root, highlight, look.lines);
            } else {
                drawTopDown(out, root, highlight, look.lines);
            }
            break;
        case Layout::dot:
            writeDot(out, root, picture);
            break;
        case Layout::svg:
        case Layout::html:
            writeSvg(out, root, picture, layout == Layout::svg);
            break;
        case Layout::forest:
            writeForest(out, root, picture);
            break;
    }
}

}  // namespace trees

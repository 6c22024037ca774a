/*
 * Hands one tree to the writer of the chosen format, passing on only the parts of the look which
 * that writer takes.
 */
#include "rendering.h"

#include "dot.h"
#include "forest.h"
#include "sideways.h"
#include "svg.h"
#include "top_down.h"

namespace trees {

void render(Output& out, const Node* root, Format format, const Highlight* highlight,
            std::string_view caption, const Look& look) noexcept {
    // Only the picture writers get this: the text drawings take neither the caption nor the width
    // to fit.
    const Picture picture{highlight, caption, look.placement, look.fit};
    switch (format) {
        case Format::sideways:
            printTree(out, root, highlight, look.lines);
            break;
        case Format::topDown:
            if (look.placement == Placement::inOrder) {
                drawTopDownInColumns(out, root, highlight, look.lines, look.terminal);
            } else {
                drawTopDown(out, root, highlight, look.lines, look.terminal);
            }
            break;
        case Format::dot:
            writeDot(out, root, picture);
            break;
        case Format::svg:
        // A page's step goes through the same writer as an SVG; the last argument, true for svg
        // alone, tells them apart.
        case Format::page:
            writeSvg(out, root, picture, format == Format::svg);
            break;
        case Format::forest:
            writeForest(out, root, picture);
            break;
    }
}

}  // namespace trees

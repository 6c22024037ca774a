#include "sideways.h"

#include <cstddef>
#include <cstdint>

template <Links links>
void printSubtree(Output& out, Node* node, std::string_view label, int indent,
                  const Highlight* highlight) {
    // Right subtree above, left below: a reverse in-order walk.
    walkInOrder<Order::rightFirst, links>(node, [&](const Node* at, std::int64_t depth, Side side) {
        if (out.failed()) {
            return;  // the walk goes on, to give the links back
        }
        // Wide, so that two units per level never overflow.
        const std::int64_t units = indent + 2 * depth;
        if (units > 0) {
            out.writeSpaces(4 * static_cast<std::size_t>(units));
        }
        out.write(side == Side::top ? label : side == Side::left ? "LEFT" : "RIGHT");
        out.write(": ");
        writeValue(out, highlight, node, at, depth);
        out.endLine();
    });
}

template <Links links>
void printTree(Output& out, Node* root, const Highlight* highlight) {
    out.write("The tree is rotated side-ways to the left:");
    out.endLine();
    printSubtree<links>(out, root, "ROOT", 0, highlight);
}

template void printSubtree<Links::kept>(Output&, Node*, std::string_view, int, const Highlight*);
template void printSubtree<Links::unset>(Output&, Node*, std::string_view, int, const Highlight*);
template void printTree<Links::kept>(Output&, Node*, const Highlight*);
template void printTree<Links::unset>(Output&, Node*, const Highlight*);

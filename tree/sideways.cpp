#include "sideways.h"

#include <cstddef>
#include <cstdint>

template <Links links>
void printSubtree(Output& out, Node* node, std::string_view label, int indent,
                  const Highlight* highlight) {
    // By side: left, right, top.
    const std::string_view names[] = {"LEFT", "RIGHT", label};
    static_assert(static_cast<int>(Side::left) == 0 && static_cast<int>(Side::right) == 1 &&
                  static_cast<int>(Side::top) == 2);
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
        out.write(names[static_cast<int>(side)]);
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

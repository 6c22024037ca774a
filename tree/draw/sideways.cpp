#include "sideways.h"

#include <cstddef>
#include <cstdint>

namespace trees {

void printSubtree(Output& out, const Node* node, std::string_view label, int indent,
                  const Highlight* highlight) {
    // By side: left, right, top.
    const std::string_view names[] = {"LEFT", "RIGHT", label};
    static_assert(static_cast<int>(Side::left) == 0 && static_cast<int>(Side::right) == 1 &&
                  static_cast<int>(Side::top) == 2);
    // Right subtree above, left below: a reverse in-order walk.
    walkInOrder<Order::rightFirst>(node, [&](const Node* at, std::int64_t depth, Side side) {
        if (out.failed()) {
            return;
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

void printTree(Output& out, const Node* root, const Highlight* highlight) {
    out.write("The tree is rotated side-ways to the left:");
    out.endLine();
    printSubtree(out, root, "ROOT", 0, highlight);
}

}  // namespace trees

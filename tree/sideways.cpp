#include "sideways.h"

#include <cstddef>
#include <cstdint>

#include "walk.h"

void printSubtree(Output& out, Node* node, std::string_view label, int indent) {
    // Right subtree above, left below: a reverse in-order walk.
    walkInOrder<Order::rightFirst>(node, [&](const Node* at, std::int64_t depth, Hang hang) {
        if (out.failed()) {
            return;  // the walk goes on, to give the links back
        }
        // Wide, so that two units per level never overflow.
        const std::int64_t units = indent + 2 * depth;
        if (units > 0) {
            out.writeSpaces(4 * static_cast<std::size_t>(units));
        }
        out.write(hang == Hang::top ? label : hang == Hang::left ? "LEFT" : "RIGHT");
        out.write(": ");
        out.writeNumber(at->value);
        out.endLine();
    });
}

void printTree(Output& out, Node* root) {
    out.write("The tree is rotated side-ways to the left:");
    out.endLine();
    printSubtree(out, root, "ROOT", 0);
}

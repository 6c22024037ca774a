#include "highlight.h"

namespace trees {

const char* Highlight::colourOf(const Node* root, const Node* node, std::int64_t depth) const {
    if (node == rest || (restAtRoot && node == root)) {
        return "\x1b[1;32m";
    }
    if (node == swapped[0] || node == swapped[1]) {
        return "\x1b[1;33m";
    }
    if (depth < pathLength && toward != nullptr) {
        // Searching from the root: is this where the path is at its depth?
        const Node* at = root;
        for (std::int64_t step = 0; step < depth && at != nullptr; ++step) {
            at = toward(*at, pathValue);
        }
        if (at == node) {
            return "\x1b[36m";
        }
    }
    return nullptr;
}

void writeColouredValue(Output& out, const Highlight& highlight, const Node* root, const Node* node,
                        std::int64_t depth) {
    const char* const colour = highlight.colourOf(root, node, depth);
    if (colour != nullptr) {
        out.write(colour);
    }
    out.writeNumber(node->value);
    if (colour != nullptr) {
        out.write("\x1b[0m");
    }
}

}  // namespace trees

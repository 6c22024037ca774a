#include "highlight.h"

namespace trees {

Mark Highlight::markOf(const Node* root, const Node* node, std::int64_t depth) const {
    if (node == rest || (restAtRoot && node == root)) {
        return Mark::rest;
    }
    if (node == swapped[0] || node == swapped[1]) {
        return Mark::swapped;
    }
    if (depth < pathLength && toward != nullptr) {
        // Searching from the root: is this where the path is at its depth?
        const Node* at = root;
        for (std::int64_t step = 0; step < depth && at != nullptr; ++step) {
            at = toward(*at, pathValue);
        }
        if (at == node) {
            return Mark::path;
        }
    }
    return Mark::none;
}

const char* fillOf(Mark mark) {
    constexpr const char* fills[] = {"#ffffff", "#9be79b", "#ffe066", "#9de3ef"};
    return fills[static_cast<int>(mark)];
}

void writeMarkedNumber(Output& out, std::int32_t value, Mark mark) {
    constexpr const char* colours[] = {nullptr, "\x1b[1;32m", "\x1b[1;33m", "\x1b[36m"};
    const char* const colour = colours[static_cast<int>(mark)];
    if (colour != nullptr) {
        out.write(colour);
    }
    out.writeNumber(value);
    if (colour != nullptr) {
        out.write("\x1b[0m");
    }
}

void writeColouredValue(Output& out, const Highlight& highlight, const Node* root, const Node* node,
                        std::int64_t depth) {
    writeMarkedNumber(out, node->value, highlight.markOf(root, node, depth));
}

}  // namespace trees

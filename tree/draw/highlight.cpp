/*
 * Chooses the mark that a drawing gives a node, and how that mark looks. Highlight::markOf finds
 * the mark, styleOf gives its row of one constant table, and writeMarkedNumber colours a number's
 * digits with that row.
 */
#include "highlight.h"

namespace trees {

Mark Highlight::markOf(const Node* root, const Node* node, std::int64_t depth) const {
    // The first match wins, so a node that was swapped into its resting place is marked as rest.
    if (node == rest || (restAtRoot && node == root)) {
        return Mark::rest;
    }
    if (node == swapped[0] || node == swapped[1]) {
        return Mark::swapped;
    }
    // With a pathLength of 3, depths 0 to 2 can match.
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

const MarkStyle& styleOf(Mark mark) {
    static constexpr MarkStyle styles[] = {
        {"", "", "#ffffff", "", "#ffffff", "", "none", ""},
        {"rest", "\x1b[1;32m", "#9be79b", "green!35", "#5ec96b", "stroke-width: 4px;",
         "3px solid #000", "border-width: 4px; width: 0.8em; height: 0.8em;"},
        {"swapped", "\x1b[1;33m", "#ffe066", "yellow!60", "#ffd23f",
         "stroke-width: 2.5px; stroke-dasharray: 5 3;", "2px dashed #000", "border-style: dashed;"},
        {"path", "\x1b[36m", "#9de3ef", "cyan!30", "#a3b8ff",
         "stroke-width: 2.5px; stroke-dasharray: 1 3; stroke-linecap: round;", "2px dotted #000",
         "border-style: dotted;"},
    };
    // The rows stand in the enumerators' order, from none at 0 to path at 3.
    return styles[static_cast<int>(mark)];
}

void writeMarkedNumber(Output& out, std::int32_t value, Mark mark) {
    const std::string_view colour = styleOf(mark).ansi;
    if (colour.empty()) {
        out.writeNumber(value);
        return;
    }
    out.write(colour);
    out.writeNumber(value);
    out.write("\x1b[0m");
}

}  // namespace trees

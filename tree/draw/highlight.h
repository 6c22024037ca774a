#ifndef TREE_HIGHLIGHT_H
#define TREE_HIGHLIGHT_H

#include <cstdint>
#include <string_view>

#include "node.h"
#include "output.h"

namespace trees {

// What a step names, which its drawing marks: the value just placed, where
// it came to rest (green); the pair that swapped (yellow); and the nodes a
// search passed (cyan).
enum class Mark { none, rest, swapped, path };

// What a drawing marks, with --steps: the text drawings colour the digits
// alone, so that the text without its escape sequences is the drawing
// without colour; the pictures fill the node.
struct Highlight {
    const Node* rest = nullptr;  // the value placed, where it now stands
    bool restAtRoot = false;     // ... which is the root
    const Node* swapped[2] = {nullptr, nullptr};
    // The search path of `pathValue` from the root, at most `pathLength`
    // nodes long (0 for none): a node is on it when a search from the root
    // reaches it, going at each node to the child that `toward` names, the
    // tree's own rule.
    std::int32_t pathValue = 0;
    std::int64_t pathLength = 0;
    const Node* (*toward)(const Node& at, std::int32_t value) = nullptr;

    // The mark of `node`, at `depth` below `root`.
    Mark markOf(const Node* root, const Node* node, std::int64_t depth) const;
};

// The mark of `node`, at `depth` below `root`, under `highlight`, which may
// be null for none: the one lookup that every drawing makes.
inline Mark markOf(const Highlight* highlight, const Node* root, const Node* node,
                   std::int64_t depth) {
    return highlight != nullptr ? highlight->markOf(root, node, depth) : Mark::none;
}

// How every output shows a mark, in one table: the class of a page's
// element, the terminal's colour, and the fill of a picture and of LaTeX,
// each light enough for the value to be read on it. Empty for none, but a
// picture's fill, which is white.
struct MarkStyle {
    std::string_view name;   // the page's class
    std::string_view ansi;   // the escape sequence that begins the colour
    std::string_view hex;    // as #rrggbb
    std::string_view latex;  // as xcolor mixes it
    // On a page, over the picture's fill: a colour that colour-blind eyes
    // tell apart from the others' (the page's tests measure it), and a
    // second cue besides the hue, the same in the tree, the array and the
    // key: a ring's weight, dashes or dots.
    std::string_view pageFill;   // as #rrggbb
    std::string_view circleCue;  // CSS of a node's circle
    std::string_view cellCue;    // CSS outline of an array cell
    std::string_view keyCue;     // CSS of the key's swatch
};

const MarkStyle& styleOf(Mark mark);

// The marks that show, in order, for a table written from them.
constexpr Mark shownMarks[] = {Mark::rest, Mark::swapped, Mark::path};

// Writes `value` in the terminal's colour of `mark`, and with none for none.
void writeMarkedNumber(Output& out, std::int32_t value, Mark mark);

// Writes the value of `node`, coloured as `highlight` says (no colour for a
// null highlight, which costs the drawings without colour nothing more).
inline void writeValue(Output& out, const Highlight* highlight, const Node* root, const Node* node,
                       std::int64_t depth) {
    if (highlight == nullptr) {
        out.writeNumber(node->value);
    } else {
        writeMarkedNumber(out, node->value, highlight->markOf(root, node, depth));
    }
}

}  // namespace trees

#endif

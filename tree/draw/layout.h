#ifndef TREE_LAYOUT_H
#define TREE_LAYOUT_H

#include <string_view>

#include "terminal_width.h"

namespace trees {

// The format of a run's output: the tree drawn as text, or a document in a
// language of its own, Graphviz's DOT, SVG, LaTeX's forest, or a page of
// HTML, whose pictures draw the tree.
enum class Format { sideways, topDown, dot, svg, forest, page };

// Where the top-down drawing and the pictures put each node along a level.
// `tidy`: Reingold and Tilford's tidy layout, subtrees as close as they
// allow, a parent centred over its children (tidy.h). `inOrder`: every
// node a column of its own, in in-order, so that the drawing read left to
// right is the in-order, a search tree's sorted order: wider, but the order
// a class reads first from a search tree's picture. The sideways drawing
// is in in-order already, a line a node.
enum class Placement { tidy, inOrder };

// The characters of the text drawings' lines: ASCII's `/ \ _`, or
// Unicode's box drawing, which a terminal in a UTF-8 locale shows.
enum class LineStyle { ascii, unicode };

// How a tree is drawn, beside its format.
struct Look {
    Placement placement = Placement::tidy;
    LineStyle lines = LineStyle::ascii;
    // The width to scale a picture of forest or SVG to, a length in its
    // own units, as the command line checked it; empty for its own size.
    std::string_view fit;
    // What tells of a text drawing wider than the terminal; none for null.
    TerminalWidth* terminal = nullptr;
};

}  // namespace trees

#endif

#ifndef TREE_LAYOUT_H
#define TREE_LAYOUT_H

namespace trees {

// How a tree is drawn: as text, or as a picture in a language of its own,
// Graphviz's DOT, SVG, LaTeX's forest, or a page of HTML.
enum class Layout { sideways, topDown, dot, svg, forest, html };

// Whether the drawing is a picture, in whose language every other line of
// the output is kept as a comment.
constexpr bool isPicture(Layout layout) {
    return layout != Layout::sideways && layout != Layout::topDown;
}

}  // namespace trees

#endif

#ifndef TREE_PICTURE_H
#define TREE_PICTURE_H

#include <cstdint>
#include <string_view>

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "output.h"
#include "wrap.h"

namespace trees {

// The marks and the caption beside a picture: the nodes a step names,
// filled in their marks' colours (none for null), and a caption under it
// (none when empty); and where the nodes go and how wide it is drawn.
struct Picture {
    const Highlight* marks = nullptr;
    std::string_view caption;
    Placement placement = Placement::tidy;
    std::string_view fit;  // the width to scale it to, or empty
};

// Where the pictures put things, in points, y downwards: every node a
// circle of one size, wide enough for the widest value of the tree, on the
// columns of the tidy layout (tidy.h) with each value that many columns
// wide, each parent at its children's exact middle, which may fall between
// two columns. A column is `unit` points, so that two neighbours, which stand at
// least a value and a column apart, leave `gap` between their circles.
struct Geometry {
    static constexpr double margin = 8;
    static constexpr double gap = 12;
    static constexpr double fontSize = 14;
    static constexpr double lineHeight = 18;  // of the caption
    static constexpr double charWidth = 7.5;  // of its text, about

    // For a tree whose widest value has `widest` digits.
    explicit Geometry(std::uint32_t widest);

    std::uint32_t digits = 1;  // of the widest value, as the layout takes it
    double diameter = 30;
    double unit = 21;      // points a column
    double levelGap = 70;  // from one level's centres to the next's

    double x(double column) const { return margin + diameter / 2 + unit * column; }
    double y(std::uint64_t depth) const {
        return margin + diameter / 2 + levelGap * static_cast<double>(depth);
    }
    // Of a tree whose last value starts at `lastColumn`, and `levels` deep.
    double width(double lastColumn) const { return x(lastColumn) + diameter / 2 + margin; }
    double height(std::uint64_t levels) const {
        return levels == 0 ? margin : y(levels - 1) + diameter / 2 + margin;
    }
    // The characters of a caption's line under a picture `width` wide.
    static std::uint64_t captionColumns(double width);
    // How wide `line` of a caption is drawn, in points, in DejaVu Sans at
    // `fontSize`: no narrower than it, a character past ASCII taken as
    // wide as the font's widest, an em.
    static double textWidth(std::string_view line);
};

// Ends a line of a picture, but the last, with no write of its own: no
// reader takes a picture before its end, so its lines go out a buffer at a
// time, and its last line's `endLine` sends the rest, before the run reads
// on. A picture of 10^6 nodes is three million lines.
inline void endPictureLine(Output& out) {
    out.write('\n');
}

// Calls `line(text)` for each line of `caption` broken at its spaces into
// lines of at most `columns` characters where its words allow.
// No line is empty: spaces before a line's first word are dropped.
template <typename Line>
void forEachCaptionLine(std::string_view caption, std::uint64_t columns, Line&& line) {
    forEachWrappedLine(caption, columns, {0, true}, line);
}

// How text from outside, a caption, is written into a picture's language.
enum class Escape { dot, xml, tex, texText };

// Writes `text` so that it stands as plain text in a quoted string of DOT,
// in XML's character data or an attribute, in a comment of TeX, or as
// LaTeX's text: what the language gives a meaning escaped, control
// characters (C1 too) as spaces, and bytes that are not UTF-8, and code
// points that are no character (U+FFFE, U+FDD0 ...), as '?', so that no
// text can break the document. As LaTeX's text, a character past ASCII is
// '?' too, since pdflatex has a glyph for few of them and stops at the
// others; the comment keeps it.
void writeEscaped(Output& out, std::string_view text, Escape escape);

// The inside of a quoted string of DOT, of any length: Graphviz reads no
// quoted string of 16,384 bytes or more, so a long one is written as
// several, joined by DOT's `+`. The quotes around it are the caller's.
class DotString {
public:
    explicit DotString(Output& out) : out_(out) {}

    // Writes `piece`, which must not be broken, as it is.
    void write(std::string_view piece);
    // Writes `text` escaped, as writeEscaped does.
    void writeEscaped(std::string_view text);

    // The most bytes of one of the strings, well under the limit.
    static constexpr std::size_t most = 8192;

private:
    Output& out_;
    std::size_t used_ = 0;
};

}  // namespace trees

#endif

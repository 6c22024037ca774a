#ifndef TREE_WRAP_H
#define TREE_WRAP_H

#include <cstddef>
#include <string_view>

namespace trees {

// How a text is broken into lines, beside their width.
struct WrapRules {
    // The column where each line after the first begins, past its
    // indentation: a line breaks only once it holds more than that.
    std::size_t indent = 0;
    // Whether the spaces a line would begin with are dropped (a caption's
    // line, set apart under a picture) or kept as the text has them (a
    // step's line, whose every space is the text's own).
    bool dropsLeadingSpaces = false;
};

// Calls `line(piece)` for each line of `text` broken at its spaces into
// lines of at most `columns` where its words allow, each piece the text of
// its line with no line break, in order. A word is what stands between two
// spaces, so a run of spaces holds empty words; a line breaks at the space
// before a word that would take it past `columns`, and a word wider than
// that stands on a line of its own. Needs no memory.
template <typename Line>
void forEachWrappedLine(std::string_view text, std::size_t columns, WrapRules rules, Line&& line) {
    std::size_t start = 0;   // of the line, in `text`
    std::size_t column = 0;  // how wide the line is so far, its indentation counted
    bool empty = true;       // no word of it placed yet
    for (std::size_t at = 0;;) {
        if (empty && rules.dropsLeadingSpaces) {
            at = text.find_first_not_of(' ', at);
            if (at == std::string_view::npos) {
                return;
            }
            start = at;
        }
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        const std::size_t word = end - at;
        if (column > rules.indent && column + 1 + word > columns) {
            line(text.substr(start, at - 1 - start));
            start = at;
            column = rules.indent;
            empty = true;
            continue;
        }
        column += (empty ? 0 : 1) + word;
        empty = false;
        if (space == std::string_view::npos) {
            line(text.substr(start));
            return;
        }
        at = end + 1;
    }
}

}  // namespace trees

#endif

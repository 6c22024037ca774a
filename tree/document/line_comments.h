#ifndef TREE_LINE_COMMENTS_H
#define TREE_LINE_COMMENTS_H

#include <string_view>

#include "line_filter.h"
#include "output.h"

namespace trees {

// Each line of text a comment that begins with `prefix`, "// " in DOT or
// "% " in TeX, and says what it says. An empty line stays empty, which
// every language takes.
class LineComments : public LineFilter {
public:
    LineComments(Output& to, std::string_view prefix) : LineFilter(to), prefix_(prefix) {}

protected:
    void passPiece(Output& to, std::string_view piece, bool ends) override;
    void closeLine(Output& to) override;

private:
    std::string_view prefix_;
    bool midLine_ = false;  // a comment's line was begun and not ended
};

// Each line of text an XML comment, <!-- ... -->, with a space between two
// dashes, since "--" may not stand in one. An empty line stays empty.
class XmlComments : public LineFilter {
public:
    explicit XmlComments(Output& to) : LineFilter(to) {}

protected:
    void passPiece(Output& to, std::string_view piece, bool ends) override;
    void closeLine(Output& to) override;

private:
    bool midLine_ = false;
    char last_ = '\0';  // the character passed last on the line
};

}  // namespace trees

#endif

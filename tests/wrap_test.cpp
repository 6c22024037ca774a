#include "wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trees;

namespace {

// The one word-wrapper, under the rules of a step's line (indented after
// its first, every space kept) and of a caption (no indentation, no line
// begun with spaces).
TEST(Wrap, BreaksAtSpacesAsItsRulesSay) {
    const WrapRules step{2, false};
    const WrapRules caption{0, true};
    struct Case {
        const char* text;
        std::size_t columns;
        WrapRules rules;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Insert 5: 5 goes in", 10, step, {"Insert 5:", "5 goes", "in"}},
        {"Insert 5: 5 goes in", 80, step, {"Insert 5: 5 goes in"}},
        // A word wider than the line stands alone.
        {"abcdefghijkl mn", 5, step, {"abcdefghijkl", "mn"}},
        // A line no wider than the indentation gains nothing by a break.
        {"ab cdefgh ij", 4, step, {"ab cdefgh", "ij"}},
        {"  a  b", 80, step, {"  a  b"}},
        {"", 80, step, {""}},
        {"one two three", 7, caption, {"one two", "three"}},
        {"  Hello  world ", 80, caption, {"Hello  world "}},
        {"one   two", 4, caption, {"one ", "two"}},
        {"one two", 0, caption, {"one", "two"}},
        {"    ", 80, caption, {}},
        {"", 80, caption, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        forEachWrappedLine(c.text, c.columns, c.rules,
                           [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.lines) << '"' << c.text << "\" in " << c.columns;
    }
}

}  // namespace

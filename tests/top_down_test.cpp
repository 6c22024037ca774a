#include "top_down.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bst.h"
#include "min_heap.h"
#include "model.h"
#include "rendering.h"
#include "string_output.h"
#include "tree_walks.h"

using namespace trees;

namespace {

template <typename Container>
std::string draw(const std::vector<std::int32_t>& values) {
    StringOutput out;
    printAfter<Container>(out, values, Format::topDown);
    return out.text();
}

TEST(DrawTopDown, SmallTrees) {
    struct Case {
        const char* name;
        std::string (*draw)(const std::vector<std::int32_t>&);
        std::vector<std::int32_t> values;
        std::string drawing;
    };
    const Case cases[] = {
        {"heap of 1 to 8",
         draw<MinHeap>,
         {1, 2, 3, 4, 5, 6, 7, 8},
         "      _1_\n"
         "     /   \\\n"
         "    2     3\n"
         "   / \\   / \\\n"
         "  4   5 6   7\n"
         " /\n"
         "8\n"},
        {"search tree of 5 3 8 1",
         draw<Bst>,
         {5, 3, 8, 1},
         "    5\n"
         "   / \\\n"
         "  3   8\n"
         " /\n"
         "1\n"},
        {"full search tree, with underscores",
         draw<Bst>,
         {50, 30, 70, 20, 40, 60, 80},
         "      _50__\n"
         "     /     \\\n"
         "   30       70\n"
         "  /  \\     /  \\\n"
         "20    40 60    80\n"},
        {"duplicate goes right", draw<Bst>, {2, 2}, "2\n \\\n  2\n"},
        {"negatives in a heap", draw<MinHeap>, {-4, 0, -4}, "  -4\n /  \\\n0    -4\n"},
        {"32-bit extremes",
         draw<Bst>,
         {0, 2147483647, -2147483647 - 1},
         "            0\n"
         "           / \\\n"
         "-2147483648   2147483647\n"},
        {"single node", draw<MinHeap>, {42}, "42\n"},
        {"empty heap", draw<MinHeap>, {}, "The tree is empty.\n"},
        {"empty search tree", draw<Bst>, {}, "The tree is empty.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.draw(c.values), c.drawing) << c.name;
    }
}

struct Drawn {
    std::size_t line;
    std::size_t column;
    std::size_t width;
};

// Reads the drawing back: where each value stands, checking on the way that
// nothing else is on the lines. Values come out line by line, left to right.
std::vector<Drawn> readBack(const std::vector<std::string>& lines,
                            std::vector<std::int32_t>& values) {
    std::vector<Drawn> drawn;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        EXPECT_FALSE(!text.empty() && text.back() == ' ') << "line " << line << " ends in a space";
        const bool branches = line % 2 == 1;
        for (std::size_t column = 0; column < text.size();) {
            const char c = text[column];
            if (branches) {
                EXPECT_NE(std::string(" /\\").find(c), std::string::npos) << "line " << line;
                ++column;
                continue;
            }
            if (c == ' ' || c == '_') {
                ++column;
                continue;
            }
            std::size_t end = column + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
                ++end;
            }
            values.push_back(std::stoi(text.substr(column, end - column)));
            drawn.push_back({line, column, end - column});
            column = end;
        }
    }
    return drawn;
}

// The width of the widest line.
std::size_t widthOf(const std::vector<std::string>& lines) {
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, line.size());
    }
    return widest;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "the last line has no newline";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Checks a drawing against the rules alone: levels by line, in order along
// each, values apart, children found by their marks and led to by
// underscores, each parent between its children. The tidy drawing must
// also centre each parent and be no wider than the drawing in columns; the
// drawing in columns must give every value columns of its own, in in-order.
template <typename Container, bool tidy>
void checkDrawing(const std::vector<std::int32_t>& input) {
    Container container;
    for (const std::int32_t value : input) {
        EXPECT_TRUE(container.insert(value));
    }
    StringOutput out;
    const Node* const root = container.rootNode();
    if (tidy) {
        render(out, container.rootNode(), Format::topDown);
    } else {
        drawTopDownInColumns(out, root);
    }
    if (input.empty()) {
        return;
    }
    const std::vector<std::string> lines = linesOf(out.text());
    // Each line goes out as soon as it ends; a line longer than the output's
    // buffer may take more than one write to get there.
    for (const std::string& write : out.writes()) {
        const std::size_t newline = write.find('\n');
        EXPECT_TRUE(newline == std::string::npos || newline == write.size() - 1)
            << "a line was held back";
    }

    // By line, the values are the level order.
    std::vector<std::int32_t> values;
    const std::vector<Drawn> drawn = readBack(lines, values);
    const std::vector<const Node*> nodes = levelOrderNodes(container.rootNode());
    std::vector<std::int32_t> levels(nodes.size());
    std::transform(nodes.begin(), nodes.end(), levels.begin(),
                   [](const Node* node) { return node->value; });
    ASSERT_EQ(values, levels);

    // Along a line, what belongs to one value (its underscores) and the
    // next are at least one space apart.
    for (std::size_t line = 0; line < lines.size(); line += 2) {
        std::size_t valuesSeen = 0;
        for (const Drawn& value : drawn) {
            valuesSeen += value.line == line ? 1 : 0;
        }
        std::size_t runs = 0;
        for (std::size_t column = 0; column < lines[line].size(); ++column) {
            runs += lines[line][column] != ' ' && (column == 0 || lines[line][column - 1] == ' ');
        }
        EXPECT_EQ(runs, valuesSeen) << "values too close on line " << line;
    }
    if (!tidy) {
        // By column, they are the in-order, and no two share a column.
        std::map<std::size_t, std::size_t> byColumn;  // column to index in `drawn`
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            byColumn[drawn[i].column] = i;
        }
        std::vector<std::int32_t> columns;
        std::size_t free = 0;
        for (const auto& [column, i] : byColumn) {
            EXPECT_GE(column, free) << "values overlap";
            free = column + drawn[i].width;
            columns.push_back(values[i]);
        }
        EXPECT_EQ(columns, inOrderValues(container.rootNode()));
    } else {
        StringOutput columns;
        drawTopDownInColumns(columns, root);
        EXPECT_LE(widthOf(lines), widthOf(linesOf(columns.text())));
    }

    // Each link is one mark below its parent's line, beside the child's
    // value, with underscores leading from the mark to the parent's value;
    // and there are no other marks.
    std::map<const Node*, Drawn> where;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        where[nodes[i]] = drawn[i];
    }
    std::size_t links = 0;
    for (const Node* node : nodes) {
        const Drawn& parent = where[node];
        for (const Node* child : {node->left, node->right}) {
            if (child == nullptr) {
                continue;
            }
            ++links;
            const Drawn& at = where[child];
            ASSERT_EQ(at.line, parent.line + 2);
            const bool left = child == node->left;
            const std::size_t mark = left ? at.column + at.width : at.column - 1;
            const std::string& branches = lines[parent.line + 1];
            ASSERT_LT(mark, branches.size());
            EXPECT_EQ(branches[mark], left ? '/' : '\\');
            const std::size_t from = left ? mark + 1 : parent.column + parent.width;
            const std::size_t to = left ? parent.column : mark;
            ASSERT_LE(from, to) << "a parent beyond its child";
            EXPECT_EQ(lines[parent.line].substr(from, to - from), std::string(to - from, '_'));
        }
        if (tidy && node->left != nullptr && node->right != nullptr) {
            // As many underscores on either side, or one more on the right.
            const Drawn& a = where[node->left];
            const Drawn& b = where[node->right];
            const std::size_t before = parent.column - (a.column + a.width + 1);
            const std::size_t after = b.column - 1 - (parent.column + parent.width);
            EXPECT_TRUE(after == before || after == before + 1)
                << node->value << " is not centred over its children";
        }
    }
    std::size_t marks = 0;
    for (std::size_t line = 1; line < lines.size(); line += 2) {
        marks += static_cast<std::size_t>(
            std::count_if(lines[line].begin(), lines[line].end(), [](char c) { return c != ' '; }));
    }
    EXPECT_EQ(marks, links);
}

TEST(DrawTopDown, TidyDrawingKeepsEveryRule) {
    checkGeneratedInputs(checkDrawing<MinHeap, true>);
    checkGeneratedInputs(checkDrawing<Bst, true>);
}

// Trees of more nodes than the first room of the queue that the layout's
// walk keeps of the nodes it is yet to read: a search tree, whose levels
// are narrower than half of it, so that it slides along the levels, and a
// heap, whose last level is wider, so that it grows.
TEST(DrawTopDown, TidyDrawingOfTreesPastTheFirstRoomOfTheWalksQueue) {
    std::vector<std::int32_t> values;
    std::uint32_t value = 7;
    for (int i = 0; i < 40'000; ++i) {
        value = value * 1664525u + 1013904223u;
        values.push_back(static_cast<std::int32_t>(value >> 8));
    }
    checkDrawing<Bst, true>(values);
    checkDrawing<MinHeap, true>(values);
}

TEST(DrawTopDown, DrawingInColumnsReadsBackAsLevelOrderByLineAndInOrderByColumn) {
    checkGeneratedInputs(checkDrawing<MinHeap, false>);
    checkGeneratedInputs(checkDrawing<Bst, false>);
}

// A complete heap of two-digit values, as a class would draw it: 31 fit an
// 80-column terminal, 63 fit 143 columns.
TEST(DrawTopDown, CompleteHeapsOfTwoDigitValuesAreNarrow) {
    for (const auto& [count, widest] : {std::pair{31, 71u}, std::pair{63, 143u}}) {
        std::vector<std::int32_t> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            values.push_back(10 + i);
        }
        EXPECT_EQ(widthOf(linesOf(draw<MinHeap>(values))), widest) << count;
    }
}

}  // namespace

namespace {

// The widest line of a drawing.
std::size_t widthOfDrawing(const std::string& text) {
    std::size_t widest = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        widest = std::max(widest, end - start);
        start = end + 1;
    }
    return widest;
}

// Both layouts tell of a drawing wider than the terminal, and not of one
// exactly as wide.
TEST(DrawTopDown, TellsOfADrawingWiderThanTheTerminalOnly) {
    Bst tree;
    for (const std::int32_t value : {50, 30, 70, 20, 40, 60, 80, 35}) {
        ASSERT_TRUE(tree.insert(value));
    }
    for (const bool tidy : {true, false}) {
        StringOutput drawn;
        (tidy ? drawTopDown : drawTopDownInColumns)(drawn, tree.rootNode(), nullptr,
                                                    LineStyle::ascii, nullptr);
        const std::size_t width = widthOfDrawing(drawn.text());
        for (const std::size_t columns : {width, width - 1}) {
            SCOPED_TRACE(std::string(tidy ? "tidy, " : "in columns, ") + std::to_string(columns) +
                         " columns for " + std::to_string(width));
            int master = -1;
            int slave = -1;
            winsize size{24, static_cast<unsigned short>(columns), 0, 0};
            ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
            {
                Output out(slave);
                StringOutput notes;
                TerminalWidth terminal(notes, "prog");
                (tidy ? drawTopDown : drawTopDownInColumns)(out, tree.rootNode(), nullptr,
                                                            LineStyle::ascii, &terminal);
                EXPECT_EQ(notes.text().empty(), columns == width) << notes.text();
            }
            ::close(slave);
            ::close(master);
        }
    }
}

}  // namespace

namespace {

// The drawing in columns, exactly: every value in columns of its own in
// in-order, one space apart, and the underscores reaching just to the
// branches.
TEST(DrawTopDownInColumns, AWorkedExample) {
    Bst tree;
    for (const std::int32_t value : {50, 30, 70, 20, 40, 60, 80, 30}) {
        ASSERT_TRUE(tree.insert(value));
    }
    StringOutput out;
    drawTopDownInColumns(out, tree.rootNode());
    EXPECT_EQ(out.text(),
              "      ______50___\n"
              "     /           \\\n"
              "   30___          70\n"
              "  /     \\        /  \\\n"
              "20       40    60    80\n"
              "        /\n"
              "      30\n");
}

}  // namespace

#include "top_down.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "decimal.h"
#include "tidy.h"
#include "walk.h"

namespace trees {

namespace {

std::uint64_t width(std::int32_t value) {
    return decimal::width(value);
}

// A node as the drawing places it.
struct Placed {
    const Node* node;
    std::int64_t depth;
    Side side;
    std::uint64_t column;  // of its first character
    std::uint64_t width;   // of its value
};

// Walks the tree in in-order, which gives every value its columns: the
// running sum of the widths before it, one space apart. So a node's left
// subtree ends at least one column before it and its right subtree starts at
// least one column after its end.
//
// A line shows only the nodes of one level, which the walk meets left to
// right. All a node's line needs of its children: its left child is the last
// node one level down met before it, and its right child the first one met
// after it (what lies between is deeper still).
template <typename Visit>
void walkColumns(const Node* root, Visit&& visit) {
    std::uint64_t column = 0;
    walkInOrder<Order::leftFirst>(root, [&](const Node* node, std::int64_t depth, Side side) {
        const std::uint64_t digits = width(node->value);
        visit(Placed{node, depth, side, column, digits});
        column += digits + 1;
    });
}

// The line of one level's values, with the underscores that lead from each
// to the branch marks below it, told left to right each node of the level
// and, around it, its children one level down: a left child before its
// parent, a right child after. Both layouts write their lines with it. The
// root's line of a search tree of 50 30 70 20 40 60 80 30:
//
//       ______50___      30, at 3, is the last child told before 50:
//      /           \     `childEnd_` is 5. At 50, column 12: spaces up to
//    30___          70   6, past the `/` at 5, then underscores up to 12.
//                        Then `awaitingRightChild_`, until 70 at 18: from
//                        `written_` 14, underscores up to the `\` at 17.
//
// With box-drawing lines the branches are all on the line below, and the
// values' line has no underscores.
class LevelLine {
public:
    LevelLine(Output& out, const Highlight* highlight, const Node* root, std::int64_t level,
              LineStyle lines)
        : out_(out),
          highlight_(highlight),
          root_(root),
          level_(level),
          underscores_(lines == LineStyle::ascii) {}

    void child(std::uint64_t column, std::uint64_t width) {
        if (!underscores_) {
            return;
        }
        if (awaitingRightChild_) {
            // Right of its parent's value, which ended at `written_`.
            assert(column >= written_ + 1);
            out_.writeUnderscores(column - 1 - written_);
            written_ = column - 1;
            awaitingRightChild_ = false;
        }
        childEnd_ = column + width;
    }
    void node(const Node* node, std::uint64_t column) {
        if (node->left != nullptr && underscores_) {
            // Its left child was told last; what was written before lies
            // left of all of its subtree.
            assert(childEnd_ + 1 >= written_ && column >= childEnd_ + 1);
            out_.writeSpaces(childEnd_ + 1 - written_);
            out_.writeUnderscores(column - childEnd_ - 1);
        } else {
            assert(column >= written_);
            out_.writeSpaces(column - written_);
        }
        writeValue(out_, highlight_, root_, node, level_);
        written_ = column + width(node->value);
        awaitingRightChild_ = node->right != nullptr && underscores_;
    }
    void end() { out_.endLine(); }

private:
    Output& out_;
    const Highlight* highlight_;
    const Node* root_;
    std::int64_t level_;
    bool underscores_;
    std::uint64_t written_ = 0;        // the columns of the line so far
    std::uint64_t childEnd_ = 0;       // past the last child told
    bool awaitingRightChild_ = false;  // to lead the underscores to it
};

// The line of branches from one level down to the next, told the nodes of
// the lower level left to right: `/` just past the end of a left child, `\`
// just before the start of a right child.
class BranchLine {
public:
    explicit BranchLine(Output& out) : out_(out) {}

    void mark(bool left, std::uint64_t column, std::uint64_t width) {
        // A right child stands after its parent, so its column is never 0.
        const std::uint64_t at = left ? column + width : column - 1;
        assert(at >= written_);
        out_.writeSpaces(at - written_);
        out_.write(left ? '/' : '\\');
        written_ = at + 1;
    }
    void end() { out_.endLine(); }

private:
    Output& out_;
    std::uint64_t written_ = 0;
};

// The line of branches in box drawing, told the nodes of a level and their
// children left to right, each left child before its parent and each right
// child after: `┌` over the middle of a left child, `┐` over a right one's,
// joined by `─` through `┴` under the middle of their parent. An only child
// is joined to where the plain drawing puts its `/` or `\` (`┘` or `└`),
// beside its parent: the next subtree may reach in under the parent's
// value, as far as it does in the plain drawing. So every mark lies within
// what the plain line takes, and the marks stand in order. Columns are
// counted, not bytes: each mark is three bytes of UTF-8 and one column.
class BoxLine {
public:
    explicit BoxLine(Output& out) : out_(out) {}

    void child(bool left, std::uint64_t column, std::uint64_t width) {
        const std::uint64_t at = column + (width - 1) / 2;
        if (left) {
            spaces(at);
            out_.write("\u250c");  // ┌
            leftEnd_ = column + width;
        } else {
            if (loneRight_) {
                spaces(column - 1);
                out_.write("\u2514");  // └
                written_ = column;
                loneRight_ = false;
            }
            dashes(at);
            out_.write("\u2510");  // ┐
        }
        written_ = at + 1;
    }
    void parent(const Node* node, std::uint64_t column) {
        const bool left = node->left != nullptr;
        const bool right = node->right != nullptr;
        if (left && right) {
            const std::uint64_t at = column + (width(node->value) - 1) / 2;
            dashes(at);
            out_.write("\u2534");  // ┴
            written_ = at + 1;
        } else if (left) {
            dashes(leftEnd_);
            out_.write("\u2518");  // ┘
            written_ = leftEnd_ + 1;
        } else {
            loneRight_ = right;
        }
    }
    void end() { out_.endLine(); }

private:
    void spaces(std::uint64_t to) {
        assert(to >= written_);
        out_.writeSpaces(to - written_);
    }
    // `─` up to column `to`.
    void dashes(std::uint64_t to) {
        assert(to >= written_);
        for (; written_ < to; ++written_) {
            out_.write("\u2500");
        }
    }

    Output& out_;
    std::uint64_t written_ = 0;
    std::uint64_t leftEnd_ = 0;  // past the last left child told
    bool loneRight_ = false;     // a parent of a right child alone was told
};

// The line of level `level` in columns.
void writeLevel(Output& out, const Node* root, std::int64_t level, const Highlight* highlight,
                LineStyle lines) {
    LevelLine line(out, highlight, root, level, lines);
    walkColumns(root, [&](const Placed& at) {
        if (at.depth == level + 1) {
            line.child(at.column, at.width);
        } else if (at.depth == level) {
            line.node(at.node, at.column);
        }
    });
    line.end();
}

// The branches from level `level` down, in columns.
void writeBranches(Output& out, const Node* root, std::int64_t level, LineStyle lines) {
    if (lines == LineStyle::unicode) {
        BoxLine line(out);
        walkColumns(root, [&](const Placed& at) {
            if (at.depth == level + 1) {
                line.child(at.side == Side::left, at.column, at.width);
            } else if (at.depth == level) {
                line.parent(at.node, at.column);
            }
        });
        line.end();
        return;
    }
    BranchLine line(out);
    walkColumns(root, [&](const Placed& at) {
        if (at.depth == level + 1) {
            line.mark(at.side == Side::left, at.column, at.width);
        }
    });
    line.end();
}

// The tidy drawing, when its memory can be had; false, with nothing
// written, when it cannot.
bool drawTidy(Output& out, const Node* root, const Highlight* highlight, LineStyle lines,
              TerminalWidth* terminal) {
    const TidyLayout tidy(root);
    if (!tidy) {
        return false;
    }
    if (terminal != nullptr) {
        terminal->tooWide(out, tidy.width());
    }
    const std::uint32_t height = tidy.height();
    for (std::uint32_t level = 0; level < height && !out.failed(); ++level) {
        LevelLine line(out, highlight, root, level, lines);
        for (std::uint32_t k = tidy.levelBegin(level); k < tidy.levelBegin(level + 1); ++k) {
            const std::uint32_t at = tidy.inOrder(k);
            const Node* const node = tidy.node(at);
            if (node->left != nullptr) {
                line.child(tidy.column(tidy.left(at)), width(node->left->value));
            }
            line.node(node, tidy.column(at));
            if (node->right != nullptr) {
                line.child(tidy.column(TidyLayout::right(at)), width(node->right->value));
            }
        }
        line.end();
        if (level + 1 == height) {
            break;
        }
        if (lines == LineStyle::unicode) {
            BoxLine boxes(out);
            for (std::uint32_t k = tidy.levelBegin(level); k < tidy.levelBegin(level + 1); ++k) {
                const std::uint32_t at = tidy.inOrder(k);
                const Node* const node = tidy.node(at);
                auto column = [&tidy](std::uint32_t slot) {
                    return static_cast<std::uint64_t>(tidy.column(slot));
                };
                if (node->left != nullptr) {
                    boxes.child(true, column(tidy.left(at)), width(node->left->value));
                }
                boxes.parent(node, column(at));
                if (node->right != nullptr) {
                    boxes.child(false, column(TidyLayout::right(at)), width(node->right->value));
                }
            }
            boxes.end();
            continue;
        }
        BranchLine branches(out);
        for (std::uint32_t k = tidy.levelBegin(level + 1); k < tidy.levelBegin(level + 2); ++k) {
            const std::uint32_t at = tidy.inOrder(k);
            branches.mark(tidy.isLeft(at), tidy.column(at), width(tidy.node(at)->value));
        }
        branches.end();
    }
    return true;
}

}  // namespace

void drawTopDownInColumns(Output& out, const Node* root, const Highlight* highlight,
                          LineStyle lines, TerminalWidth* terminal) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    std::int64_t levels = 0;
    std::uint64_t width = 0;
    walkColumns(root, [&levels, &width](const Placed& at) {
        levels = at.depth + 1 > levels ? at.depth + 1 : levels;
        width = at.column + at.width;
    });
    if (terminal != nullptr) {
        terminal->tooWide(out, width);
    }
    // Once the output has failed, lines are not even walked.
    for (std::int64_t level = 0; level < levels && !out.failed(); ++level) {
        writeLevel(out, root, level, highlight, lines);
        if (level + 1 < levels) {
            writeBranches(out, root, level, lines);
        }
    }
}

void drawTopDown(Output& out, const Node* root, const Highlight* highlight, LineStyle lines,
                 TerminalWidth* terminal) {
    if (root == nullptr || !drawTidy(out, root, highlight, lines, terminal)) {
        drawTopDownInColumns(out, root, highlight, lines, terminal);
    }
}

}  // namespace trees

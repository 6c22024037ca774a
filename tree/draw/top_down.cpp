#include "top_down.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "decimal.h"
#include "scene.h"

namespace trees {

namespace {

std::uint64_t width(std::int32_t value) {
    return decimal::width(value);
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
    LevelLine(Output& out, LineStyle lines) : out_(out), underscores_(lines == LineStyle::ascii) {}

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
    void node(std::int32_t value, Mark mark, bool hasLeft, bool hasRight, std::uint64_t column) {
        if (hasLeft && underscores_) {
            // Its left child was told last; what was written before lies
            // left of all of its subtree.
            assert(childEnd_ + 1 >= written_ && column >= childEnd_ + 1);
            out_.writeSpaces(childEnd_ + 1 - written_);
            out_.writeUnderscores(column - childEnd_ - 1);
        } else {
            assert(column >= written_);
            out_.writeSpaces(column - written_);
        }
        writeMarkedNumber(out_, value, mark);
        written_ = column + width(value);
        awaitingRightChild_ = hasRight && underscores_;
    }
    void end() { out_.endLine(); }

private:
    Output& out_;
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
    void parent(std::int32_t value, bool left, bool right, std::uint64_t column) {
        if (left && right) {
            const std::uint64_t at = column + (width(value) - 1) / 2;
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

// The line of level `level` in columns, from one walk, which meets the
// level's nodes left to right. All a node's line needs of its children: its
// left child is the last node one level down met before it, and its right
// child the first one met after it (what lies between is deeper still).
void writeLevel(Output& out, const TextScene& scene, std::int64_t level, LineStyle lines) {
    LevelLine line(out, lines);
    scene.walkColumns([&](const Placed& at) {
        if (at.depth == level + 1) {
            line.child(at.column, at.width);
        } else if (at.depth == level) {
            const Node* const node = at.node;
            line.node(node->value, scene.markOf(node, level), node->left != nullptr,
                      node->right != nullptr, at.column);
        }
    });
    line.end();
}

// The branches from level `level` down, in columns.
void writeBranches(Output& out, const TextScene& scene, std::int64_t level, LineStyle lines) {
    if (lines == LineStyle::unicode) {
        BoxLine line(out);
        scene.walkColumns([&](const Placed& at) {
            if (at.depth == level + 1) {
                line.child(at.side == Side::left, at.column, at.width);
            } else if (at.depth == level) {
                line.parent(at.node->value, at.node->left != nullptr, at.node->right != nullptr,
                            at.column);
            }
        });
        line.end();
        return;
    }
    BranchLine line(out);
    scene.walkColumns([&](const Placed& at) {
        if (at.depth == level + 1) {
            line.mark(at.side == Side::left, at.column, at.width);
        }
    });
    line.end();
}

// Every value in columns of its own, each line a walk.
void drawInColumns(Output& out, const TextScene& scene, LineStyle lines, TerminalWidth* terminal) {
    std::uint64_t width = 0;
    scene.walkColumns([&width](const Placed& at) { width = at.column + at.width; });
    if (terminal != nullptr) {
        terminal->tooWide(out, width);
    }
    const auto levels = static_cast<std::int64_t>(scene.extent().levels);
    // Once the output has failed, lines are not even walked.
    for (std::int64_t level = 0; level < levels && !out.failed(); ++level) {
        writeLevel(out, scene, level, lines);
        if (level + 1 < levels) {
            writeBranches(out, scene, level, lines);
        }
    }
}

// The tidy drawing, from the scene's layout.
void drawTidy(Output& out, const TidyLayout& tidy, LineStyle lines, TerminalWidth* terminal) {
    if (terminal != nullptr) {
        terminal->tooWide(out, static_cast<std::uint64_t>(tidy.width()));
    }
    const std::uint32_t height = tidy.height();
    auto column = [&tidy](std::uint32_t at) { return static_cast<std::uint64_t>(tidy.column(at)); };
    for (std::uint32_t level = 0; level < height && !out.failed(); ++level) {
        LevelLine line(out, lines);
        // The children of this level's nodes are the next level's, in order.
        const std::uint32_t below = tidy.first(level + 1);
        std::uint32_t child = below;
        for (std::uint32_t at = tidy.first(level); at < below; ++at) {
            tidy.fetch(at);
            tidy.fetch(child);
            if (tidy.hasLeft(at)) {
                line.child(column(child), width(tidy.value(child)));
                ++child;
            }
            line.node(tidy.value(at), tidy.mark(at), tidy.hasLeft(at), tidy.hasRight(at),
                      column(at));
            if (tidy.hasRight(at)) {
                line.child(column(child), width(tidy.value(child)));
                ++child;
            }
        }
        line.end();
        if (level + 1 == height) {
            break;
        }
        if (lines == LineStyle::unicode) {
            BoxLine boxes(out);
            child = below;
            for (std::uint32_t at = tidy.first(level); at < below; ++at) {
                tidy.fetch(at);
                tidy.fetch(child);
                if (tidy.hasLeft(at)) {
                    boxes.child(true, column(child), width(tidy.value(child)));
                    ++child;
                }
                boxes.parent(tidy.value(at), tidy.hasLeft(at), tidy.hasRight(at), column(at));
                if (tidy.hasRight(at)) {
                    boxes.child(false, column(child), width(tidy.value(child)));
                    ++child;
                }
            }
            boxes.end();
            continue;
        }
        BranchLine branches(out);
        for (std::uint32_t at = below; at < tidy.first(level + 2); ++at) {
            tidy.fetch(at);
            branches.mark(tidy.isLeft(at), column(at), width(tidy.value(at)));
        }
        branches.end();
    }
}

// The drawing in `placement`, in columns when that is in-order or the
// layout's memory cannot be had.
void draw(Output& out, const Node* root, const Highlight* highlight, Placement placement,
          LineStyle lines, TerminalWidth* terminal) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    const TextScene scene(root, highlight, placement, false);
    if (scene.laidOut()) {
        drawTidy(out, scene.tidy(), lines, terminal);
    } else {
        drawInColumns(out, scene, lines, terminal);
    }
}

}  // namespace

void drawTopDownInColumns(Output& out, const Node* root, const Highlight* highlight,
                          LineStyle lines, TerminalWidth* terminal) {
    draw(out, root, highlight, Placement::inOrder, lines, terminal);
}

void drawTopDown(Output& out, const Node* root, const Highlight* highlight, LineStyle lines,
                 TerminalWidth* terminal) {
    draw(out, root, highlight, Placement::tidy, lines, terminal);
}

}  // namespace trees

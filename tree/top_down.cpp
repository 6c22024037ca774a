#include "top_down.h"

#include <cassert>
#include <cstdint>

namespace {

std::uint64_t width(std::int32_t value) {
    std::uint64_t digits = value < 0 ? 2 : 1;
    for (auto magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value; magnitude >= 10;
         magnitude /= 10) {
        ++digits;
    }
    return digits;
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
template <Links links, typename Visit>
void walkColumns(Node* root, Visit&& visit) {
    std::uint64_t column = 0;
    walkInOrder<Order::leftFirst, links>(root,
                                         [&](const Node* node, std::int64_t depth, Side side) {
                                             const std::uint64_t digits = width(node->value);
                                             visit(Placed{node, depth, side, column, digits});
                                             column += digits + 1;
                                         });
}

// The values of level `level`, with the underscores that lead from each to
// the branches below it. `written` counts the columns of the line so far.
// The root's line of a search tree of 50 30 70 20 40 60 80 30:
//
//       ______50___      30, at 3, is the last value one level down before
//      /           \     50: `childEnd` is 5. At 50, `column` 12: spaces up
//    30___          70   to 6, past the `/` at 5, then underscores up to 12.
//                        Then `awaitingRightChild`, until 70 at 18: from
//                        `written` 14, underscores up to the `\` at 17.
template <Links links>
void writeLevel(Output& out, Node* root, std::int64_t level) {
    std::uint64_t written = 0;
    std::uint64_t childEnd = 0;       // past the last value met one level down
    bool awaitingRightChild = false;  // to lead the underscores to it
    walkColumns<links>(root, [&](const Placed& at) {
        if (out.failed()) {
            return;  // the walk goes on, to give the links back
        }
        if (at.depth == level + 1) {
            if (awaitingRightChild) {
                // Right of its parent's value, which ended at `written`.
                assert(at.column >= written + 1);
                out.writeUnderscores(at.column - 1 - written);
                written = at.column - 1;
                awaitingRightChild = false;
            }
            childEnd = at.column + at.width;
        } else if (at.depth == level) {
            if (at.node->left != nullptr) {
                // The left child is the last value met one level down; what
                // was written before lies left of all of its subtree.
                assert(childEnd + 1 >= written && at.column >= childEnd + 1);
                out.writeSpaces(childEnd + 1 - written);
                out.writeUnderscores(at.column - childEnd - 1);
            } else {
                assert(at.column >= written);
                out.writeSpaces(at.column - written);
            }
            out.writeNumber(at.node->value);
            written = at.column + at.width;
            awaitingRightChild = at.node->right != nullptr;
        }
    });
    out.endLine();
}

// The branches from level `level` down: `/` just past the end of a left
// child, `\` just before the start of a right child.
template <Links links>
void writeBranches(Output& out, Node* root, std::int64_t level) {
    std::uint64_t written = 0;
    walkColumns<links>(root, [&](const Placed& at) {
        if (out.failed() || at.depth != level + 1) {
            return;
        }
        // A right child stands after its parent, so its column is never 0.
        const bool left = at.side == Side::left;
        const std::uint64_t mark = left ? at.column + at.width : at.column - 1;
        assert(mark >= written);
        out.writeSpaces(mark - written);
        out.write(left ? '/' : '\\');
        written = mark + 1;
    });
    out.endLine();
}

}  // namespace

template <Links links>
void drawTopDown(Output& out, Node* root) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    std::int64_t levels = 0;
    walkColumns<links>(root, [&levels](const Placed& at) {
        levels = at.depth + 1 > levels ? at.depth + 1 : levels;
    });
    // Once the output has failed, lines are not even walked.
    for (std::int64_t level = 0; level < levels && !out.failed(); ++level) {
        writeLevel<links>(out, root, level);
        if (level + 1 < levels) {
            writeBranches<links>(out, root, level);
        }
    }
}

template void drawTopDown<Links::kept>(Output&, Node*);
template void drawTopDown<Links::unset>(Output&, Node*);

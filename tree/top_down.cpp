#include "top_down.h"

#include <cstdint>

#include "walk.h"

namespace {

std::uint64_t width(std::int32_t value) {
    std::uint64_t digits = value < 0 ? 2 : 1;
    for (auto magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value; magnitude >= 10;
         magnitude /= 10) {
        ++digits;
    }
    return digits;
}

// Each line is one walk over the whole tree in in-order, which gives every
// value its columns: the running sum of the widths before it, one space
// apart. A line shows only the nodes of one level, left to right, which the
// walk meets in that order; and all a node's line needs of its children is
// the end of the last value met one level down before it (its left child)
// and the start of the first one met after it (its right child).

// The values of level `level`, with the underscores that lead from each to
// the branches below it.
void writeLevel(Output& out, Node* root, std::int64_t level) {
    std::uint64_t column = 0;         // of the value the walk is at
    std::uint64_t written = 0;        // columns of the line written so far
    std::uint64_t childEnd = 0;       // past the last value met one level down
    bool awaitingRightChild = false;  // to lead the underscores to it
    walkInOrder<Order::leftFirst>(root, [&](const Node* node, std::int64_t depth, Hang) {
        const std::uint64_t digits = width(node->value);
        if (depth == level + 1) {
            if (awaitingRightChild) {
                out.writeUnderscores(column - 1 - written);
                written = column - 1;
                awaitingRightChild = false;
            }
            childEnd = column + digits;
        } else if (depth == level) {
            if (node->left != nullptr) {
                out.writeSpaces(childEnd + 1 - written);
                out.writeUnderscores(column - childEnd - 1);
            } else {
                out.writeSpaces(column - written);
            }
            out.writeNumber(node->value);
            written = column + digits;
            awaitingRightChild = node->right != nullptr;
        }
        column += digits + 1;
    });
    out.endLine();
}

// The branches from level `level` down: `/` just past the end of a left
// child, `\` just before the start of a right child.
void writeBranches(Output& out, Node* root, std::int64_t level) {
    std::uint64_t column = 0;
    std::uint64_t written = 0;
    walkInOrder<Order::leftFirst>(root, [&](const Node* node, std::int64_t depth, Hang hang) {
        const std::uint64_t digits = width(node->value);
        if (depth == level + 1) {
            const std::uint64_t mark = hang == Hang::left ? column + digits : column - 1;
            out.writeSpaces(mark - written);
            out.write(hang == Hang::left ? '/' : '\\');
            written = mark + 1;
        }
        column += digits + 1;
    });
    out.endLine();
}

}  // namespace

void drawTopDown(Output& out, Node* root) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    std::int64_t levels = 0;
    walkInOrder<Order::leftFirst>(root, [&levels](const Node*, std::int64_t depth, Hang) {
        levels = depth + 1 > levels ? depth + 1 : levels;
    });
    // Once the output has failed, lines are not even walked.
    for (std::int64_t level = 0; level < levels && !out.failed(); ++level) {
        writeLevel(out, root, level);
        if (level + 1 < levels) {
            writeBranches(out, root, level);
        }
    }
}

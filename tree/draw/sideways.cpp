#include "sideways.h"

#include <cstddef>
#include <cstdint>

namespace trees {

void printSubtree(Output& out, const Node* node, std::string_view label, int indent,
                  const Highlight* highlight) {
    // By side: left, right, top.
    const std::string_view names[] = {"LEFT", "RIGHT", label};
    static constexpr Output::ShortText sides[] = {{"LEFT: ", 6}, {"RIGHT: ", 7}};
    static_assert(static_cast<int>(Side::left) == 0 && static_cast<int>(Side::right) == 1 &&
                  static_cast<int>(Side::top) == 2);
    // Right subtree above, left below: a reverse in-order walk.
    auto line = [&](const Node* at, std::int64_t depth, Side side) {
        if (out.failed()) {
            return;
        }
        // Wide, so that two units per level never overflow.
        const std::int64_t units = indent + 2 * depth;
        if (units > 0) {
            out.writeSpaces(4 * static_cast<std::size_t>(units));
        }
        out.write(names[static_cast<int>(side)]);
        out.write(": ");
        writeValue(out, highlight, node, at, depth);
        out.endLine();
    };
    if (highlight != nullptr) {
        walkInOrder<Order::rightFirst>(node, line);
        return;
    }
    // Every line but the top's in one call, in a walk of its own that
    // neither asks for a highlight nor whether the output failed, since a
    // failed output drops the line (heaptree and searchtree, 10^5 random
    // values, `-a FILE`: 9 instructions a value fewer than one walk
    // for all lines).
    walkInOrder<Order::rightFirst>(node, [&](const Node* at, std::int64_t depth, Side side) {
        // The node after this one, or the first on the way to it, while
        // its line goes out: where the nodes lie scattered, as a search
        // tree's do, each would otherwise wait on memory.
        __builtin_prefetch(at->left);
        if (side == Side::top) {
            line(at, depth, side);
            return;
        }
        const std::int64_t units = indent + 2 * depth;
        out.writeLine(units > 0 ? 4 * static_cast<std::size_t>(units) : 0,
                      sides[static_cast<int>(side)], at->value);
    });
}

namespace {

// The levels whose lines a listing joins, a bit each, held in the drawing
// itself so that it needs no memory.
constexpr std::int64_t deepestListing = 4096;

// The sideways drawing as a tree listing: each line as the plain one, its
// label in the same column, with `┌── ` before a right child and `└── `
// before a left one, and `│` down the column of a level between a child's
// line and its parent's.
//
// Read top to bottom, a level's bar begins after a right child's line, and
// its parent's line ends it, or, when the parent has a left child, carries
// it on down to that child's line, which ends it.
void printListing(Output& out, const Node* root, const Highlight* highlight) {
    std::uint64_t bars[deepestListing / 64 + 1] = {};
    auto bar = [&bars](std::int64_t level) { return (bars[level / 64] >> (level % 64) & 1) != 0; };
    auto setBar = [&bars](std::int64_t level, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (level % 64);
        bars[level / 64] = on ? bars[level / 64] | bit : bars[level / 64] & ~bit;
    };
    walkInOrder<Order::rightFirst>(root, [&](const Node* at, std::int64_t depth, Side side) {
        if (out.failed()) {
            return;
        }
        std::size_t spaces = 0;
        for (std::int64_t level = 1; level < depth; ++level) {
            if (bar(level)) {
                out.writeSpaces(spaces + 4);
                out.write("\u2502");  // │
                spaces = 3;
            } else {
                spaces += 8;
            }
        }
        if (depth > 0) {
            out.writeSpaces(spaces + 4);
            out.write(side == Side::right ? "\u250c\u2500\u2500 " : "\u2514\u2500\u2500 ");
            setBar(depth, side == Side::right);
        }
        out.write(side == Side::top ? "ROOT" : side == Side::right ? "RIGHT" : "LEFT");
        out.write(": ");
        writeValue(out, highlight, root, at, depth);
        out.endLine();
        setBar(depth + 1, at->left != nullptr);
    });
}

}  // namespace

void printTree(Output& out, const Node* root, const Highlight* highlight, LineStyle lines) {
    out.write("The tree is rotated side-ways to the left:");
    out.endLine();
    std::int64_t height = 0;
    if (lines == LineStyle::unicode) {
        walkInOrder<Order::leftFirst>(root, [&height](const Node*, std::int64_t depth, Side) {
            height = depth > height ? depth : height;
        });
    }
    if (lines == LineStyle::unicode && height < deepestListing) {
        printListing(out, root, highlight);
    } else {
        printSubtree(out, root, "ROOT", 0, highlight);
    }
}

}  // namespace trees

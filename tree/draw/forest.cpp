#include "forest.h"

#include <algorithm>
#include <cstdint>

#include "points.h"
#include "scene.h"

namespace trees {

namespace {

// The largest tree that `forest` is given to draw. Its time grows fast with
// depth and size: pdflatex took 11 s over a chain of 25 levels, 130 s over
// one of 60, 29 s over a random tree of 300 nodes, and runs out of its
// memory on larger ones.
constexpr std::int64_t deepest = 24;
constexpr std::uint64_t most = 300;

// Where the in-order placement puts a node: `in` nodes come before it in
// in-order, and a column is `step` em.
struct Column {
    std::uint64_t in = 0;
    double step = 0;
};

void open(Output& out, const Node* root, const Node* node, std::int64_t depth,
          const Picture& picture, const Column* column) {
    out.write('\n');
    for (std::int64_t level = 0; level < depth; ++level) {
        out.write("  ");
    }
    out.write('[');
    out.writeNumber(node->value);
    const Mark mark = markOf(picture.marks, root, node, depth);
    if (mark != Mark::none) {
        out.write(", fill=");
        out.write(styleOf(mark).latex);
    }
    if (column != nullptr) {
        // Forest's own layout made, each node moved to its column.
        out.write(", before drawing tree={x=");
        writePoints(out, column->step * static_cast<double>(column->in));
        out.write("em}");
    }
}

// The sibling that keeps a lone child on its side.
void phantom(Output& out) {
    out.write(" [, phantom]");
}

}  // namespace

void writeForest(Output& out, const Node* root, const Picture& picture) {
    if (!picture.caption.empty()) {
        out.write("% ");
        writeEscaped(out, picture.caption, Escape::tex);
        out.endLine();
    }
    const Extent extent = extentOf(root);
    const auto levels = static_cast<std::int64_t>(extent.levels);
    const std::uint64_t count = extent.count;
    // A tree of more than 31 nodes stands closer, and, unless fitted, is
    // shrunk to the line's width and to most of the page's height where it
    // is larger, so that up to 63 nodes fit a slide of 4:3 at \textwidth.
    const bool large = count > 31 && levels <= deepest && count <= most;
    const bool shrunk = large && picture.fit.empty();
    if (!picture.fit.empty()) {
        out.write("\\resizebox{");
        out.write(picture.fit);
        out.write("}{!}{%");
        out.endLine();
    } else if (shrunk) {
        out.write(
            "\\resizebox{\\ifdim\\width>\\linewidth\\linewidth\\else\\width\\fi}{!}{%\n"
            "\\resizebox{!}{\\ifdim\\height>0.7\\textheight0.7\\textheight\\else\\height\\fi}{%");
        out.endLine();
    }
    out.write("\\begin{forest}");
    out.endLine();
    out.write(large ? "for tree={circle, draw, minimum size=1.3em, inner sep=0.3pt, font=\\small, "
                      "s sep=0.6mm, l sep=2mm}"
                    : "for tree={circle, draw, minimum size=2em, inner sep=1pt, font=\\small, "
                      "s sep=4mm, l sep=4mm}");
    if (root == nullptr || levels > deepest || count > most) {
        out.write("\n[{");
        if (root == nullptr) {
            out.write("The tree is empty.");
        } else {
            out.writeCount(count);
            out.write(" nodes in ");
            out.writeCount(static_cast<std::uint64_t>(levels));
            out.write(" levels: too large for forest to draw");
        }
        out.write("}, draw=none]");
    } else {
        // Each node is opened on the way down and closed on the way up, a
        // phantom put beside a lone child.
        // With the in-order placement, `column.in` follows the node the
        // walk is at.
        const bool inOrder = picture.placement == Placement::inOrder;
        const std::uint32_t digits = extent.digits;
        // A circle of \small digits, about 0.55em each, and forest's 4mm
        // apart.
        Column column{inOrder ? sizeOf(root->left) : 0, std::max(2.0, 0.55 * digits + 0.6) + 1.2};
        const Column* const placed = inOrder ? &column : nullptr;
        Mover at{root};
        open(out, root, root, 0, picture, placed);
        for (;;) {
            const Node* const node = at.node;
            if (node->left != nullptr) {
                at.down(node->left);
                column.in -= inOrder ? 1 + sizeOf(at.node->right) : 0;
                open(out, root, at.node, at.depth, picture, placed);
                continue;
            }
            if (node->right != nullptr) {
                phantom(out);
                at.down(node->right);
                column.in += inOrder ? 1 + sizeOf(at.node->left) : 0;
                open(out, root, at.node, at.depth, picture, placed);
                continue;
            }
            // A leaf: close it, and every node whose subtree this ends.
            bool done = false;
            for (;;) {
                out.write(']');
                if (at.node == root) {
                    done = true;
                    break;
                }
                const Node* const child = at.node;
                const bool fromLeft = at.up(&Node::left);
                if (inOrder) {
                    column.in = fromLeft ? column.in + 1 + sizeOf(child->right)
                                         : column.in - 1 - sizeOf(child->left);
                }
                if (fromLeft && at.node->right != nullptr) {
                    at.down(at.node->right);
                    column.in += inOrder ? 1 + sizeOf(at.node->left) : 0;
                    open(out, root, at.node, at.depth, picture, placed);
                    break;
                }
                if (fromLeft) {
                    phantom(out);
                }
            }
            if (done || out.failed()) {
                break;
            }
        }
    }
    out.endLine();
    out.write("\\end{forest}");
    out.write(!picture.fit.empty() ? "}" : shrunk ? "}}" : "");
    out.endLine();
    if (!picture.caption.empty()) {
        // A paragraph of its own under the tree, as wide as the text, its
        // words whole, so that what it says reads as the text run's line.
        out.write("\\par\\nopagebreak\n{\\small\\raggedright\\hyphenpenalty=10000 ");
        writeEscaped(out, picture.caption, Escape::texText);
        out.write("\\par}");
        out.endLine();
    }
}

}  // namespace trees

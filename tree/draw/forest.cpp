#include <cstdint>

#include "picture.h"
#include "walk.h"

namespace trees {

namespace {

// The largest tree that `forest` is given to draw. Its time grows fast with
// depth and size: pdflatex took 11 s over a chain of 25 levels, 130 s over
// one of 60, 29 s over a random tree of 300 nodes, and runs out of its
// memory on larger ones.
constexpr std::int64_t deepest = 24;
constexpr std::uint64_t most = 300;

const char* fillFor(Mark mark) {
    constexpr const char* fills[] = {nullptr, "green!35", "yellow!60", "cyan!30"};
    return fills[static_cast<int>(mark)];
}

void open(Output& out, const Node* root, const Node* node, std::int64_t depth,
          const Picture& picture) {
    out.write('\n');
    for (std::int64_t level = 0; level < depth; ++level) {
        out.write("  ");
    }
    out.write('[');
    out.writeNumber(node->value);
    const Mark mark =
        picture.marks != nullptr ? picture.marks->markOf(root, node, depth) : Mark::none;
    if (mark != Mark::none) {
        out.write(", fill=");
        out.write(fillFor(mark));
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
    std::int64_t levels = 0;
    std::uint64_t count = 0;
    walkInOrder<Order::leftFirst>(root, [&](const Node*, std::int64_t depth, Side) {
        levels = depth + 1 > levels ? depth + 1 : levels;
        ++count;
    });
    out.write("\\begin{forest}");
    out.endLine();
    out.write(
        "for tree={circle, draw, minimum size=2em, inner sep=1pt, font=\\small, s sep=4mm, l "
        "sep=4mm}");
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
        Mover at{root};
        open(out, root, root, 0, picture);
        for (;;) {
            const Node* const node = at.node;
            if (node->left != nullptr) {
                at.down(node->left);
                open(out, root, at.node, at.depth, picture);
                continue;
            }
            if (node->right != nullptr) {
                phantom(out);
                at.down(node->right);
                open(out, root, at.node, at.depth, picture);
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
                const bool fromLeft = at.up(&Node::left);
                if (fromLeft && at.node->right != nullptr) {
                    at.down(at.node->right);
                    open(out, root, at.node, at.depth, picture);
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
    out.endLine();
}

}  // namespace trees

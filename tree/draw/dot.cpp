#include <cstdint>

#include "picture.h"
#include "points.h"
#include "tidy.h"
#include "walk.h"

namespace trees {

namespace {

// A node's name: a letter for what it is, and the number of the node it
// belongs to.
void name(Output& out, char kind, std::uint64_t number) {
    out.write(kind);
    out.writeCount(number);
}

// Where a node stands, for `pos`: Graphviz's y runs upwards.
struct Place {
    bool known = false;
    double x = 0;
    double y = 0;
};

void writePos(Output& out, const Place& place) {
    if (place.known) {
        out.write(", pos=\"");
        writePoints(out, place.x);
        out.write(',');
        writePoints(out, place.y);
        out.write('"');
    }
}

// The depth of `node` below `root`, by its parent links.
std::int64_t depthOf(const Node* root, const Node* node) {
    std::int64_t depth = 0;
    for (; node != root; node = node->parent) {
        ++depth;
    }
    return depth;
}

void writeNode(Output& out, std::uint64_t number, const Node* node, Mark mark, const Place& place) {
    out.write("    ");
    name(out, 'n', number);
    out.write(" [label=\"");
    out.writeNumber(node->value);
    out.write('"');
    if (mark != Mark::none) {
        out.write(", style=filled, fillcolor=\"");
        out.write(fillOf(mark));
        out.write('"');
    }
    writePos(out, place);
    out.write("];");
    out.endLine();
}

// An edge from the node numbered `parent` to the one numbered `child`, or,
// for none, to the invisible node of `kind` that stands in its place, at
// `place`.
void edge(Output& out, std::uint64_t parent, const Node* child, std::uint64_t number, char kind,
          const Place& place) {
    if (child == nullptr) {
        out.write("    ");
        name(out, kind, parent);
        out.write(" [label=\"\", style=invis");
        writePos(out, place);
        out.write("];");
        out.endLine();
    }
    out.write("    ");
    name(out, 'n', parent);
    out.write(" -> ");
    name(out, child != nullptr ? 'n' : kind, child != nullptr ? number : parent);
    // The edge to the node between the children weighs most, so that dot
    // keeps that node, not a child, straight below the parent.
    out.write(child != nullptr ? ";"
              : kind == 'm'    ? " [style=invis, weight=100];"
                               : " [style=invis];");
    out.endLine();
}

std::uint64_t sizeOf(const Node* top) {
    std::uint64_t size = 0;
    walkPreOrder(top, [&size](const Node*) { ++size; });
    return size;
}

void writeHeader(Output& out, const Geometry& geometry, const Picture& picture, double width,
                 bool empty) {
    out.write("digraph tree {");
    out.endLine();
    out.write("    graph [ordering=out");
    if (!picture.caption.empty() || empty) {
        out.write(", labelloc=b, fontsize=14, label=\"");
        DotString label(out);
        bool first = true;
        forEachCaptionLine(picture.caption, Geometry::captionColumns(width),
                           [&](std::string_view line) {
                               label.write(first ? "" : "\\n");
                               first = false;
                               label.writeEscaped(line);
                           });
        if (empty) {
            label.write(first ? "The tree is empty." : "\\n\\nThe tree is empty.");
        }
        out.write('"');
    }
    out.write("];");
    out.endLine();
    out.write("    node [shape=circle, fixedsize=true, fontsize=14, width=");
    writePoints(out, geometry.diameter / 72);
    out.write("];");
    out.endLine();
    out.write("    edge [dir=none];");
    out.endLine();
}

// The graph in the tidy layout's places, nodes named by their slots, level
// by level.
void writeLaidOut(Output& out, const Node* root, const Picture& picture, const Geometry& geometry,
                  const PictureLayout& tidy) {
    const double top = geometry.y(tidy.height() - 1);
    auto place = [&](double column, std::uint32_t depth) {
        return Place{true, Geometry::margin + geometry.diameter / 2 + geometry.unit * column,
                     top - geometry.levelGap * depth};
    };
    const double apart = geometry.digits + 1.0;  // a missing child's columns from its parent
    for (std::uint32_t k = 0; k < tidy.count() && !out.failed(); ++k) {
        const std::uint32_t at = tidy.inOrder(k);
        const Node* const node = tidy.node(at);
        const std::uint32_t depth = tidy.depth(at);
        const Mark mark =
            picture.marks != nullptr ? picture.marks->markOf(root, node, depth) : Mark::none;
        const double column = tidy.column(at);
        writeNode(out, at, node, mark, place(column, depth));
        if (node->left == nullptr && node->right == nullptr) {
            continue;
        }
        edge(out, at, node->left, node->left != nullptr ? tidy.left(at) : 0, 'l',
             place(column - apart, depth + 1));
        edge(out, at, nullptr, 0, 'm', place(column, depth + 1));
        edge(out, at, node->right, node->right != nullptr ? PictureLayout::right(at) : 0, 'r',
             place(column + apart, depth + 1));
    }
}

// The graph with no places, numbered in pre-order, in which a node's right
// child comes past its left subtree, counted by a walk: needs no memory.
void writeUnplaced(Output& out, const Node* root, const Picture& picture) {
    std::uint64_t number = 0;
    walkPreOrder(root, [&](const Node* node) {
        const std::uint64_t at = number++;
        if (out.failed()) {
            return;
        }
        const Mark mark = picture.marks != nullptr
                              ? picture.marks->markOf(root, node, depthOf(root, node))
                              : Mark::none;
        writeNode(out, at, node, mark, {});
        if (node->left == nullptr && node->right == nullptr) {
            return;
        }
        const std::uint64_t left = node->right == nullptr ? 0 : sizeOf(node->left);
        edge(out, at, node->left, at + 1, 'l', {});
        edge(out, at, nullptr, 0, 'm', {});
        edge(out, at, node->right, at + 1 + left, 'r', {});
    });
}

// The graph in columns of its own for each node, in in-order, nodes named
// by their place in it: a node's children are found by counting what lies
// between, so it needs no memory.
void writeInOrder(Output& out, const Node* root, const Picture& picture, const Geometry& geometry) {
    std::int64_t levels = 0;
    walkInOrder<Order::leftFirst>(root, [&levels](const Node*, std::int64_t depth, Side) {
        levels = depth + 1 > levels ? depth + 1 : levels;
    });
    const double top = geometry.y(static_cast<std::uint64_t>(levels - 1));
    const double step = geometry.digits + 1.0;
    auto place = [&](double column, std::int64_t depth) {
        return Place{true, geometry.x(column * step),
                     top - geometry.levelGap * static_cast<double>(depth)};
    };
    std::uint64_t number = 0;
    walkInOrder<Order::leftFirst>(root, [&](const Node* node, std::int64_t depth, Side) {
        const std::uint64_t at = number++;
        if (out.failed()) {
            return;
        }
        const Mark mark =
            picture.marks != nullptr ? picture.marks->markOf(root, node, depth) : Mark::none;
        const auto column = static_cast<double>(at);
        writeNode(out, at, node, mark, place(column, depth));
        if (node->left == nullptr && node->right == nullptr) {
            return;
        }
        const std::uint64_t left = node->left != nullptr ? at - 1 - sizeOf(node->left->right) : 0;
        const std::uint64_t right = node->right != nullptr ? at + 1 + sizeOf(node->right->left) : 0;
        edge(out, at, node->left, left, 'l', place(column - 0.5, depth + 1));
        edge(out, at, nullptr, 0, 'm', place(column, depth + 1));
        edge(out, at, node->right, right, 'r', place(column + 0.5, depth + 1));
    });
}

}  // namespace

void writeDot(Output& out, const Node* root, const Picture& picture) {
    const Geometry geometry(root);
    if (root == nullptr) {
        writeHeader(out, geometry, picture, 0, true);
    } else if (picture.placement == Placement::inOrder) {
        std::uint64_t count = 0;
        walkPreOrder(root, [&count](const Node*) { ++count; });
        writeHeader(out, geometry, picture,
                    geometry.width(static_cast<double>((count - 1) * (geometry.digits + 1))),
                    false);
        writeInOrder(out, root, picture, geometry);
    } else {
        const PictureLayout tidy(root, geometry.digits);
        // Without the layout, the caption is as wide as a slide's line.
        const double width = tidy ? geometry.width(tidy.width() - geometry.digits) : 600;
        writeHeader(out, geometry, picture, width, false);
        if (tidy) {
            writeLaidOut(out, root, picture, geometry, tidy);
        } else {
            writeUnplaced(out, root, picture);
        }
    }
    out.write("}");
    out.endLine();
}

}  // namespace trees

#include "dot.h"

#include <cstdint>

#include "points.h"
#include "scene.h"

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

void writeNode(Output& out, std::uint64_t number, std::int32_t value, Mark mark,
               const Place& place) {
    out.write("    ");
    name(out, 'n', number);
    out.write(" [label=\"");
    out.writeNumber(value);
    out.write('"');
    if (mark != Mark::none) {
        out.write(", style=filled, fillcolor=\"");
        out.write(styleOf(mark).hex);
        out.write('"');
    }
    writePos(out, place);
    out.write("];");
    endPictureLine(out);
}

// An edge from the node numbered `parent` to its child numbered `number`,
// or, for none, to the invisible node of `kind` that stands in its place,
// at `place`.
void edge(Output& out, std::uint64_t parent, bool child, std::uint64_t number, char kind,
          const Place& place) {
    if (!child) {
        out.write("    ");
        name(out, kind, parent);
        out.write(" [label=\"\", style=invis");
        writePos(out, place);
        out.write("];");
        endPictureLine(out);
    }
    out.write("    ");
    name(out, 'n', parent);
    out.write(" -> ");
    name(out, child ? 'n' : kind, child ? number : parent);
    // The edge to the node between the children weighs most, so that dot
    // keeps that node, not a child, straight below the parent.
    out.write(child ? ";" : kind == 'm' ? " [style=invis, weight=100];" : " [style=invis];");
    endPictureLine(out);
}

void writeHeader(Output& out, const Geometry& geometry, const Picture& picture, double width,
                 bool empty) {
    out.write("digraph tree {");
    endPictureLine(out);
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
    endPictureLine(out);
    out.write("    node [shape=circle, fixedsize=true, fontsize=14, width=");
    writePoints(out, geometry.diameter / 72);
    out.write("];");
    endPictureLine(out);
    out.write("    edge [dir=none];");
    endPictureLine(out);
}

// The graph in the tidy layout's places, nodes named by their numbers in
// post-order, level by level.
void writeLaidOut(Output& out, const Geometry& geometry, const PictureLayout& tidy) {
    const double top = geometry.y(tidy.height() - 1);
    auto place = [&](double column, std::uint32_t depth) {
        return Place{true, geometry.x(column), top - geometry.levelGap * depth};
    };
    const double apart = geometry.digits + 1.0;  // a missing child's columns from its parent
    for (std::uint32_t depth = 0; depth < tidy.height() && !out.failed(); ++depth) {
        // The children of this level's nodes are the next level's, in order.
        const std::uint32_t below = tidy.first(depth + 1);
        std::uint32_t child = below;
        for (std::uint32_t at = tidy.first(depth); at < below && !out.failed(); ++at) {
            tidy.fetch(at);
            tidy.fetch(child);
            const double column = tidy.column(at);
            const std::uint32_t name = tidy.number(at);
            writeNode(out, name, tidy.value(at), tidy.mark(at), place(column, depth));
            const bool hasLeft = tidy.hasLeft(at);
            const bool hasRight = tidy.hasRight(at);
            if (!hasLeft && !hasRight) {
                continue;
            }
            const std::uint32_t left = hasLeft ? tidy.number(child++) : 0;
            const std::uint32_t right = hasRight ? tidy.number(child++) : 0;
            edge(out, name, hasLeft, left, 'l', place(column - apart, depth + 1));
            edge(out, name, false, 0, 'm', place(column, depth + 1));
            edge(out, name, hasRight, right, 'r', place(column + apart, depth + 1));
        }
    }
}

// The graph in columns of its own for each node, in in-order, nodes named
// by their place in it: a node's children are found by counting what lies
// between, so it needs no memory.
void writeInColumns(Output& out, const PictureScene& scene, const Geometry& geometry) {
    const double top = geometry.y(scene.extent().levels - 1);
    const double step = geometry.digits + 1.0;
    auto place = [&](double column, std::int64_t depth) {
        return Place{true, geometry.x(column * step),
                     top - geometry.levelGap * static_cast<double>(depth)};
    };
    scene.walkColumns([&](const Placed& at) {
        if (out.failed()) {
            return;
        }
        const Node* const node = at.node;
        const auto column = static_cast<double>(at.number);
        writeNode(out, at.number, node->value, scene.markOf(node, at.depth),
                  place(column, at.depth));
        if (node->left == nullptr && node->right == nullptr) {
            return;
        }
        const bool left = node->left != nullptr;
        const bool right = node->right != nullptr;
        edge(out, at.number, left, left ? scene.leftOf(at).number : 0, 'l',
             place(column - 0.5, at.depth + 1));
        edge(out, at.number, false, 0, 'm', place(column, at.depth + 1));
        edge(out, at.number, right, right ? scene.rightOf(at).number : 0, 'r',
             place(column + 0.5, at.depth + 1));
    });
}

}  // namespace

void writeDot(Output& out, const Node* root, const Picture& picture) {
    const PictureScene scene(root, picture.marks, picture.placement, true);
    const Geometry geometry(scene.extent().digits);
    if (root == nullptr) {
        writeHeader(out, geometry, picture, 0, true);
    } else if (scene.laidOut()) {
        const PictureLayout& tidy = scene.tidy();
        writeHeader(out, geometry, picture, geometry.width(tidy.width() - geometry.digits), false);
        writeLaidOut(out, geometry, tidy);
    } else {
        const std::uint64_t count = scene.extent().count;
        writeHeader(out, geometry, picture,
                    geometry.width(static_cast<double>((count - 1) * (geometry.digits + 1))),
                    false);
        writeInColumns(out, scene, geometry);
    }
    out.write("}");
    out.endLine();
}

}  // namespace trees

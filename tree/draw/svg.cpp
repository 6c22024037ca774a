#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "points.h"
#include "scene.h"

namespace trees {

namespace {

void attribute(Output& out, std::string_view name, double value) {
    out.write(' ');
    out.write(name);
    out.write("=\"");
    writePoints(out, value);
    out.write('"');
}

// An edge, as a move and a line of the one path that draws them all:
// a page of many steps holds many.
void writeEdge(Output& out, double x1, double y1, double x2, double y2) {
    out.write('M');
    writePoints(out, x1);
    out.write(' ');
    writePoints(out, y1);
    out.write('L');
    writePoints(out, x2);
    out.write(' ');
    writePoints(out, y2);
    endPictureLine(out);
}

// The width and height of a picture fitted to `fit`, a number and perhaps
// a unit, `proportion` times as high as wide.
void writeFitted(Output& out, std::string_view fit, double proportion) {
    const std::size_t unit = fit.find_first_not_of("0123456789.");
    const std::string_view number = fit.substr(0, unit);
    double value = 0;
    double scale = 1;
    for (const char c : number) {
        if (c == '.') {
            scale = 0.1;
        } else if (scale < 1) {
            value += (c - '0') * scale;
            scale /= 10;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    out.write(" width=\"");
    out.write(fit);
    out.write("\" height=\"");
    writePoints(out, value * proportion);
    out.write(unit == std::string_view::npos ? std::string_view() : fit.substr(unit));
    out.write('"');
}

// What the picture draws of a node, in turn: the edges to its children,
// its circle, and its value centred in the circle, each part over the one
// before.
enum class Part { edges, circles, values };

void writeNode(Output& out, Part part, const Geometry& geometry, std::int32_t value, Mark mark,
               double x, double y) {
    if (part == Part::circles) {
        out.write("<circle");
        attribute(out, "cx", x);
        attribute(out, "cy", y);
        attribute(out, "r", geometry.diameter / 2);
        // White, the group's fill, unless marked.
        if (mark != Mark::none) {
            out.write(" fill=\"");
            out.write(styleOf(mark).hex);
            out.write('"');
        }
        out.write("/>");
    } else {
        out.write("<text");
        attribute(out, "x", x);
        attribute(out, "y", y + Geometry::fontSize * 0.35);
        out.write('>');
        out.writeNumber(value);
        out.write("</text>");
    }
    endPictureLine(out);
}

// The picture's frame, the tree's `width` by its height and the caption's
// lines under it, broken as wide as the tree or 30 characters; a line wider
// than the tree widens the picture to it, the tree in the middle.
class Frame {
public:
    Frame(Output& out, const Picture& picture, double treeWidth, double treeHeight, bool standalone)
        : out_(out),
          picture_(picture),
          columns_(Geometry::captionColumns(treeWidth)),
          width_(treeWidth),
          treeHeight_(treeHeight) {
        std::uint64_t lines = 0;
        double widest = 0;
        forEachCaptionLine(picture.caption, columns_, [&](std::string_view line) {
            ++lines;
            widest = std::max(widest, Geometry::textWidth(line));
        });
        if (widest + 2 * Geometry::margin > treeWidth) {
            width_ = std::ceil(widest + 2 * Geometry::margin);
        }
        const double width = width_;
        const double height =
            treeHeight +
            (lines > 0 ? Geometry::lineHeight * static_cast<double>(lines) + Geometry::margin : 0);
        out.write(standalone ? "<svg xmlns=\"http://www.w3.org/2000/svg\"" : "<svg");
        if (picture.fit.empty()) {
            attribute(out, "width", width);
            attribute(out, "height", height);
        } else {
            writeFitted(out, picture.fit, height / width);
        }
        out.write(" viewBox=\"0 0 ");
        writePoints(out, width);
        out.write(' ');
        writePoints(out, height);
        out.write(
            "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"14\" "
            "text-anchor=\"middle\">");
        endPictureLine(out);
        shift_ = (width_ - treeWidth) / 2;
        if (shift_ > 0) {
            out.write("<g transform=\"translate(");
            writePoints(out, shift_);
            out.write(")\">");
            endPictureLine(out);
        }
    }
    // Begins the group of a part, after the one before.
    void begin(Part part) {
        out_.write(part == Part::edges     ? R"(<path stroke="#000" stroke-width="1.5" d=")"
                   : part == Part::circles ? "\"/>\n"
                                             R"(<g stroke="#000" stroke-width="1.5" fill="#fff">)"
                                           : "</g>\n<g>");
        endPictureLine(out_);
    }
    void end() {
        out_.write(shift_ > 0 ? "</g>\n</g>" : "</g>");
        endPictureLine(out_);
        double y = treeHeight_ + Geometry::lineHeight - 4;
        forEachCaptionLine(picture_.caption, columns_, [&](std::string_view line) {
            out_.write("<text class=\"caption\"");
            attribute(out_, "x", width_ / 2);
            attribute(out_, "y", y);
            out_.write('>');
            writeEscaped(out_, line, Escape::xml);
            out_.write("</text>");
            endPictureLine(out_);
            y += Geometry::lineHeight;
        });
        out_.write("</svg>");
        out_.endLine();
    }

private:
    Output& out_;
    const Picture& picture_;
    std::uint64_t columns_;  // of a caption's line
    double width_;           // of the picture
    double treeHeight_;
    double shift_ = 0;  // of the tree, to the middle of a wider picture
};

void writeLaidOut(Output& out, const Picture& picture, const Geometry& geometry,
                  const PictureLayout& tidy, bool standalone) {
    Frame frame(out, picture, geometry.width(tidy.width() - geometry.digits),
                geometry.height(tidy.height()), standalone);
    for (const Part part : {Part::edges, Part::circles, Part::values}) {
        frame.begin(part);
        for (std::uint32_t depth = 0; depth < tidy.height() && !out.failed(); ++depth) {
            const double y = geometry.y(depth);
            // The children of this level's nodes are the next level's, in
            // order.
            const std::uint32_t below = tidy.first(depth + 1);
            std::uint32_t child = below;
            for (std::uint32_t at = tidy.first(depth); at < below && !out.failed(); ++at) {
                tidy.fetch(at);
                const double x = geometry.x(tidy.column(at));
                if (part != Part::edges) {
                    writeNode(out, part, geometry, tidy.value(at), tidy.mark(at), x, y);
                    continue;
                }
                tidy.fetch(child);
                for (const bool has : {tidy.hasLeft(at), tidy.hasRight(at)}) {
                    if (has) {
                        writeEdge(out, x, y, geometry.x(tidy.column(child)), y + geometry.levelGap);
                        ++child;
                    }
                }
            }
        }
    }
    frame.end();
}

// Every node in a column of its own, in in-order: the in-order placement,
// and the fallback of the tidy one, since it needs no memory. A node's
// children are found by counting what lies between.
void writeInColumns(Output& out, const Picture& picture, const Geometry& geometry,
                    const PictureScene& scene, bool standalone) {
    const Extent& extent = scene.extent();
    const std::uint64_t step = geometry.digits + 1;
    Frame frame(out, picture, geometry.width(static_cast<double>((extent.count - 1) * step)),
                geometry.height(extent.levels), standalone);
    for (const Part part : {Part::edges, Part::circles, Part::values}) {
        frame.begin(part);
        scene.walkColumns([&](const Placed& at) {
            if (out.failed()) {
                return;
            }
            const Node* const node = at.node;
            const double x = geometry.x(static_cast<double>(at.column));
            const double y = geometry.y(static_cast<std::uint64_t>(at.depth));
            if (part != Part::edges) {
                writeNode(out, part, geometry, node->value, scene.markOf(node, at.depth), x, y);
                return;
            }
            if (node->left != nullptr) {
                writeEdge(out, x, y, geometry.x(static_cast<double>(scene.leftOf(at).column)),
                          y + geometry.levelGap);
            }
            if (node->right != nullptr) {
                writeEdge(out, x, y, geometry.x(static_cast<double>(scene.rightOf(at).column)),
                          y + geometry.levelGap);
            }
        });
    }
    frame.end();
}

}  // namespace

void writeSvg(Output& out, const Node* root, const Picture& picture, bool standalone) {
    if (root == nullptr) {
        // A picture that says so, as wide as its words.
        Frame frame(out, picture, 200, 40, standalone);
        out.write("<text");
        attribute(out, "x", 100);
        attribute(out, "y", 24);
        out.write(">The tree is empty.</text>");
        endPictureLine(out);
        for (const Part part : {Part::edges, Part::circles, Part::values}) {
            frame.begin(part);
        }
        frame.end();
        return;
    }
    const PictureScene scene(root, picture.marks, picture.placement, true);
    const Geometry geometry(scene.extent().digits);
    if (scene.laidOut()) {
        writeLaidOut(out, picture, geometry, scene.tidy(), standalone);
    } else {
        writeInColumns(out, picture, geometry, scene, standalone);
    }
}

}  // namespace trees

#include "dot.h"

#include <cstdint>
#include <string_view>

namespace {

// A node's name: a letter for what it is, and the number of the node it
// belongs to.
void name(Output& out, char kind, std::uint32_t number) {
    out.write(kind);
    out.writeCount(number);
}

// An edge from `parent` to `child`, or to the invisible node of `kind` that
// stands in its place.
void edge(Output& out, const Node& parent, const Node* child, char kind) {
    if (child == nullptr) {
        out.write("    ");
        name(out, kind, parent.mark);
        out.write(" [label=\"\", style=invis];");
        out.endLine();
    }
    out.write("    ");
    name(out, 'n', parent.mark);
    out.write(" -> ");
    name(out, child != nullptr ? 'n' : kind, child != nullptr ? child->mark : parent.mark);
    // The edge to the node between the children weighs most, so that dot
    // keeps that node, not a child, straight below the parent.
    out.write(child != nullptr ? ";"
              : kind == 'm'    ? " [style=invis, weight=100];"
                               : " [style=invis];");
    out.endLine();
}

}  // namespace

template <Links links>
void writeDot(Output& out, Node* root) {
    std::uint32_t next = 0;
    walkPreOrder<links>(root, [&next](Node* node) { node->mark = next++; });
    out.write("digraph tree {");
    out.endLine();
    out.write("    graph [ordering=out];");
    out.endLine();
    out.write("    node [shape=circle];");
    out.endLine();
    walkPreOrder<links>(root, [&out](Node* node) {
        if (out.failed()) {
            return;
        }
        out.write("    ");
        name(out, 'n', node->mark);
        out.write(" [label=\"");
        out.writeNumber(node->value);
        out.write("\"];");
        out.endLine();
        if (node->left == nullptr && node->right == nullptr) {
            return;
        }
        edge(out, *node, node->left, 'l');
        edge(out, *node, nullptr, 'm');
        edge(out, *node, node->right, 'r');
    });
    out.write("}");
    out.endLine();
}

template void writeDot<Links::kept>(Output&, Node*);
template void writeDot<Links::unset>(Output&, Node*);

#include "dot.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "walk.h"

namespace trees {

namespace {

// A node's name: a letter for what it is, and the number of the node it
// belongs to.
void name(Output& out, char kind, std::uint64_t number) {
    out.write(kind);
    out.writeCount(number);
}

// An edge from the node numbered `parent` to the one numbered `child`, or,
// for none, to the invisible node of `kind` that stands in its place.
void edge(Output& out, std::uint64_t parent, const Node* child, std::uint64_t number, char kind) {
    if (child == nullptr) {
        out.write("    ");
        name(out, kind, parent);
        out.write(" [label=\"\", style=invis];");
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

// The size of the left subtree of every node, by its number in pre-order,
// or null when the memory cannot be had. Pre-order backwards is post-order
// right first, in which a node's left child comes just before it and its
// right child just before its left subtree: so the sizes are summed in one
// walk.
std::uint32_t* leftSizes(const Node* root) {
    const std::uint64_t count = sizeOf(root);
    if (count == 0 || count >= UINT32_MAX) {
        return nullptr;
    }
    // Zeroed, so that nothing is read before it is written, as a checker
    // can see.
    auto* const sizes = static_cast<std::uint32_t*>(std::calloc(2 * count, sizeof(std::uint32_t)));
    if (sizes == nullptr) {
        return nullptr;
    }
    std::uint32_t* const bySlot = sizes + count;  // the subtrees' sizes, in the walk's order
    std::uint32_t slot = 0;
    walkPostOrder<Order::rightFirst>(root, [&](const Node* node) {
        const std::uint32_t left = node->left != nullptr ? bySlot[slot - 1] : 0;
        const std::uint32_t right = node->right != nullptr ? bySlot[slot - 1 - left] : 0;
        bySlot[slot] = 1 + left + right;
        sizes[count - 1 - slot] = left;
        ++slot;
    });
    return sizes;
}

}  // namespace

void writeDot(Output& out, const Node* root) {
    std::uint32_t* const sizes = leftSizes(root);
    out.write("digraph tree {");
    out.endLine();
    out.write("    graph [ordering=out];");
    out.endLine();
    out.write("    node [shape=circle];");
    out.endLine();
    std::uint64_t number = 0;
    walkPreOrder(root, [&](const Node* node) {
        const std::uint64_t at = number++;
        if (out.failed()) {
            return;
        }
        out.write("    ");
        name(out, 'n', at);
        out.write(" [label=\"");
        out.writeNumber(node->value);
        out.write("\"];");
        out.endLine();
        if (node->left == nullptr && node->right == nullptr) {
            return;
        }
        const std::uint64_t left = node->right == nullptr ? 0
                                   : sizes != nullptr     ? sizes[at]
                                                          : sizeOf(node->left);
        edge(out, at, node->left, at + 1, 'l');
        edge(out, at, nullptr, 0, 'm');
        edge(out, at, node->right, at + 1 + left, 'r');
    });
    std::free(sizes);
    out.write("}");
    out.endLine();
}

}  // namespace trees

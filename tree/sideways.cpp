#include "sideways.h"

#include <cstddef>
#include <cstdint>

namespace {

void writeLine(Output& out, const Node* node, std::string_view label, std::int64_t units) {
    if (out.failed()) {
        return;
    }
    if (units > 0) {
        out.writeSpaces(4 * static_cast<std::size_t>(units));
    }
    out.write(label);
    out.write(": ");
    out.writeNumber(node->value);
    out.endLine();
}

}  // namespace

void printSubtree(Output& out, Node* node, std::string_view label, int indent) {
    if (node == nullptr) {
        return;
    }
    // A reverse in-order walk: right subtree, node, left subtree. `units` is
    // wide, so that two units per level never overflow.
    Node* const top = node;
    std::int64_t units = indent;
    bool borrowing = false;  // whether the walk sets the links it follows up
    bool first = true;
    auto down = [&](Node* child) {
        if (first) {
            borrowing = child->parent == nullptr;
            first = false;
        }
        if (borrowing) {
            child->parent = node;
        }
        node = child;
        units += 2;
    };
    auto visit = [&] {
        const std::string_view side = node == top                   ? label
                                      : node == node->parent->right ? "RIGHT"
                                                                    : "LEFT";
        writeLine(out, node, side, units);
    };
    for (;;) {
        while (node->right != nullptr) {
            down(node->right);
        }
        visit();
        if (node->left != nullptr) {
            down(node->left);
            continue;
        }
        // Climb until a node is reached from its right child: its line and
        // its left subtree come next.
        for (;;) {
            if (node == top) {
                return;
            }
            Node* const parent = node->parent;
            const bool fromRight = node == parent->right;
            if (borrowing) {
                node->parent = nullptr;
            }
            node = parent;
            units -= 2;
            if (fromRight) {
                visit();
                if (node->left != nullptr) {
                    down(node->left);
                    break;
                }
            }
        }
    }
}

void printTree(Output& out, Node* root) {
    out.write("The tree is rotated side-ways to the left:");
    out.endLine();
    printSubtree(out, root, "ROOT", 0);
}

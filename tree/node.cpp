#include "tree/node.h"

#include <cstdint>
#include <ostream>
#include <vector>

void releaseSubtree(Node* node) noexcept {
    if (node == nullptr) {
        return;
    }
    // The nodes themselves serve as the stack: each node is detached from its
    // parent on the way down and its `parent` link leads back up, so the walk
    // needs no memory of its own. `top` may hang below a node that is not
    // released, so its own back link is never followed.
    Node* const top = node;
    for (;;) {
        if (Node* child = node->left) {
            node->left = nullptr;
            child->parent = node;
            node = child;
        } else if (Node* child = node->right) {
            node->right = nullptr;
            child->parent = node;
            node = child;
        } else {
            Node* const up = node->parent;
            const bool done = node == top;
            delete node;
            if (done) {
                return;
            }
            node = up;
        }
    }
}

namespace {

struct Pending {
    const Node* node;
    std::int64_t indent;  // wide, so that two units per level never overflow
    std::string_view label;
};

void writeLine(std::ostream& out, const Pending& line) {
    for (std::int64_t unit = 0; unit < line.indent; ++unit) {
        out << "    ";
    }
    out << line.label << ": " << line.node->value << '\n';
    out.flush();
}

}  // namespace

void printSubtree(std::ostream& out, const Node* node, std::string_view label, int indent) {
    // A reverse in-order walk on an explicit stack: a search tree built from
    // sorted input is as deep as the input, far deeper than the call stack.
    // The stack holds the nodes whose right subtree is being written and
    // whose own line comes next.
    std::vector<Pending> stack;
    std::int64_t units = indent;
    while (out) {
        for (; node != nullptr; node = node->right, label = "RIGHT", units += 2) {
            stack.push_back({node, units, label});
        }
        if (stack.empty()) {
            return;
        }
        const Pending line = stack.back();
        stack.pop_back();
        writeLine(out, line);
        node = line.node->left;
        label = "LEFT";
        units = line.indent + 2;
    }
}

void printTree(std::ostream& out, const Node* root) {
    out << "The tree is rotated side-ways to the left:\n";
    out.flush();
    printSubtree(out, root, "ROOT", 0);
}

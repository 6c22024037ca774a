#include "tree/node.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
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

// Writes each line as one block and flushes it, so that a line costs one
// write to the system however deep it is indented. The buffer holds the
// spaces of the deepest line so far; a line's label and value go right after
// the spaces it needs and are blanked again afterwards, so indentation is
// never filled in anew, and a chain as deep as the input costs per line only
// what its label and value cost. The stream's buffer is used directly: the
// formatted layer would add a sentry per piece.
class LineWriter {
public:
    explicit LineWriter(std::ostream& out) : out_(out) {}

    void write(const Pending& pending) {
        const std::size_t spaces =
            pending.indent > 0 ? 4 * static_cast<std::size_t>(pending.indent) : 0;
        const std::size_t longestTail = pending.label.size() + 2 + maxDigits + 1;
        if (spaces_.size() < spaces + longestTail) {
            spaces_.resize(spaces + longestTail, ' ');
        }
        char* const tail = spaces_.data() + spaces;
        char* end = std::copy(pending.label.begin(), pending.label.end(), tail);
        *end++ = ':';
        *end++ = ' ';
        end = std::to_chars(end, end + maxDigits, pending.node->value).ptr;
        *end++ = '\n';

        std::streambuf* const buffer = out_.rdbuf();
        const auto length = static_cast<std::streamsize>(end - spaces_.data());
        if (buffer == nullptr || buffer->sputn(spaces_.data(), length) != length ||
            buffer->pubsync() != 0) {
            out_.setstate(std::ios::badbit);
        }
        std::fill(tail, end, ' ');
    }

private:
    static constexpr std::size_t maxDigits = 11;  // "-2147483648"

    std::ostream& out_;
    std::string spaces_;  // nothing but spaces between lines
};

}  // namespace

void printSubtree(std::ostream& out, const Node* node, std::string_view label, int indent) {
    // A reverse in-order walk on an explicit stack: a search tree built from
    // sorted input is as deep as the input, far deeper than the call stack.
    // The stack holds the nodes whose right subtree is being written and
    // whose own line comes next.
    std::vector<Pending> stack;
    LineWriter writer(out);
    std::int64_t units = indent;
    while (out) {
        for (; node != nullptr; node = node->right, label = "RIGHT", units += 2) {
            stack.push_back({node, units, label});
        }
        if (stack.empty()) {
            return;
        }
        const Pending pending = stack.back();
        stack.pop_back();
        writer.write(pending);
        node = pending.node->left;
        label = "LEFT";
        units = pending.indent + 2;
    }
}

void printTree(std::ostream& out, const Node* root) {
    out << "The tree is rotated side-ways to the left:\n";
    out.flush();
    printSubtree(out, root, "ROOT", 0);
}

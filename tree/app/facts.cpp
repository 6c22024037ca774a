/*
 * Lists a tree's values in a chosen order on one line, and gathers and prints its facts. The order
 * picks a walk, which hands each node to one shared callback that writes a space and the value, so
 * the label needs no trailing space. The facts all come from a single walk and are printed
 * separately, so the caller can pass the same result on to the program's hooks, which also get the
 * chain flag that is not printed here.
 */
#include "facts.h"

#include <algorithm>
#include <cstdlib>

namespace trees {

namespace {

std::string_view nameOf(TreeOrder order) {
    switch (order) {
        case TreeOrder::in:
            return "in-order:";
        case TreeOrder::pre:
            return "pre-order:";
        case TreeOrder::post:
            return "post-order:";
        case TreeOrder::level:
            return "level-order:";
    }
    return "";
}

}  // namespace

void writeOrder(Output& out, const Node* root, TreeOrder order) {
    out.write(nameOf(order));
    auto value = [&out](const Node* node) {
        out.write(' ');
        out.writeNumber(node->value);
    };
    switch (order) {
        case TreeOrder::in:
            walkInOrder<Order::leftFirst>(
                root, [&](const Node* node, std::int64_t, Side) { value(node); });
            break;
        case TreeOrder::pre:
            walkPreOrder(root, value);
            break;
        case TreeOrder::post:
            walkPostOrder(root, value);
            break;
        case TreeOrder::level: {
            // One pass over a queue of every node, in time in proportion to
            // the tree.
            if (walkLevelOrder(root, value)) {
                // The fallback below starts again from the root, so it relies on a failed walk
                // having written no value.
                break;
            }
            // Without memory for it, level by level, each a walk that goes
            // no deeper than it: nothing to allocate however wide a level
            // is, in time the nodes times the levels.
            bool more = root != nullptr;
            // For a root 5 with children 3 and 8, pass 0 writes 5 and sets `more`; pass 1 writes 3
            // and 8, finds no children and ends the loop.
            for (std::int64_t level = 0; more && !out.failed(); ++level) {
                more = false;
                walkInOrder<Order::leftFirst>(
                    root,
                    [&](const Node* node, std::int64_t depth, Side) {
                        if (depth == level) {
                            value(node);
                            more = more || node->left != nullptr || node->right != nullptr;
                        }
                    },
                    level);
            }
            break;
        }
    }
    out.endLine();
}

Facts factsOf(const Node* root) {
    Facts facts;
    walkInOrder<Order::leftFirst>(root, [&](const Node* node, std::int64_t depth, Side) {
        // The first node seeds both extremes, so the size must be raised only after them:
        // otherwise the initial 0 would stay as the smallest of 5 and 8.
        facts.smallest = facts.size == 0 ? node->value : std::min(facts.smallest, node->value);
        facts.largest = facts.size == 0 ? node->value : std::max(facts.largest, node->value);
        ++facts.size;
        facts.height = std::max(facts.height, static_cast<std::uint64_t>(depth));
        facts.leaves += node->left == nullptr && node->right == nullptr ? 1 : 0;
        facts.chain = facts.chain && (node->left == nullptr || node->right == nullptr);
    });
    return facts;
}

void writeFacts(Output& out, const Facts& facts) {
    out.write("size: ");
    out.writeCount(facts.size);
    out.endLine();
    // Without a node the extremes still hold their initial 0, which would read as a value.
    if (facts.size == 0) {
        return;
    }
    const std::pair<std::string_view, std::uint64_t> counts[] = {{"height: ", facts.height},
                                                                 {"leaves: ", facts.leaves}};
    for (const auto& [name, count] : counts) {
        out.write(name);
        out.writeCount(count);
        out.endLine();
    }
    out.write("smallest: ");
    out.writeNumber(facts.smallest);
    out.endLine();
    out.write("largest: ");
    out.writeNumber(facts.largest);
    out.endLine();
}

}  // namespace trees

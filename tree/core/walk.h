#ifndef TREE_WALK_H
#define TREE_WALK_H

#include <climits>
#include <cstdint>
#include <type_traits>

#include "array.h"
#include "node.h"

namespace trees {

// The order of a walk: left subtree, node, right subtree; or the reverse.
enum class Order { leftFirst, rightFirst };

// The side a walk in `order` takes first, and the other.
template <Order order>
constexpr Node* const Node::*nearSide = order == Order::leftFirst ? &Node::left : &Node::right;
template <Order order>
constexpr Node* const Node::*farSide = order == Order::leftFirst ? &Node::right : &Node::left;

// The two moves of every walk below: down to a child, and up to the parent
// by its `parent` link, which every container keeps. Only reads.
struct Mover {
    const Node* node;
    std::int64_t depth = 0;

    void down(const Node* child) {
        node = child;
        ++depth;
    }
    // Up to the parent; true when the node left was its child on `side`.
    bool up(Node* const Node::*side) {
        const Node* const parent = node->parent;
        const bool fromSide = node == parent->*side;
        node = parent;
        --depth;
        return fromSide;
    }
};

// Calls `visit(node, depth, side)` for every node of the subtree at `top`,
// which may be null, in `order`; `depth` counts from 0 at `top`, and `side`
// is Side::top for `top` itself.
//
// The walk needs no memory of its own, so it works after memory ran out and
// at any depth: its way back up is the nodes' `parent` links, which it only
// reads, and never above `top`.
//
// Left first, on this tree, with the steps taken between the visits:
//
//          4         down 4, 2, 1 (near side)   visit 1
//        /   \       up to 2 (reached from near)  visit 2
//       2     5      down 3                      visit 3
//      / \           up past 2, to 4             visit 4
//     1   3          down 5                      visit 5, up to the top: done
//
// With `deepest`, the walk goes no deeper: nodes below that depth are left
// out, as though the nodes at it were leaves.
template <Order order, typename Visit>
void walkInOrder(const Node* top, Visit&& visit, std::int64_t deepest = INT64_MAX) {
    if (top == nullptr) {
        return;
    }
    constexpr auto near = nearSide<order>;
    constexpr auto far = farSide<order>;
    Mover at{top};
    for (;;) {
        // Down the near side: the node reached has nothing to its near side.
        while (at.node->*near != nullptr && at.depth < deepest) {
            at.down(at.node->*near);
        }
        for (;;) {
            const Node* const node = at.node;
            const Side side = node == top                  ? Side::top
                              : node == node->parent->left ? Side::left
                                                           : Side::right;
            visit(node, at.depth, side);
            if (node->*far != nullptr && at.depth < deepest) {
                at.down(node->*far);
                break;
            }
            // Up to the next node reached from its near side: all below it
            // on that side is done, so it comes next.
            bool fromNear = false;
            while (!fromNear) {
                if (at.node == top) {
                    return;
                }
                fromNear = at.up(near);
            }
        }
    }
}

// Calls `visit(node)` for every node of the subtree at `top`, which may be
// null, each before its subtrees and the left subtree before the right,
// needing no memory as `walkInOrder` does.
template <typename Visit>
void walkPreOrder(const Node* top, Visit&& visit) {
    if (top == nullptr) {
        return;
    }
    Mover at{top};
    for (;;) {
        visit(at.node);
        if (const Node* const child = at.node->left != nullptr ? at.node->left : at.node->right) {
            at.down(child);
            continue;
        }
        // Up to the first node reached from its left side that has a right
        // subtree still to do.
        for (;;) {
            if (at.node == top) {
                return;
            }
            if (at.up(&Node::left) && at.node->right != nullptr) {
                at.down(at.node->right);
                break;
            }
        }
    }
}

// Calls `visit(node)`, or `visit(node, depth)` when it takes a depth
// (counted from 0 at `top`), for every node of the subtree at `top`, which
// may be null, children before their parent and the near subtree (the left
// one, in `Order::leftFirst`) before the far one, needing no memory as
// `walkInOrder` does.
template <Order order = Order::leftFirst, typename Visit>
void walkPostOrder(const Node* top, Visit&& visit) {
    if (top == nullptr) {
        return;
    }
    constexpr auto near = nearSide<order>;
    constexpr auto far = farSide<order>;
    Mover at{top};
    for (;;) {
        // Down to the first node in post-order below here: near when it
        // can, far when it must. The far child passed by is fetched now,
        // so that it is at hand when the near subtree is done: most near
        // subtrees are small, and the walk would wait for each otherwise.
        while (const Node* const child =
                   at.node->*near != nullptr ? at.node->*near : at.node->*far) {
            __builtin_prefetch(at.node->*far);
            at.down(child);
        }
        // Up, visiting each node whose subtrees are done, until one is
        // reached from its near side with a far subtree still to do.
        for (;;) {
            if constexpr (std::is_invocable_v<Visit&, const Node*, std::int64_t>) {
                visit(at.node, at.depth);
            } else {
                visit(at.node);
            }
            if (at.node == top) {
                return;
            }
            if (at.up(near) && at.node->*far != nullptr) {
                at.down(at.node->*far);
                break;
            }
        }
    }
}

// The nodes of the subtree at `top`, which may be null: the one count, by
// a walk that needs no memory.
inline std::uint64_t sizeOf(const Node* top) {
    std::uint64_t size = 0;
    walkPreOrder(top, [&size](const Node*) { ++size; });
    return size;
}

// Calls `visit(node)` for every node of the tree at `root`, which may be
// null, level by level from the root and each level left to right. Unlike
// the walks above it needs memory, a queue of every node, taken first:
// false, with nothing visited, when that cannot be had. A walk that must
// not fail goes level by level with `walkInOrder`'s `deepest` instead.
template <typename Visit>
bool walkLevelOrder(const Node* root, Visit&& visit) {
    const std::uint64_t count = sizeOf(root);
    if (count == 0) {
        return true;
    }
    Array<const Node*> queue(count);
    if (!queue) {
        return false;
    }
    std::uint64_t end = 0;
    queue[end++] = root;
    // The nodes a level holds lie anywhere in memory: each is fetched a
    // few nodes ahead of its visit, its children being in the queue since.
    constexpr std::uint64_t ahead = 16;
    for (std::uint64_t at = 0; at < end; ++at) {
        if (at + ahead < end) {
            __builtin_prefetch(queue[at + ahead]);
        }
        const Node* const node = queue[at];
        visit(node);
        if (node->left != nullptr) {
            queue[end++] = node->left;
        }
        if (node->right != nullptr) {
            queue[end++] = node->right;
        }
    }
    return true;
}

}  // namespace trees

#endif

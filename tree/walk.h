#ifndef TREE_WALK_H
#define TREE_WALK_H

#include <climits>
#include <cstdint>

#include "node.h"

// The order of a walk: left subtree, node, right subtree; or the reverse.
enum class Order { leftFirst, rightFirst };

// What a tree's `parent` links hold, which its container tells at compile
// time: every node's parent (a heap), or null everywhere (a search tree).
enum class Links { kept, unset };

// The two moves of every walk below: down to a child, lending it a link
// back up when the tree keeps none, and up to the parent, giving that link
// back. The walk's way up is the `parent` links alone.
template <Links links>
struct Mover {
    Node* node;
    std::int64_t depth = 0;

    void down(Node* child) {
        if constexpr (links == Links::unset) {
            child->parent = node;
        }
        node = child;
        ++depth;
    }
    // Up to the parent; true when the node left was its child on `side`.
    bool up(Node* Node::*side) {
        Node* const parent = node->parent;
        const bool fromSide = node == parent->*side;
        if constexpr (links == Links::unset) {
            node->parent = nullptr;
        }
        node = parent;
        --depth;
        return fromSide;
    }
};

// Calls `visit(node, depth, side)` for every node of the subtree at `top`,
// which may be null, in `order`; `depth` counts from 0 at `top`, and `side`
// is Side::top for `top` itself. `visit` must not change the links.
//
// The walk needs no memory of its own, so it works after memory ran out and
// at any depth: its way back up is the nodes' `parent` links. Where the tree
// keeps them, it only reads them. Where they are unset, it borrows them: at
// every moment the nodes on the path from below `top` down to the node it is
// at, and those alone, have their `parent` set, and the climb clears each
// again, so that all are null when the walk ends. Only links below `top` are
// read or set.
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
template <Order order, Links links, typename Visit>
void walkInOrder(Node* top, Visit&& visit, std::int64_t deepest = INT64_MAX) {
    if (top == nullptr) {
        return;
    }
    constexpr bool leftFirst = order == Order::leftFirst;
    Node* Node::*const near = leftFirst ? &Node::left : &Node::right;
    Node* Node::*const far = leftFirst ? &Node::right : &Node::left;
    Mover<links> at{top};
    for (;;) {
        // Down the near side: the node reached has nothing to its near side.
        while (at.node->*near != nullptr && at.depth < deepest) {
            at.down(at.node->*near);
        }
        for (;;) {
            Node* const node = at.node;
            const Side side = node == top                  ? Side::top
                              : node == node->parent->left ? Side::left
                                                           : Side::right;
            visit(static_cast<const Node*>(node), at.depth, side);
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
// needing no memory and borrowing links as `walkInOrder` does; `visit` may
// change a node's `mark`, not its links.
template <Links links, typename Visit>
void walkPreOrder(Node* top, Visit&& visit) {
    if (top == nullptr) {
        return;
    }
    Mover<links> at{top};
    for (;;) {
        visit(at.node);
        if (Node* const child = at.node->left != nullptr ? at.node->left : at.node->right) {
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

// Calls `visit(node)` for every node of the subtree at `top`, which may be
// null, children before their parent and the left subtree before the
// right. Like `walkInOrder`, it needs no memory, borrows unset `parent`
// links on the way down and clears each on the way up, and reads no link
// above `top`; `visit` must not change the links, but may a node's `mark`.
template <Links links, typename Visit>
void walkPostOrder(Node* top, Visit&& visit) {
    if (top == nullptr) {
        return;
    }
    Mover<links> at{top};
    for (;;) {
        // Down to the first node in post-order below here: left when it
        // can, right when it must.
        while (Node* const child = at.node->left != nullptr ? at.node->left : at.node->right) {
            at.down(child);
        }
        // Up, visiting each node whose subtrees are done, until one is
        // reached from its left side with a right subtree still to do.
        for (;;) {
            visit(at.node);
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

#endif

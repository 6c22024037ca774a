#ifndef TREE_WALK_H
#define TREE_WALK_H

#include <cstdint>

#include "node.h"

// How a node hangs from its parent: the top of a walk hangs from nothing.
enum class Hang { top, left, right };

// The order of a walk: left subtree, node, right subtree; or the reverse.
enum class Order { leftFirst, rightFirst };

// Calls `visit(node, depth, hang)` for every node of the subtree at `top`,
// which may be null, in `order`; `depth` counts from 0 at `top`.
//
// The walk needs no memory of its own, so it works after memory ran out and
// at any depth: it borrows the nodes' `parent` links as its way back up.
// Below `top`, either every node's `parent` is its parent (as in a heap), or
// none is set (as in a search tree); each is as it was when the walk ends.
// `visit` must not change the links.
template <Order order, typename Visit>
void walkInOrder(Node* top, Visit&& visit) {
    if (top == nullptr) {
        return;
    }
    // The side visited first, and the other.
    constexpr bool leftFirst = order == Order::leftFirst;
    Node* Node::*const near = leftFirst ? &Node::left : &Node::right;
    Node* Node::*const far = leftFirst ? &Node::right : &Node::left;
    Node* node = top;
    std::int64_t depth = 0;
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
        ++depth;
    };
    auto visitNode = [&] {
        const Hang hang = node == top                  ? Hang::top
                          : node == node->parent->left ? Hang::left
                                                       : Hang::right;
        visit(static_cast<const Node*>(node), depth, hang);
    };
    for (;;) {
        while (node->*near != nullptr) {
            down(node->*near);
        }
        visitNode();
        if (node->*far != nullptr) {
            down(node->*far);
            continue;
        }
        // Climb until a node is reached from its near side: it comes next,
        // then its far subtree.
        for (;;) {
            if (node == top) {
                return;
            }
            Node* const parent = node->parent;
            const bool fromNear = node == parent->*near;
            if (borrowing) {
                node->parent = nullptr;
            }
            node = parent;
            --depth;
            if (fromNear) {
                visitNode();
                if (node->*far != nullptr) {
                    down(node->*far);
                    break;
                }
            }
        }
    }
}

#endif

#ifndef TREE_SCENE_H
#define TREE_SCENE_H

#include <cstdint>

#include "decimal.h"
#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "tidy.h"
#include "walk.h"

namespace trees {

// What every drawing counts of a tree before it draws: its nodes, its
// levels and the digits of its widest value, in one walk.
struct Extent {
    std::uint64_t count = 0;
    std::uint64_t levels = 0;
    std::uint32_t digits = 1;  // 1 for the empty tree
};

Extent extentOf(const Node* root);

// A node as the columns placement puts it: every node has columns of its
// own, given out in in-order, one apart, so that a node's left subtree lies
// left of it and its right subtree right of it, and the drawing read left
// to right is the in-order. It needs no memory at all.
struct Placed {
    const Node* node;
    std::int64_t depth;
    Side side;
    std::uint64_t number;  // in in-order, from 0
    std::uint64_t column;  // of its first character
    std::uint64_t width;   // the columns it takes
};

// One scene under every drawing of a tree: the tree's extent, each node's
// mark, and each node's place, computed once: the tidy layout (tidy.h),
// or, in the in-order placement and when the layout's memory cannot be
// had, the columns. The writers only serialise it. Each node takes the
// columns of its digits, or, `uniform`, as many as the widest value: the
// pictures draw every node the same size. `Length` is the tidy layout's.
template <typename Length>
class BasicScene {
public:
    // Of the tree at `root`, which may be null, marked as `marks` says,
    // which may be null for none; both must outlive the scene. The tidy
    // layout counts the tree as it copies it; the columns take a walk of
    // their own for it.
    BasicScene(const Node* root, const Highlight* marks, Placement placement, bool uniform)
        : root_(root),
          marks_(marks),
          tidy_(placement == Placement::tidy ? root : nullptr, marks, uniform),
          extent_(tidy_ ? Extent{tidy_.count(), tidy_.height(), tidy_.digits()} : extentOf(root)),
          uniform_(uniform ? extent_.digits : 0) {}

    const Node* root() const { return root_; }
    const Extent& extent() const { return extent_; }
    // The columns of every node, or 0 when each takes its own digits'.
    std::uint32_t uniform() const { return uniform_; }
    Mark markOf(const Node* node, std::int64_t depth) const {
        return trees::markOf(marks_, root_, node, depth);
    }

    // Whether the tidy layout holds the places; else they are the columns.
    bool laidOut() const { return static_cast<bool>(tidy_); }
    const BasicTidyLayout<Length>& tidy() const { return tidy_; }

    // The columns a node's value takes.
    std::uint64_t widthOf(const Node* node) const {
        return uniform_ > 0 ? uniform_ : decimal::width(node->value);
    }
    // Calls `visit(placed)` for every node in the columns, in in-order.
    template <typename Visit>
    void walkColumns(Visit&& visit) const {
        std::uint64_t column = 0;
        std::uint64_t number = 0;
        walkInOrder<Order::leftFirst>(root_, [&](const Node* node, std::int64_t depth, Side side) {
            const std::uint64_t width = widthOf(node);
            visit(Placed{node, depth, side, number++, column, width});
            column += width + 1;
        });
    }
    // Where the columns put a child of `at`, which it must have: found by
    // counting the nodes that lie between them in in-order, with a walk
    // that needs no memory.
    Placed leftOf(const Placed& at) const {
        const Node* const child = at.node->left;
        const std::uint64_t between = sizeOf(child->right);
        const std::uint64_t width = widthOf(child);
        return Placed{child,
                      at.depth + 1,
                      Side::left,
                      at.number - 1 - between,
                      at.column - columnsOf(child->right, between) - width - 1,
                      width};
    }
    Placed rightOf(const Placed& at) const {
        const Node* const child = at.node->right;
        const std::uint64_t between = sizeOf(child->left);
        return Placed{child,
                      at.depth + 1,
                      Side::right,
                      at.number + 1 + between,
                      at.column + at.width + 1 + columnsOf(child->left, between),
                      widthOf(child)};
    }

private:
    // The columns the subtree at `top` of `size` nodes takes, one past each.
    std::uint64_t columnsOf(const Node* top, std::uint64_t size) const {
        if (uniform_ > 0) {
            return size * (std::uint64_t{uniform_} + 1);
        }
        std::uint64_t columns = 0;
        walkPreOrder(top, [&](const Node* node) { columns += widthOf(node) + 1; });
        return columns;
    }

    const Node* root_;
    const Highlight* marks_;
    BasicTidyLayout<Length> tidy_;
    Extent extent_;
    std::uint32_t uniform_;
};

// The top-down drawing's scene, on whole columns.
using TextScene = BasicScene<std::int32_t>;
// The pictures', every node as wide as the widest value.
using PictureScene = BasicScene<double>;

}  // namespace trees

#endif

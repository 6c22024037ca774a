#ifndef TREE_TIDY_H
#define TREE_TIDY_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "array.h"
#include "highlight.h"
#include "node.h"

namespace trees {

// Reingold and Tilford's tidy layout of a tree, on the columns of a line of
// text: along a level the values stand in order, at least one column apart;
// subtrees go as close together as that allows, with room between two
// children for their parent and a column on either side of it (for the `/`
// and `\` of the top-down drawing); a parent stands centred over its two
// children, or next to an only child. Each value takes the columns of its
// digits, or, with `uniform`, that many: the pictures draw every node the
// same size.
//
// On whole columns (`Length` an integer), a parent whose children leave an
// odd number of columns between them stands half a column left of their
// middle, as a line of text must. A picture has no columns to keep to:
// with `Length` a floating-point type, the same rules place every parent at
// its children's exact middle, and siblings exactly as far apart as their
// contours need, which may then be a fraction of a column.
//
// What it keeps is a scene's display list: each node's value, mark, place
// and shape, numbered in post-order, the root last, which names it in a
// graph; and the numbers in level order, so that a drawing reads it level
// by level, each level left to right, and never the tree.
//
// Takes one walk over the tree, level by level, which copies what the
// layout needs into arrays, then into post-order, so that the rest reads
// memory in order and not nodes spread over it; time in proportion to the
// nodes; and memory of 13 bytes a node on whole columns, and while the
// walk goes, 8 bytes for each node of about two levels; 17 in a picture's. The subtrees' contours
// are made in post-order and each given back when its parent takes it in, so the few alive at once
// are held in a pool of their own, which stays in the caches: about the sum of the heights of the
// subtrees that wait for their parents, a few thousand entries over a random tree of 10^6 nodes,
// but a whole chain's height over a chain.
template <typename Length>
class BasicTidyLayout {
public:
    // Lays out the tree at `root`, each node marked as `marks` says (none
    // when null) and, when `uniform`, each as wide as the widest value,
    // unless `root` is null or the tree has more than `most` nodes; test
    // the layout for whether it was made and its memory could be had.
    BasicTidyLayout(const Node* root, const Highlight* marks, bool uniform);
    explicit operator bool() const { return ready_; }

    std::uint32_t count() const { return count_; }
    std::uint32_t height() const { return height_; }  // the number of levels
    std::uint32_t digits() const { return digits_; }  // of the widest value
    // The columns of the widest line.
    Length width() const { return width_; }

    // The nodes of level `level` from left to right, by their places in
    // level order: from `first(level)` up to `first(level + 1)`, which is
    // `count()` past the last level. The children of one level's nodes,
    // in order, a left child before a right one, are the next level's.
    std::uint32_t first(std::uint32_t level) const {
        return level < height_ ? levels_[level] : count_;
    }

    // Fetches what the node `ahead` places on from `at` holds: a drawing
    // that calls it at each node it reads along a level does not wait for
    // the nodes one by one, which lie spread over the arrays in post-order.
    // Far enough ahead for a few nodes' fetches to overlap, near enough for
    // the fetched to stay in the caches until they are read; the walk that
    // copies the tree fetches its nodes as far ahead.
    static constexpr std::uint32_t ahead = 16;
    void fetch(std::uint32_t at) const {
        if (at + ahead < count_) {
            const std::uint32_t number = order_[at + ahead];
            __builtin_prefetch(&value_[number]);
            __builtin_prefetch(&shape_[number]);
            __builtin_prefetch(&column_[number]);
        }
    }

    // Of the node at place `at` in level order:
    // its number in post-order, the root last, which names it in a graph;
    std::uint32_t number(std::uint32_t at) const { return order_[at]; }
    std::int32_t value(std::uint32_t at) const { return value_[order_[at]]; }
    Mark mark(std::uint32_t at) const { return static_cast<Mark>(shape_[order_[at]] >> markShift); }
    bool hasLeft(std::uint32_t at) const { return (shape_[order_[at]] & leftChild) != 0; }
    bool hasRight(std::uint32_t at) const { return (shape_[order_[at]] & rightChild) != 0; }
    // whether it is a left child;
    bool isLeft(std::uint32_t at) const { return (shape_[order_[at]] & onLeft) != 0; }
    // the column of the first character of its value.
    Length column(std::uint32_t at) const { return column_[order_[at]]; }

    // The most nodes laid out: the columns of the widest line, at most
    // twelve a node, stay within 32 bits.
    static constexpr std::uint32_t most = INT32_MAX / 12;

private:
    // A contour of a laid-out subtree: for each of its levels from the top,
    // the first and the past-the-last column that its nodes take on that
    // line, their values and the underscores that lead to their children.
    // Each entry holds them as differences from the entry above; the first,
    // from the subtree's root. So a whole contour moves with its first
    // entry, and a parent builds its own from its children's in the time of
    // the shorter.
    struct Entry {
        Length left;
        Length right;
        std::uint32_t next;  // the entry of the next level, or `none`
        // In a contour's first entry, the subtree's nodes: the number of
        // a right child less its subtree's size is its left sibling's.
        std::uint32_t size;
    };
    // What sums and differences of lengths are worked out in.
    using Wide = std::conditional_t<std::is_integral_v<Length>, std::int64_t, double>;
    static constexpr std::uint32_t none = UINT32_MAX;
    // The bits of a node's shape.
    static constexpr std::uint8_t leftChild = 1;
    static constexpr std::uint8_t rightChild = 2;
    static constexpr std::uint8_t onLeft = 4;
    static constexpr int markShift = 3;

    std::uint64_t widthOf(std::uint32_t slot) const;
    bool copy(const Node* root, const Highlight* marks);
    bool layOut(std::uint32_t at);
    std::uint32_t newEntry();
    void freeEntry(std::uint32_t entry);
    void place();

    std::uint32_t uniform_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t digits_ = 1;
    Length width_ = 0;
    bool ready_ = false;
    // By post-order number, copied from the tree by the one walk.
    Array<std::int32_t> value_;
    Array<std::uint8_t> shape_;  // the bits above, and the mark
    // While the walk copies, the values in its order; while a subtree
    // waits for its parent, the first entry of its contour; then its
    // offset from its parent's column, < 0 for a left child; then its
    // column on the line, never below 0.
    Array<Length> column_;
    // The room of this and of `shape_`, which grow as the walk goes.
    std::uint32_t copied_ = 0;
    // Each node's number in post-order, by its place in level order, the
    // walk's.
    Array<std::uint32_t> order_;
    // The place of the first node of each level, and past the last.
    Array<std::uint32_t> levels_;
    // The contours' entries, and the first of those free.
    Array<Entry> entries_;
    std::uint32_t capacity_ = 0;
    std::uint32_t used_ = 0;
    std::uint32_t free_ = none;
};

// The top-down drawing's, on whole columns.
using TidyLayout = BasicTidyLayout<std::int32_t>;
// The pictures', each parent at its children's exact middle.
using PictureLayout = BasicTidyLayout<double>;

extern template class BasicTidyLayout<std::int32_t>;
extern template class BasicTidyLayout<double>;

}  // namespace trees

#endif

#ifndef TREE_TIDY_H
#define TREE_TIDY_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "node.h"

namespace trees {

// An array of `count` zeroed values from calloc, which never throws (`new`
// of an array may throw inside, and then terminate when even the
// exception's memory is gone): null when it cannot be had.
template <typename T>
class Array {
public:
    explicit Array(std::size_t count)
        // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers
        : data_(count == 0 ? nullptr : static_cast<T*>(std::calloc(count, sizeof(T)))) {}
    ~Array() { std::free(data_); }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    Array(Array&&) = delete;
    Array& operator=(Array&&) = delete;

    T& operator[](std::size_t at) { return data_[at]; }
    const T& operator[](std::size_t at) const { return data_[at]; }
    T* get() { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    T* data_;
};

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
// Takes memory in proportion to the tree and time in proportion to its
// nodes. Each node has a slot, numbered in post-order: the root's is the
// last, a node's right child is the slot before its own, and its left child
// the slot before its right subtree.
template <typename Length>
class BasicTidyLayout {
public:
    // Lays out the tree at `root`, which is not null; test the layout for
    // whether its memory could be had.
    explicit BasicTidyLayout(const Node* root, std::uint32_t uniform = 0);
    explicit operator bool() const { return ready_; }

    std::uint32_t count() const { return count_; }
    std::uint32_t height() const { return height_; }  // the number of levels
    // The columns of the widest line.
    Length width() const { return width_; }
    std::uint32_t root() const { return count_ - 1; }

    // The slots of level `level` from left to right are `inOrder(k)` for k
    // from `levelBegin(level)` up to `levelBegin(level + 1)`.
    std::uint32_t levelBegin(std::uint32_t level) const { return levels_[level]; }
    std::uint32_t inOrder(std::uint32_t k) const { return order_[k]; }

    // The most nodes laid out: the columns of the widest line, at most
    // twelve a node, stay within 32 bits.
    static constexpr std::uint32_t most = INT32_MAX / 12;

    const Node* node(std::uint32_t at) const { return nodes_[at]; }
    // The column of the first character of its value.
    Length column(std::uint32_t at) const { return column_[at]; }
    std::uint32_t depth(std::uint32_t at) const { return depth_[at]; }
    // Whether it is a left child.
    bool isLeft(std::uint32_t at) const { return offset_[at] < 0; }
    // The slots of its children, which it must have.
    static std::uint32_t right(std::uint32_t at) { return at - 1; }
    std::uint32_t left(std::uint32_t at) const {
        return nodes_[at]->right != nullptr ? at - 1 - size_[at - 1] : at - 1;
    }
    // The columns its own value takes.
    std::uint64_t widthOf(const Node* node) const;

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
    };
    // What sums and differences of lengths are worked out in.
    using Wide = std::conditional_t<std::is_integral_v<Length>, std::int64_t, double>;
    static constexpr std::uint32_t none = UINT32_MAX;

    void layOut(std::uint32_t at);
    void place();

    std::uint32_t uniform_;
    std::uint32_t count_ = 0;
    std::uint32_t height_ = 0;
    Length width_ = 0;
    bool ready_ = false;
    // 36 bytes a node in all on whole columns, 56 in a picture's.
    Array<const Node*> nodes_;
    Array<std::uint32_t> size_;  // of the subtree
    Array<std::uint32_t> depth_;
    Array<Length> offset_;  // from the parent's column; < 0 for a left child
    Array<Length> column_;  // on the line, never below 0
    // Each node's own is the first of its contour, while the layout is
    // made; then, the contours done with, its memory holds the slots level
    // by level, left to right (`order_`), and after them where each level
    // begins in them (`levels_`): three words a node, or more, hold both.
    Array<Entry> entries_;
    std::uint32_t* order_ = nullptr;
    std::uint32_t* levels_ = nullptr;
};

// The top-down drawing's, on whole columns.
using TidyLayout = BasicTidyLayout<std::int32_t>;
// The pictures', each parent at its children's exact middle.
using PictureLayout = BasicTidyLayout<double>;

extern template class BasicTidyLayout<std::int32_t>;
extern template class BasicTidyLayout<double>;

}  // namespace trees

#endif

#include "tidy.h"

#include <algorithm>

#include "decimal.h"
#include "walk.h"

namespace trees {

template <typename Length>
std::uint64_t BasicTidyLayout<Length>::widthOf(const Node* node) const {
    return uniform_ > 0 ? uniform_ : decimal::width(node->value);
}

template <typename Length>
BasicTidyLayout<Length>::BasicTidyLayout(const Node* root, std::uint64_t count,
                                         std::uint64_t levels, const Highlight* marks,
                                         std::uint32_t uniform)
    : uniform_(uniform) {
    if (root == nullptr || count == 0 || count > most) {
        return;
    }
    count_ = static_cast<std::uint32_t>(count);
    height_ = static_cast<std::uint32_t>(levels);
    if (!column_.reset(count_) || !size_.reset(count_) || !children_.reset(count_) ||
        !levels_.reset(std::size_t{height_} + 1)) {
        return;
    }
    // A start that most trees' contours never outgrow.
    capacity_ = std::min<std::uint32_t>(count_, 4096);
    if (!entries_.reset(capacity_)) {
        return;
    }
    std::uint32_t slot = 0;
    bool laidOut = true;
    walkPostOrder(root, [&](const Node* node, std::int64_t depth) {
        if (laidOut) {
            ++levels_[static_cast<std::size_t>(depth) + 1];
            laidOut = layOut(slot++, node);
        }
    });
    if (!laidOut) {
        return;
    }
    place();
    ready_ = list(root, marks);
}

// A new entry, from those free or the pool grown; `none` when the pool
// cannot grow.
template <typename Length>
std::uint32_t BasicTidyLayout<Length>::newEntry() {
    if (free_ != none) {
        const std::uint32_t entry = free_;
        free_ = entries_[entry].next;
        return entry;
    }
    if (used_ == capacity_) {
        // Never more entries than nodes: each node's is its first.
        const std::uint32_t grown = std::min<std::uint32_t>(count_, 2 * capacity_);
        if (!entries_.grow(grown)) {
            return none;
        }
        capacity_ = grown;
    }
    return used_++;
}

template <typename Length>
void BasicTidyLayout<Length>::freeEntry(std::uint32_t entry) {
    entries_[entry].next = free_;
    free_ = entry;
}

// Lays out the subtree of `node`, numbered `at`, whose children's subtrees
// are laid out; false when its contour's entry cannot be had.
template <typename Length>
bool BasicTidyLayout<Length>::layOut(std::uint32_t at, const Node* node) {
    const std::uint32_t own = newEntry();
    if (own == none) {
        return false;
    }
    const auto ownWidth = static_cast<Wide>(widthOf(node));
    Entry* const entries = entries_.get();
    Entry& first = entries[own];
    const Node* const a = node->left;
    const Node* const b = node->right;
    const std::uint32_t sb = b != nullptr ? at - 1 : none;
    const std::uint32_t sa = a == nullptr ? none : b != nullptr ? at - 1 - size_[at - 1] : at - 1;
    size_[at] = 1 + (a != nullptr ? size_[sa] : 0) + (b != nullptr ? size_[sb] : 0);
    children_[at] =
        static_cast<std::uint8_t>((a != nullptr ? leftChild : 0) | (b != nullptr ? rightChild : 0));
    // Each child's contour begins where its number's place says, until now.
    auto headOf = [this](std::uint32_t slot) { return static_cast<std::uint32_t>(column_[slot]); };
    auto narrow = [](Wide columns) { return static_cast<Length>(columns); };
    column_[at] = static_cast<Length>(own);
    if (a == nullptr && b == nullptr) {
        first = {0, narrow(ownWidth), none};
        return true;
    }
    if (a == nullptr || b == nullptr) {
        // The only child's contour goes on below the parent's line.
        const bool isLeft = a != nullptr;
        const Node* const child = isLeft ? a : b;
        const std::uint32_t slot = isLeft ? sa : sb;
        const std::uint32_t head = headOf(slot);
        const auto childWidth = static_cast<Wide>(widthOf(child));
        const Wide offset = isLeft ? -(childWidth + 1) : ownWidth + 1;
        column_[slot] = narrow(offset);
        first = {0, narrow(ownWidth), head};
        Entry& below = entries[head];
        below.left = narrow(below.left + offset);
        below.right = narrow(below.right + offset - ownWidth);
        return true;
    }
    const std::uint32_t ha = headOf(sa);
    const std::uint32_t hb = headOf(sb);
    const auto leftWidth = static_cast<Wide>(widthOf(a));
    // How far the right child must stand from the left one: first for the
    // parent between them, then for every line the two subtrees share.
    Wide apart = leftWidth + ownWidth + 2;
    std::uint32_t ea = ha;
    std::uint32_t eb = hb;
    Wide aLeft = 0;
    Wide aRight = 0;
    Wide bLeft = 0;
    Wide bRight = 0;
    for (; ea != none && eb != none; ea = entries[ea].next, eb = entries[eb].next) {
        aRight += entries[ea].right;
        bLeft += entries[eb].left;
        apart = std::max<Wide>(apart, aRight + 1 - bLeft);
    }
    // The parent's value may start from just past the `/` below the end
    // of its left child, and must end before the `\` before its right one.
    // On whole columns, the middle rounds to the left.
    const Wide lowest = leftWidth + 1;
    const Wide highest = apart - 1 - ownWidth;
    const Wide column = lowest + (highest - lowest) / 2;
    const Wide offsetA = -column;
    const Wide offsetB = apart - column;
    column_[sa] = narrow(offsetA);
    column_[sb] = narrow(offsetB);
    // The parent's line: from past its left child's `/` to its right
    // child's `\`, over the underscores.
    first = {narrow(offsetA + leftWidth + 1), narrow(offsetB - 1), ha};
    // Below, the left subtree's left side and the right one's right side,
    // written into the left subtree's entries, which are no longer its own;
    // the right one's entries there are done with.
    Wide previousLeft = first.left;
    Wide previousRight = first.right;
    std::uint32_t last = own;
    ea = ha;
    eb = hb;
    aLeft = aRight = bLeft = bRight = 0;
    for (; ea != none && eb != none;) {
        aLeft += entries[ea].left;
        aRight += entries[ea].right;
        bLeft += entries[eb].left;
        bRight += entries[eb].right;
        const std::uint32_t nextA = entries[ea].next;
        const std::uint32_t nextB = entries[eb].next;
        freeEntry(eb);
        const Wide lineLeft = aLeft + offsetA;
        const Wide lineRight = bRight + offsetB;
        entries[ea].left = narrow(lineLeft - previousLeft);
        entries[ea].right = narrow(lineRight - previousRight);
        entries[last].next = ea;
        last = ea;
        previousLeft = lineLeft;
        previousRight = lineRight;
        ea = nextA;
        eb = nextB;
    }
    // Deeper still, the taller subtree alone, from where the two parted.
    const bool aGoesOn = ea != none;
    const std::uint32_t tail = aGoesOn ? ea : eb;
    entries[last].next = tail;
    if (tail != none) {
        const Wide offset = aGoesOn ? offsetA : offsetB;
        const Wide tailLeft = (aGoesOn ? aLeft : bLeft) + entries[tail].left + offset;
        const Wide tailRight = (aGoesOn ? aRight : bRight) + entries[tail].right + offset;
        entries[tail].left = narrow(tailLeft - previousLeft);
        entries[tail].right = narrow(tailRight - previousRight);
    }
    return true;
}

// Gives every node its column, from its offset; the contours, the sizes
// and the shapes are then done with.
template <typename Length>
void BasicTidyLayout<Length>::place() {
    // The root's column puts the leftmost thing of any line at column 0;
    // the levels are the root's contour's entries.
    const std::uint32_t top = count_ - 1;
    Wide lineLeft = 0;
    Wide lineRight = 0;
    Wide leftmost = 0;
    Wide rightmost = 0;
    for (auto entry = static_cast<std::uint32_t>(column_[top]); entry != none;
         entry = entries_[entry].next) {
        lineLeft += entries_[entry].left;
        lineRight += entries_[entry].right;
        leftmost = std::min<Wide>(leftmost, lineLeft);
        rightmost = std::max<Wide>(rightmost, lineRight);
    }
    entries_.release();
    width_ = static_cast<Length>(rightmost - leftmost);
    // Parents come after their children in post-order: from the last
    // number down, every parent's column is known before its children's.
    column_[top] = static_cast<Length>(-leftmost);
    for (std::uint32_t at = top + 1; at-- > 0;) {
        const std::uint8_t children = children_[at];
        if ((children & rightChild) != 0) {
            column_[at - 1] = static_cast<Length>(static_cast<Wide>(column_[at]) + column_[at - 1]);
        }
        if ((children & leftChild) != 0) {
            const std::uint32_t left =
                (children & rightChild) != 0 ? at - 1 - size_[at - 1] : at - 1;
            column_[left] = static_cast<Length>(static_cast<Wide>(column_[at]) + column_[left]);
        }
    }
    size_.release();
    children_.release();
}

// Lists the nodes level by level, left to right; false when the list's
// memory cannot be had.
template <typename Length>
bool BasicTidyLayout<Length>::list(const Node* root, const Highlight* marks) {
    if (!value_.reset(count_) || !shape_.reset(count_) || !slot_.reset(count_)) {
        return false;
    }
    std::uint32_t* const levels = levels_.get();
    for (std::uint32_t level = 1; level <= height_; ++level) {
        levels[level] += levels[level - 1];
    }
    // Of two nodes on one level, neither lies below the other, so
    // post-order meets the left one first.
    std::uint32_t slot = 0;
    walkPostOrder(root, [&](const Node* node, std::int64_t depth) {
        const std::uint32_t k = levels[depth]++;
        const bool isLeft = node != root && node == node->parent->left;
        value_[k] = node->value;
        shape_[k] = static_cast<std::uint8_t>(
            (node->left != nullptr ? leftChild : 0) | (node->right != nullptr ? rightChild : 0) |
            (isLeft ? onLeft : 0) |
            static_cast<int>(markOf(marks, root, node, depth)) << markShift);
        slot_[k] = slot++;
    });
    // Each level's start is now where the next began.
    for (std::uint32_t level = height_; level > 0; --level) {
        levels[level] = levels[level - 1];
    }
    levels[0] = 0;
    return true;
}

template class BasicTidyLayout<std::int32_t>;
template class BasicTidyLayout<double>;

}  // namespace trees

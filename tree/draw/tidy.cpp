#include "tidy.h"

#include <algorithm>
#include <new>

#include "decimal.h"
#include "walk.h"

namespace trees {

namespace {

// The nodes of the tree at `root`, or 0 when there are too many for the
// slots' numbers.
std::uint32_t countOf(const Node* root) {
    std::uint64_t count = 0;
    walkPreOrder(root, [&count](const Node*) { ++count; });
    return count <= TidyLayout::most ? static_cast<std::uint32_t>(count) : 0;
}

}  // namespace

template <typename Length>
std::uint64_t BasicTidyLayout<Length>::widthOf(const Node* node) const {
    return uniform_ > 0 ? uniform_ : decimal::width(node->value);
}

template <typename Length>
BasicTidyLayout<Length>::BasicTidyLayout(const Node* root, std::uint32_t uniform)
    : uniform_(uniform),
      count_(countOf(root)),
      nodes_(count_),
      size_(count_),
      depth_(count_),
      offset_(count_),
      column_(count_),
      entries_(count_) {
    if (count_ == 0 || !(nodes_ && size_ && depth_ && offset_ && column_ && entries_)) {
        return;
    }
    std::uint32_t slot = 0;
    walkPostOrder(root, [&](const Node* node) {
        nodes_[slot] = node;
        layOut(slot);
        ++slot;
    });
    place();
    ready_ = true;
}

// Lays out the subtree at slot `at`, whose children's subtrees are laid out.
template <typename Length>
void BasicTidyLayout<Length>::layOut(std::uint32_t at) {
    const Node* const node = nodes_[at];
    const auto own = static_cast<Wide>(widthOf(node));
    Entry* const entries = entries_.get();
    Entry& first = entries[at];
    const Node* const a = node->left;
    const Node* const b = node->right;
    const std::uint32_t sa = a != nullptr ? left(at) : none;
    const std::uint32_t sb = b != nullptr ? right(at) : none;
    size_[at] = 1 + (a != nullptr ? size_[sa] : 0) + (b != nullptr ? size_[sb] : 0);
    auto narrow = [](Wide columns) { return static_cast<Length>(columns); };
    if (a == nullptr && b == nullptr) {
        first = {0, narrow(own), none};
        return;
    }
    if (a == nullptr || b == nullptr) {
        // The only child's contour goes on below the parent's line.
        const bool isLeft = a != nullptr;
        const Node* const child = isLeft ? a : b;
        const std::uint32_t slot = isLeft ? sa : sb;
        const auto childWidth = static_cast<Wide>(widthOf(child));
        const Wide offset = isLeft ? -(childWidth + 1) : own + 1;
        offset_[slot] = narrow(offset);
        first = {0, narrow(own), slot};
        Entry& below = entries[slot];
        below.left = narrow(below.left + offset);
        below.right = narrow(below.right + offset - own);
        return;
    }
    const auto leftWidth = static_cast<Wide>(widthOf(a));
    // How far the right child must stand from the left one: first for the
    // parent between them, then for every line the two subtrees share.
    Wide apart = leftWidth + own + 2;
    std::uint32_t ea = sa;
    std::uint32_t eb = sb;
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
    const Wide highest = apart - 1 - own;
    const Wide column = lowest + (highest - lowest) / 2;
    const Wide offsetA = -column;
    const Wide offsetB = apart - column;
    offset_[sa] = narrow(offsetA);
    offset_[sb] = narrow(offsetB);
    // The parent's line: from past its left child's `/` to its right
    // child's `\`, over the underscores.
    first = {narrow(offsetA + leftWidth + 1), narrow(offsetB - 1), sa};
    // Below, the left subtree's left side and the right one's right side,
    // written into the left subtree's entries, which are no longer its own.
    Wide previousLeft = first.left;
    Wide previousRight = first.right;
    std::uint32_t last = at;
    ea = sa;
    eb = sb;
    aLeft = aRight = bLeft = bRight = 0;
    for (; ea != none && eb != none;) {
        aLeft += entries[ea].left;
        aRight += entries[ea].right;
        bLeft += entries[eb].left;
        bRight += entries[eb].right;
        const std::uint32_t nextA = entries[ea].next;
        const std::uint32_t nextB = entries[eb].next;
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
}

// Gives every slot its column and depth, and orders the slots level by
// level.
template <typename Length>
void BasicTidyLayout<Length>::place() {
    // The root's column puts the leftmost thing of any line at column 0;
    // the levels are the root's contour's entries.
    const std::uint32_t top = root();
    Wide lineLeft = 0;
    Wide lineRight = 0;
    Wide leftmost = 0;
    Wide rightmost = 0;
    for (std::uint32_t entry = top; entry != none; entry = entries_[entry].next) {
        lineLeft += entries_[entry].left;
        lineRight += entries_[entry].right;
        leftmost = std::min<Wide>(leftmost, lineLeft);
        rightmost = std::max<Wide>(rightmost, lineRight);
        ++height_;
    }
    width_ = static_cast<Length>(rightmost - leftmost);
    // Parents come after their children in post-order: from the last slot
    // down, every parent's column and depth are known before its children's.
    column_[top] = static_cast<Length>(-leftmost);
    depth_[top] = 0;
    for (std::uint32_t at = top + 1; at-- > 0;) {
        const Node* const node = nodes_[at];
        for (const bool isLeft : {true, false}) {
            if ((isLeft ? node->left : node->right) != nullptr) {
                const std::uint32_t child = isLeft ? left(at) : right(at);
                column_[child] =
                    static_cast<Length>(static_cast<Wide>(column_[at]) + offset_[child]);
                depth_[child] = depth_[at] + 1;
            }
        }
    }
    // Each level's slots, left to right: of two nodes on one level, neither
    // lies below the other, so post-order meets the left one first. The
    // contours are done with: their memory holds the order and the levels.
    static_assert(sizeof(Entry) >= 3 * sizeof(std::uint32_t), "three words a node");
    auto* const words = static_cast<std::uint32_t*>(static_cast<void*>(entries_.get()));
    for (std::size_t word = 0; word < 3 * std::size_t{count_}; ++word) {
        new (words + word) std::uint32_t(0);  // words now, the entries gone
    }
    order_ = std::launder(words);
    levels_ = order_ + count_;
    std::uint32_t* const levels = levels_;
    std::fill(levels, levels + height_ + 1, 0);
    for (std::uint32_t at = 0; at <= top; ++at) {
        ++levels[depth_[at] + 1];
    }
    for (std::uint32_t level = 1; level <= height_; ++level) {
        levels[level] += levels[level - 1];
    }
    for (std::uint32_t at = 0; at <= top; ++at) {
        order_[levels[depth_[at]]++] = at;
    }
    // Each level's start is now where the next began.
    for (std::uint32_t level = height_; level > 0; --level) {
        levels[level] = levels[level - 1];
    }
    levels[0] = 0;
}

template class BasicTidyLayout<std::int32_t>;
template class BasicTidyLayout<double>;

}  // namespace trees

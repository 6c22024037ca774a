#include "tidy.h"

#include <algorithm>
#include <cstring>

#include "decimal.h"
#include "walk.h"

namespace trees {

template <typename Length>
std::uint64_t BasicTidyLayout<Length>::widthOf(std::uint32_t slot) const {
    return uniform_ > 0 ? uniform_ : decimal::width(value_[slot]);
}

template <typename Length>
BasicTidyLayout<Length>::BasicTidyLayout(const Node* root, const Highlight* marks, bool uniform) {
    if (root == nullptr || !copy(root, marks)) {
        return;
    }
    uniform_ = uniform ? digits_ : 0;
    // A start that most trees' contours never outgrow.
    capacity_ = std::min<std::uint32_t>(count_, 4096);
    if (!entries_.reset(capacity_)) {
        return;
    }
    for (std::uint32_t at = 0; at < count_; ++at) {
        if (!layOut(at)) {
            return;
        }
    }
    place();
    ready_ = true;
}

// Copies each node's value and shape, by its number in post-order, and
// counts the nodes, the levels and the digits; false when the tree
// has more than `most` nodes or the arrays cannot grow.
//
// A search tree's nodes lie anywhere in memory, and a walk down and up the
// tree waits for each in turn, since where it goes next is in the node it
// waits for. Level by level, the nodes to come are known well ahead: the
// copy goes so, fetching each node some nodes before it reads it, and
// keeps the values (in `column_`, free until the layout) and the shapes in
// that order. Then the shapes alone give every node its number in
// post-order, and each value and shape moves to its place.
template <typename Length>
bool BasicTidyLayout<Length>::copy(const Node* root, const Highlight* marks) {
    // Each room doubled: realloc moves the pages of a large block, and
    // copies none. The first is large enough for malloc to map a
    // picture's columns apart: a block carved from its heap is left there,
    // still in memory, when it grows, and the pictures have no memory to
    // spare.
    auto grown = [](std::uint32_t room) {
        return std::min<std::uint32_t>(most, room < 8192 ? 16384 : 2 * room);
    };
    // The nodes met and not yet read, by their numbers in level order. A
    // picture's columns have the room of a pointer, and each holds its
    // node's until the node's value takes its place, so that the queue
    // takes no memory where the pictures have none to spare. On whole
    // columns, a window of their own that slides along the numbers from
    // `base`, and grows only when more than half of it waits, so that it
    // holds about two levels.
    // NOLINTNEXTLINE(bugprone-sizeof-expression): a pointer, held in the columns
    constexpr std::size_t pointerRoom = sizeof(const Node*);
    constexpr bool inColumns = sizeof(Length) >= pointerRoom;
    Array<const Node*> queue;
    std::uint32_t queueRoom = 0;
    std::uint32_t base = 0;
    auto held = [&](std::uint32_t at) {
        const Node* node = nullptr;
        if constexpr (inColumns) {
            std::memcpy(&node, &column_[at], pointerRoom);
        } else {
            node = queue[at - base];
        }
        return node;
    };
    std::uint32_t met = 0;
    // A node met is numbered at once, its shape begun with its side.
    auto meet = [&](const Node* node, std::uint8_t side) {
        if (met == copied_) {
            const std::uint32_t room = grown(copied_);
            if (room == copied_ || !column_.grow(room) || !shape_.grow(room)) {
                return false;
            }
            copied_ = room;
        }
        if constexpr (inColumns) {
            std::memcpy(&column_[met], &node, pointerRoom);
        } else {
            if (met - base == queueRoom) {
                const std::uint32_t waiting = met - count_;
                if (2 * waiting >= queueRoom) {
                    const std::uint32_t room = grown(queueRoom);
                    if (!queue.grow(room)) {
                        return false;
                    }
                    queueRoom = room;
                } else {
                    std::memmove(queue.get(), queue.get() + (count_ - base), waiting * pointerRoom);
                    base = count_;
                }
            }
            queue[met - base] = node;
        }
        shape_[met] = side;
        ++met;
        return true;
    };
    if (!meet(root, 0)) {
        return false;
    }
    std::uint32_t level = 0;
    std::uint32_t levelEnd = 0;
    std::uint32_t levelRoom = 0;
    for (; count_ < met; ++count_) {
        if (count_ == levelEnd) {
            level += count_ > 0 ? 1 : 0;
            levelEnd = met;
            // Room for the next level's first too, which the last level's
            // end is.
            if (level + 1 >= levelRoom) {
                const std::uint32_t room = grown(levelRoom) + 1;
                if (!levels_.grow(room)) {
                    return false;
                }
                levelRoom = room;
            }
            levels_[level] = count_;
        }
        if (count_ + ahead < met) {
            __builtin_prefetch(held(count_ + ahead));
        }
        const Node* const node = held(count_);
        column_[count_] = static_cast<Length>(node->value);
        shape_[count_] = static_cast<std::uint8_t>(
            shape_[count_] | (node->left != nullptr ? leftChild : 0) |
            (node->right != nullptr ? rightChild : 0) |
            static_cast<int>(markOf(marks, root, node, level)) << markShift);
        digits_ = std::max<std::uint32_t>(digits_, decimal::width(node->value));
        if ((node->left != nullptr && !meet(node->left, onLeft)) ||
            (node->right != nullptr && !meet(node->right, 0))) {
            return false;
        }
    }
    queue.release();
    height_ = level + 1;
    levels_[height_] = count_;
    if (!order_.reset(count_) || !value_.reset(count_)) {
        return false;
    }
    // In level order, the children of the nodes of one level come in the
    // nodes' order: a node's first child is numbered one past all the
    // children of the nodes before it. From the last node back, each
    // subtree's size, from its children's; then from the root on, each
    // child's number in post-order, from its parent's: the right child's
    // just before it, the left child's before all the right subtree. The
    // children's sizes are then done with, and their numbers take their
    // place, as they stay: the nodes in level order, by their numbers.
    std::uint32_t* const number = order_.get();
    const std::uint8_t* const shape = shape_.get();
    auto children = [shape](std::uint32_t at) {
        return ((shape[at] & leftChild) != 0 ? 1u : 0u) + ((shape[at] & rightChild) != 0 ? 1u : 0u);
    };
    std::uint32_t child = count_;
    for (std::uint32_t at = count_; at-- > 0;) {
        const std::uint32_t many = children(at);
        child -= many;
        number[at] = 1 + (many > 0 ? number[child] : 0) + (many > 1 ? number[child + 1] : 0);
    }
    number[0] = count_ - 1;
    child = 1;
    for (std::uint32_t at = 0; at < count_; ++at) {
        const std::uint32_t many = children(at);
        const std::uint32_t own = number[at];
        if (many == 2) {
            number[child] = own - 1 - number[child + 1];
            number[child + 1] = own - 1;
        } else if (many == 1) {
            number[child] = own - 1;
        }
        child += many;
        value_[own] = static_cast<std::int32_t>(column_[at]);
    }
    // The shapes through the room of the values, which are moved.
    auto* const moved = reinterpret_cast<std::uint8_t*>(column_.get());
    for (std::uint32_t at = 0; at < count_; ++at) {
        moved[number[at]] = shape[at];
    }
    std::memcpy(shape_.get(), moved, count_);
    return true;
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

// Lays out the subtree numbered `at`, whose children's subtrees are laid
// out; false when its contour's entry cannot be had.
template <typename Length>
bool BasicTidyLayout<Length>::layOut(std::uint32_t at) {
    const std::uint32_t own = newEntry();
    if (own == none) {
        return false;
    }
    const auto ownWidth = static_cast<Wide>(widthOf(at));
    Entry* const entries = entries_.get();
    Entry& first = entries[own];
    const bool a = (shape_[at] & leftChild) != 0;
    const bool b = (shape_[at] & rightChild) != 0;
    // Each child's contour begins where its number's place says, until now.
    auto headOf = [this](std::uint32_t slot) { return static_cast<std::uint32_t>(column_[slot]); };
    const std::uint32_t sb = b ? at - 1 : none;
    const std::uint32_t sa = !a ? none : b ? at - 1 - entries[headOf(sb)].size : at - 1;
    const std::uint32_t size =
        1 + (a ? entries[headOf(sa)].size : 0) + (b ? entries[headOf(sb)].size : 0);
    auto narrow = [](Wide columns) { return static_cast<Length>(columns); };
    column_[at] = static_cast<Length>(own);
    if (!a && !b) {
        first = {0, narrow(ownWidth), none, size};
        return true;
    }
    if (!a || !b) {
        // The only child's contour goes on below the parent's line.
        const std::uint32_t slot = a ? sa : sb;
        const std::uint32_t head = headOf(slot);
        const auto childWidth = static_cast<Wide>(widthOf(slot));
        const Wide offset = a ? -(childWidth + 1) : ownWidth + 1;
        column_[slot] = narrow(offset);
        first = {0, narrow(ownWidth), head, size};
        Entry& below = entries[head];
        below.left = narrow(below.left + offset);
        below.right = narrow(below.right + offset - ownWidth);
        return true;
    }
    const std::uint32_t ha = headOf(sa);
    const std::uint32_t hb = headOf(sb);
    const auto leftWidth = static_cast<Wide>(widthOf(sa));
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
    first = {narrow(offsetA + leftWidth + 1), narrow(offsetB - 1), ha, size};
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

// Gives every node its column, from its offset; the contours are then
// done with.
template <typename Length>
void BasicTidyLayout<Length>::place() {
    // The root's column puts the leftmost thing of any line at column 0.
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
    // In level order, from the root, every parent's column is known
    // before its children's, which come in its order among its level.
    const std::uint32_t* const order = order_.get();
    column_[top] = static_cast<Length>(-leftmost);
    std::uint32_t child = 1;
    for (std::uint32_t at = 0; at < count_; ++at) {
        if (at + ahead < count_) {
            __builtin_prefetch(&column_[order[at + ahead]]);
            __builtin_prefetch(&shape_[order[at + ahead]]);
        }
        const std::uint32_t number = order[at];
        const std::uint8_t shape = shape_[number];
        const auto column = static_cast<Wide>(column_[number]);
        for (const std::uint8_t side : {leftChild, rightChild}) {
            if ((shape & side) != 0) {
                const std::uint32_t below = order[child++];
                column_[below] = static_cast<Length>(column + column_[below]);
            }
        }
    }
}

template class BasicTidyLayout<std::int32_t>;
template class BasicTidyLayout<double>;

}  // namespace trees

#include "top_down.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "decimal.h"
#include "walk.h"

namespace trees {

namespace {

std::uint64_t width(std::int32_t value) {
    return decimal::width(value);
}

// A node as the drawing places it.
struct Placed {
    const Node* node;
    std::int64_t depth;
    Side side;
    std::uint64_t column;  // of its first character
    std::uint64_t width;   // of its value
};

// Walks the tree in in-order, which gives every value its columns: the
// running sum of the widths before it, one space apart. So a node's left
// subtree ends at least one column before it and its right subtree starts at
// least one column after its end.
//
// A line shows only the nodes of one level, which the walk meets left to
// right. All a node's line needs of its children: its left child is the last
// node one level down met before it, and its right child the first one met
// after it (what lies between is deeper still).
template <typename Visit>
void walkColumns(const Node* root, Visit&& visit) {
    std::uint64_t column = 0;
    walkInOrder<Order::leftFirst>(root, [&](const Node* node, std::int64_t depth, Side side) {
        const std::uint64_t digits = width(node->value);
        visit(Placed{node, depth, side, column, digits});
        column += digits + 1;
    });
}

// The line of one level's values, with the underscores that lead from each
// to the branch marks below it, told left to right each node of the level
// and, around it, its children one level down: a left child before its
// parent, a right child after. Both layouts write their lines with it. The
// root's line of a search tree of 50 30 70 20 40 60 80 30:
//
//       ______50___      30, at 3, is the last child told before 50:
//      /           \     `childEnd_` is 5. At 50, column 12: spaces up to
//    30___          70   6, past the `/` at 5, then underscores up to 12.
//                        Then `awaitingRightChild_`, until 70 at 18: from
//                        `written_` 14, underscores up to the `\` at 17.
class LevelLine {
public:
    LevelLine(Output& out, const Highlight* highlight, const Node* root, std::int64_t level)
        : out_(out), highlight_(highlight), root_(root), level_(level) {}

    void child(std::uint64_t column, std::uint64_t width) {
        if (awaitingRightChild_) {
            // Right of its parent's value, which ended at `written_`.
            assert(column >= written_ + 1);
            out_.writeUnderscores(column - 1 - written_);
            written_ = column - 1;
            awaitingRightChild_ = false;
        }
        childEnd_ = column + width;
    }
    void node(const Node* node, std::uint64_t column) {
        if (node->left != nullptr) {
            // Its left child was told last; what was written before lies
            // left of all of its subtree.
            assert(childEnd_ + 1 >= written_ && column >= childEnd_ + 1);
            out_.writeSpaces(childEnd_ + 1 - written_);
            out_.writeUnderscores(column - childEnd_ - 1);
        } else {
            assert(column >= written_);
            out_.writeSpaces(column - written_);
        }
        writeValue(out_, highlight_, root_, node, level_);
        written_ = column + width(node->value);
        awaitingRightChild_ = node->right != nullptr;
    }
    void end() { out_.endLine(); }

private:
    Output& out_;
    const Highlight* highlight_;
    const Node* root_;
    std::int64_t level_;
    std::uint64_t written_ = 0;        // the columns of the line so far
    std::uint64_t childEnd_ = 0;       // past the last child told
    bool awaitingRightChild_ = false;  // to lead the underscores to it
};

// The line of branches from one level down to the next, told the nodes of
// the lower level left to right: `/` just past the end of a left child, `\`
// just before the start of a right child.
class BranchLine {
public:
    explicit BranchLine(Output& out) : out_(out) {}

    void mark(bool left, std::uint64_t column, std::uint64_t width) {
        // A right child stands after its parent, so its column is never 0.
        const std::uint64_t at = left ? column + width : column - 1;
        assert(at >= written_);
        out_.writeSpaces(at - written_);
        out_.write(left ? '/' : '\\');
        written_ = at + 1;
    }
    void end() { out_.endLine(); }

private:
    Output& out_;
    std::uint64_t written_ = 0;
};

// The line of level `level` in columns.
void writeLevel(Output& out, const Node* root, std::int64_t level, const Highlight* highlight) {
    LevelLine line(out, highlight, root, level);
    walkColumns(root, [&](const Placed& at) {
        if (at.depth == level + 1) {
            line.child(at.column, at.width);
        } else if (at.depth == level) {
            line.node(at.node, at.column);
        }
    });
    line.end();
}

// The branches from level `level` down, in columns.
void writeBranches(Output& out, const Node* root, std::int64_t level) {
    BranchLine line(out);
    walkColumns(root, [&](const Placed& at) {
        if (at.depth == level + 1) {
            line.mark(at.side == Side::left, at.column, at.width);
        }
    });
    line.end();
}

// A contour of a laid-out subtree: for each of its levels from the top, the
// first and the past-the-last column that its nodes take on that line,
// their values and the underscores that lead to their children. Each
// entry holds them as differences from the entry above; the first, from
// the subtree's root. So a whole contour moves with its first entry, and a
// parent builds its own from its children's in the time of the shorter.
struct Entry {
    std::int64_t left;
    std::int64_t right;
    std::uint32_t next;  // the entry of the next level, or `none`
};
constexpr std::uint32_t none = UINT32_MAX;

// An array of `count` zeroed values from calloc, which never throws (`new`
// of an array may throw inside, and then terminate when even the
// exception's memory is gone): null when it cannot be had.
template <typename T>
class Array {
public:
    explicit Array(std::size_t count)
        // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers
        : data_(static_cast<T*>(std::calloc(count, sizeof(T)))) {}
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

// What the tidy layout holds, one slot per node, numbered in post-order: a
// node's right child is the slot before its own, and its left child the
// slot before its right subtree (or before its own, with no right child).
struct Tidy {
    explicit Tidy(std::size_t count)
        : nodes(count),
          size(count),
          depth(count),
          offset(count),
          column(count),
          entries(count),
          order(count),
          levels(count + 1) {}

    explicit operator bool() const {
        return nodes && size && depth && offset && column && entries && order && levels;
    }

    static std::uint32_t right(std::uint32_t at) { return at - 1; }
    std::uint32_t left(std::uint32_t at) const {
        return nodes[at]->right != nullptr ? at - 1 - size[at - 1] : at - 1;
    }

    Array<const Node*> nodes;
    Array<std::uint32_t> size;  // of the subtree
    Array<std::uint32_t> depth;
    Array<std::int64_t> offset;   // from the parent's column; < 0 for a left child
    Array<std::int64_t> column;   // on the line
    Array<Entry> entries;         // each node's own is the first of its contour
    Array<std::uint32_t> order;   // the slots level by level, left to right
    Array<std::uint32_t> levels;  // where each level begins in `order`
};

// Lays out the subtree at slot `at`, whose children's subtrees are laid out:
// they go as close together as their contours allow, one space apart on
// every line and with room for the parent between them (its width and a
// column on either side, for the `/` and the `\`), and the parent stands
// centred between its children, or next to an only child.
void layOut(Tidy& tidy, std::uint32_t at) {
    const Node* const node = tidy.nodes[at];
    const auto own = static_cast<std::int64_t>(width(node->value));
    Entry* const entries = tidy.entries.get();
    Entry& first = entries[at];
    const Node* const a = node->left;
    const Node* const b = node->right;
    const std::uint32_t sa = a != nullptr ? tidy.left(at) : none;
    const std::uint32_t sb = b != nullptr ? Tidy::right(at) : none;
    tidy.size[at] = 1 + (a != nullptr ? tidy.size[sa] : 0) + (b != nullptr ? tidy.size[sb] : 0);
    if (a == nullptr && b == nullptr) {
        first = {0, own, none};
        return;
    }
    if (a == nullptr || b == nullptr) {
        // The only child's contour goes on below the parent's line.
        const bool isLeft = a != nullptr;
        const Node* const child = isLeft ? a : b;
        const std::uint32_t slot = isLeft ? sa : sb;
        const auto childWidth = static_cast<std::int64_t>(width(child->value));
        const std::int64_t offset = isLeft ? -(childWidth + 1) : own + 1;
        tidy.offset[slot] = offset;
        first = {0, own, slot};
        Entry& below = entries[slot];
        below.left += offset;
        below.right += offset - own;
        return;
    }
    const auto leftWidth = static_cast<std::int64_t>(width(a->value));
    // How far the right child must stand from the left one: first for the
    // parent between them, then for every line the two subtrees share.
    std::int64_t apart = leftWidth + own + 2;
    std::uint32_t ea = sa;
    std::uint32_t eb = sb;
    std::int64_t aLeft = 0;
    std::int64_t aRight = 0;
    std::int64_t bLeft = 0;
    std::int64_t bRight = 0;
    for (; ea != none && eb != none; ea = entries[ea].next, eb = entries[eb].next) {
        aRight += entries[ea].right;
        bLeft += entries[eb].left;
        apart = std::max(apart, aRight + 1 - bLeft);
    }
    // The parent's value may start from just past the `/` below the end
    // of its left child, and must end before the `\` before its right one.
    const std::int64_t lowest = leftWidth + 1;
    const std::int64_t highest = apart - 1 - own;
    const std::int64_t column = lowest + (highest - lowest) / 2;
    const std::int64_t offsetA = -column;
    const std::int64_t offsetB = apart - column;
    tidy.offset[sa] = offsetA;
    tidy.offset[sb] = offsetB;
    // The parent's line: from past its left child's `/` to its right
    // child's `\`, over the underscores.
    first = {offsetA + leftWidth + 1, offsetB - 1, sa};
    // Below, the left subtree's left side and the right one's right side,
    // written into the left subtree's entries, which are no longer its own.
    std::int64_t previousLeft = first.left;
    std::int64_t previousRight = first.right;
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
        const std::int64_t lineLeft = aLeft + offsetA;
        const std::int64_t lineRight = bRight + offsetB;
        entries[ea].left = lineLeft - previousLeft;
        entries[ea].right = lineRight - previousRight;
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
        const std::int64_t offset = aGoesOn ? offsetA : offsetB;
        const std::int64_t tailLeft = (aGoesOn ? aLeft : bLeft) + entries[tail].left + offset;
        const std::int64_t tailRight = (aGoesOn ? aRight : bRight) + entries[tail].right + offset;
        entries[tail].left = tailLeft - previousLeft;
        entries[tail].right = tailRight - previousRight;
    }
}

// The tidy drawing, when its memory can be had; false, with nothing
// written, when it cannot.
bool drawTidy(Output& out, const Node* root, const Highlight* highlight) {
    std::size_t count = 0;
    walkPreOrder(root, [&count](const Node*) { ++count; });
    if (count >= none) {
        return false;
    }
    Tidy tidy(count);
    if (!tidy) {
        return false;
    }
    std::uint32_t slot = 0;
    walkPostOrder(root, [&](const Node* node) {
        tidy.nodes[slot] = node;
        layOut(tidy, slot);
        ++slot;
    });
    // The root's column puts the leftmost thing of any line at column 0;
    // the levels are the root's contour's entries.
    const auto top = static_cast<std::uint32_t>(count - 1);
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t leftmost = 0;
    std::int64_t rightmost = 0;
    std::uint32_t height = 0;
    for (std::uint32_t entry = top; entry != none; entry = tidy.entries[entry].next) {
        left += tidy.entries[entry].left;
        right += tidy.entries[entry].right;
        leftmost = std::min(leftmost, left);
        rightmost = std::max(rightmost, right);
        ++height;
    }
    out.tooWide(static_cast<std::uint64_t>(rightmost - leftmost));
    // Parents come after their children in post-order: from the last slot
    // down, every parent's column and depth are known before its children's.
    tidy.column[top] = -leftmost;
    tidy.depth[top] = 0;
    for (std::uint32_t at = top + 1; at-- > 0;) {
        const Node* const node = tidy.nodes[at];
        for (const bool isLeft : {true, false}) {
            if ((isLeft ? node->left : node->right) != nullptr) {
                const std::uint32_t child = isLeft ? tidy.left(at) : Tidy::right(at);
                tidy.column[child] = tidy.column[at] + tidy.offset[child];
                tidy.depth[child] = tidy.depth[at] + 1;
            }
        }
    }
    // Each level's slots, left to right: of two nodes on one level, neither
    // lies below the other, so post-order meets the left one first.
    std::uint32_t* const levels = tidy.levels.get();
    std::fill(levels, levels + height + 1, 0);
    for (std::uint32_t at = 0; at <= top; ++at) {
        ++levels[tidy.depth[at] + 1];
    }
    for (std::uint32_t level = 1; level <= height; ++level) {
        levels[level] += levels[level - 1];
    }
    for (std::uint32_t at = 0; at <= top; ++at) {
        tidy.order[levels[tidy.depth[at]]++] = at;
    }
    // Each level's start is now where the next began.
    for (std::uint32_t level = height; level > 0; --level) {
        levels[level] = levels[level - 1];
    }
    levels[0] = 0;

    auto placed = [&tidy](std::uint32_t at) { return static_cast<std::uint64_t>(tidy.column[at]); };
    for (std::uint32_t level = 0; level < height && !out.failed(); ++level) {
        LevelLine line(out, highlight, root, level);
        for (std::uint32_t k = levels[level]; k < levels[level + 1]; ++k) {
            const std::uint32_t at = tidy.order[k];
            const Node* const node = tidy.nodes[at];
            if (node->left != nullptr) {
                line.child(placed(tidy.left(at)), width(node->left->value));
            }
            line.node(node, placed(at));
            if (node->right != nullptr) {
                line.child(placed(Tidy::right(at)), width(node->right->value));
            }
        }
        line.end();
        if (level + 1 == height) {
            break;
        }
        BranchLine branches(out);
        for (std::uint32_t k = levels[level + 1]; k < levels[level + 2]; ++k) {
            const std::uint32_t at = tidy.order[k];
            branches.mark(tidy.offset[at] < 0, placed(at), width(tidy.nodes[at]->value));
        }
        branches.end();
    }
    return true;
}

}  // namespace

void drawTopDownInColumns(Output& out, const Node* root, const Highlight* highlight) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    std::int64_t levels = 0;
    std::uint64_t width = 0;
    walkColumns(root, [&levels, &width](const Placed& at) {
        levels = at.depth + 1 > levels ? at.depth + 1 : levels;
        width = at.column + at.width;
    });
    out.tooWide(width);
    // Once the output has failed, lines are not even walked.
    for (std::int64_t level = 0; level < levels && !out.failed(); ++level) {
        writeLevel(out, root, level, highlight);
        if (level + 1 < levels) {
            writeBranches(out, root, level);
        }
    }
}

void drawTopDown(Output& out, const Node* root, const Highlight* highlight) {
    if (root == nullptr || !drawTidy(out, root, highlight)) {
        drawTopDownInColumns(out, root, highlight);
    }
}

}  // namespace trees

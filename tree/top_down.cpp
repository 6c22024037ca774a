#include "top_down.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <new>

#include "decimal.h"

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
template <Links links, typename Visit>
void walkColumns(Node* root, Visit&& visit) {
    std::uint64_t column = 0;
    walkInOrder<Order::leftFirst, links>(root,
                                         [&](const Node* node, std::int64_t depth, Side side) {
                                             const std::uint64_t digits = width(node->value);
                                             visit(Placed{node, depth, side, column, digits});
                                             column += digits + 1;
                                         });
}

// The values of level `level`, with the underscores that lead from each to
// the branches below it. `written` counts the columns of the line so far.
// The root's line of a search tree of 50 30 70 20 40 60 80 30:
//
//       ______50___      30, at 3, is the last value one level down before
//      /           \     50: `childEnd` is 5. At 50, `column` 12: spaces up
//    30___          70   to 6, past the `/` at 5, then underscores up to 12.
//                        Then `awaitingRightChild`, until 70 at 18: from
//                        `written` 14, underscores up to the `\` at 17.
template <Links links>
void writeLevel(Output& out, Node* root, std::int64_t level, const Highlight* highlight) {
    std::uint64_t written = 0;
    std::uint64_t childEnd = 0;       // past the last value met one level down
    bool awaitingRightChild = false;  // to lead the underscores to it
    walkColumns<links>(root, [&](const Placed& at) {
        if (out.failed()) {
            return;  // the walk goes on, to give the links back
        }
        if (at.depth == level + 1) {
            if (awaitingRightChild) {
                // Right of its parent's value, which ended at `written`.
                assert(at.column >= written + 1);
                out.writeUnderscores(at.column - 1 - written);
                written = at.column - 1;
                awaitingRightChild = false;
            }
            childEnd = at.column + at.width;
        } else if (at.depth == level) {
            if (at.node->left != nullptr) {
                // The left child is the last value met one level down; what
                // was written before lies left of all of its subtree.
                assert(childEnd + 1 >= written && at.column >= childEnd + 1);
                out.writeSpaces(childEnd + 1 - written);
                out.writeUnderscores(at.column - childEnd - 1);
            } else {
                assert(at.column >= written);
                out.writeSpaces(at.column - written);
            }
            writeValue(out, highlight, root, at.node, level);
            written = at.column + at.width;
            awaitingRightChild = at.node->right != nullptr;
        }
    });
    out.endLine();
}

// The branches from level `level` down: `/` just past the end of a left
// child, `\` just before the start of a right child.
template <Links links>
void writeBranches(Output& out, Node* root, std::int64_t level) {
    std::uint64_t written = 0;
    walkColumns<links>(root, [&](const Placed& at) {
        if (out.failed() || at.depth != level + 1) {
            return;
        }
        // A right child stands after its parent, so its column is never 0.
        const bool left = at.side == Side::left;
        const std::uint64_t mark = left ? at.column + at.width : at.column - 1;
        assert(mark >= written);
        out.writeSpaces(mark - written);
        out.write(left ? '/' : '\\');
        written = mark + 1;
    });
    out.endLine();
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

// What the tidy layout holds, one slot per node in post-order, each node's
// `mark` its slot. Allocated without throwing: empty when it cannot be had.
struct Tidy {
    explicit Tidy(std::size_t count)
        : nodes(new (std::nothrow) Node*[count]),
          offset(new (std::nothrow) std::int64_t[count]),
          column(new (std::nothrow) std::int64_t[count]),
          entries(new (std::nothrow) Entry[count]),
          order(new (std::nothrow) std::uint32_t[count]),
          levels(new (std::nothrow) std::uint32_t[count + 1]) {}

    explicit operator bool() const {
        return nodes && offset && column && entries && order && levels;
    }

    std::unique_ptr<Node*[]> nodes;
    std::unique_ptr<std::int64_t[]> offset;   // from the parent's column; < 0 for a left child
    std::unique_ptr<std::int64_t[]> column;   // on the line
    std::unique_ptr<Entry[]> entries;         // each node's own is the first of its contour
    std::unique_ptr<std::uint32_t[]> order;   // the slots level by level, left to right
    std::unique_ptr<std::uint32_t[]> levels;  // where each level begins in `order`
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
    if (a == nullptr && b == nullptr) {
        first = {0, own, none};
        return;
    }
    if (a == nullptr || b == nullptr) {
        // The only child's contour goes on below the parent's line.
        const bool isLeft = a != nullptr;
        const Node* const child = isLeft ? a : b;
        const auto childWidth = static_cast<std::int64_t>(width(child->value));
        const std::int64_t offset = isLeft ? -(childWidth + 1) : own + 1;
        tidy.offset[child->mark] = offset;
        first = {0, own, child->mark};
        Entry& below = entries[child->mark];
        below.left += offset;
        below.right += offset - own;
        return;
    }
    const auto leftWidth = static_cast<std::int64_t>(width(a->value));
    // How far the right child must stand from the left one: first for the
    // parent between them, then for every line the two subtrees share.
    std::int64_t apart = leftWidth + own + 2;
    std::uint32_t ea = a->mark;
    std::uint32_t eb = b->mark;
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
    tidy.offset[a->mark] = offsetA;
    tidy.offset[b->mark] = offsetB;
    // The parent's line: from past its left child's `/` to its right
    // child's `\`, over the underscores.
    first = {offsetA + leftWidth + 1, offsetB - 1, a->mark};
    // Below, the left subtree's left side and the right one's right side,
    // written into the left subtree's entries, which are no longer its own.
    std::int64_t previousLeft = first.left;
    std::int64_t previousRight = first.right;
    std::uint32_t last = at;
    ea = a->mark;
    eb = b->mark;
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
template <Links links>
bool drawTidy(Output& out, Node* root, const Highlight* highlight) {
    std::size_t count = 0;
    walkInOrder<Order::leftFirst, links>(root,
                                         [&count](const Node*, std::int64_t, Side) { ++count; });
    if (count >= none) {
        return false;
    }
    Tidy tidy(count);
    if (!tidy) {
        return false;
    }
    std::uint32_t slot = 0;
    walkPostOrder<links>(root, [&](Node* node) {
        node->mark = slot;
        tidy.nodes[slot] = node;
        layOut(tidy, slot);
        ++slot;
    });
    // The root's column puts the leftmost thing of any line at column 0;
    // the levels are the root's contour's entries.
    const std::uint32_t top = root->mark;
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
    // down, every parent's column is known before its children's.
    tidy.column[top] = -leftmost;
    for (std::uint32_t at = top + 1; at-- > 0;) {
        const Node* const node = tidy.nodes[at];
        for (const Node* child : {node->left, node->right}) {
            if (child != nullptr) {
                tidy.column[child->mark] = tidy.column[at] + tidy.offset[child->mark];
            }
        }
    }
    // Each level's slots, left to right, as the in-order walk meets them.
    std::uint32_t* const levels = tidy.levels.get();
    std::fill(levels, levels + height + 1, 0);
    walkInOrder<Order::leftFirst, links>(
        root, [levels](const Node*, std::int64_t depth, Side) { ++levels[depth + 1]; });
    for (std::uint32_t level = 1; level <= height; ++level) {
        levels[level] += levels[level - 1];
    }
    walkInOrder<Order::leftFirst, links>(
        root, [&tidy, levels](const Node* node, std::int64_t depth, Side) {
            tidy.order[levels[depth]++] = node->mark;
        });
    // Each level's start is now where the next began.
    for (std::uint32_t level = height; level > 0; --level) {
        levels[level] = levels[level - 1];
    }
    levels[0] = 0;

    for (std::uint32_t level = 0; level < height && !out.failed(); ++level) {
        std::int64_t written = 0;
        for (std::uint32_t k = levels[level]; k < levels[level + 1]; ++k) {
            const std::uint32_t at = tidy.order[k];
            const Node* const node = tidy.nodes[at];
            const std::int64_t column = tidy.column[at];
            if (const Node* const a = node->left) {
                const std::int64_t end =
                    tidy.column[a->mark] + static_cast<std::int64_t>(width(a->value));
                assert(end + 1 >= written && column >= end + 1);
                out.writeSpaces(static_cast<std::size_t>(end + 1 - written));
                out.writeUnderscores(static_cast<std::size_t>(column - end - 1));
            } else {
                assert(column >= written);
                out.writeSpaces(static_cast<std::size_t>(column - written));
            }
            writeValue(out, highlight, root, node, level);
            written = column + static_cast<std::int64_t>(width(node->value));
            if (const Node* const b = node->right) {
                const std::int64_t start = tidy.column[b->mark];
                assert(start - 1 >= written);
                out.writeUnderscores(static_cast<std::size_t>(start - 1 - written));
                written = start - 1;
            }
        }
        out.endLine();
        if (level + 1 == height) {
            break;
        }
        written = 0;
        for (std::uint32_t k = levels[level + 1]; k < levels[level + 2]; ++k) {
            const std::uint32_t at = tidy.order[k];
            const bool isLeft = tidy.offset[at] < 0;
            const std::int64_t mark =
                isLeft ? tidy.column[at] + static_cast<std::int64_t>(width(tidy.nodes[at]->value))
                       : tidy.column[at] - 1;
            assert(mark >= written);
            out.writeSpaces(static_cast<std::size_t>(mark - written));
            out.write(isLeft ? '/' : '\\');
            written = mark + 1;
        }
        out.endLine();
    }
    return true;
}

}  // namespace

template <Links links>
void drawTopDownInColumns(Output& out, Node* root, const Highlight* highlight) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    std::int64_t levels = 0;
    std::uint64_t width = 0;
    walkColumns<links>(root, [&levels, &width](const Placed& at) {
        levels = at.depth + 1 > levels ? at.depth + 1 : levels;
        width = at.column + at.width;
    });
    out.tooWide(width);
    // Once the output has failed, lines are not even walked.
    for (std::int64_t level = 0; level < levels && !out.failed(); ++level) {
        writeLevel<links>(out, root, level, highlight);
        if (level + 1 < levels) {
            writeBranches<links>(out, root, level);
        }
    }
}

template <Links links>
void drawTopDown(Output& out, Node* root, const Highlight* highlight) {
    if (root == nullptr || !drawTidy<links>(out, root, highlight)) {
        drawTopDownInColumns<links>(out, root, highlight);
    }
}

template void drawTopDown<Links::kept>(Output&, Node*, const Highlight*);
template void drawTopDown<Links::unset>(Output&, Node*, const Highlight*);
template void drawTopDownInColumns<Links::kept>(Output&, Node*, const Highlight*);
template void drawTopDownInColumns<Links::unset>(Output&, Node*, const Highlight*);

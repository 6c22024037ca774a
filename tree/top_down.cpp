#include "top_down.h"

#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t noMark = std::numeric_limits<std::uint64_t>::max();

// A node's place in the drawing.
struct Place {
    std::int32_t value;
    std::uint32_t width;  // of the value in decimal
    std::size_t depth;
    std::uint64_t column;              // of the value's first character
    std::uint64_t leftMark = noMark;   // column of the `/` below, if any
    std::uint64_t rightMark = noMark;  // column of the `\` below, if any
};

std::uint32_t width(std::int32_t value) {
    char digits[11];
    return static_cast<std::uint32_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                      digits);
}

// The places of all nodes in in-order. An explicit stack stands in for
// recursion, since a chain is as deep as its input.
std::vector<Place> placeInOrder(const Node* root) {
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    struct Pending {
        const Node* node;
        std::size_t depth;
        bool leftChild;
        std::size_t rightOf;  // the place of the parent of a right child
        std::uint64_t leftMark;
    };
    std::vector<Place> places;
    std::vector<Pending> stack;
    auto pushLeftSpine = [&stack](const Node* node, std::size_t depth, std::size_t rightOf) {
        for (bool leftChild = false; node != nullptr; node = node->left, leftChild = true) {
            stack.push_back({node, depth++, leftChild, leftChild ? none : rightOf, noMark});
        }
    };
    pushLeftSpine(root, 0, none);
    std::uint64_t column = 0;
    while (!stack.empty()) {
        const Pending pending = stack.back();
        stack.pop_back();
        Place place{pending.node->value, width(pending.node->value),
                    pending.depth,       column,
                    pending.leftMark,    noMark};
        column += place.width + 1;
        // A left child's parent is next on the stack; a right child's has
        // its place already.
        if (pending.leftChild) {
            assert(!stack.empty());
            stack.back().leftMark = place.column + place.width;
        } else if (pending.rightOf != none) {
            places[pending.rightOf].rightMark = place.column - 1;
        }
        places.push_back(place);
        pushLeftSpine(pending.node->right, pending.depth + 1, places.size() - 1);
    }
    return places;
}

// The places of each level, left to right, level after level: a stable
// counting sort of the in-order by depth.
std::vector<std::size_t> levelOrder(const std::vector<Place>& places, std::size_t levels,
                                    std::vector<std::size_t>& levelStart) {
    levelStart.assign(levels + 1, 0);
    for (const Place& place : places) {
        ++levelStart[place.depth + 1];
    }
    for (std::size_t level = 0; level < levels; ++level) {
        levelStart[level + 1] += levelStart[level];
    }
    std::vector<std::size_t> order(places.size());
    std::vector<std::size_t> next(levelStart.begin(), levelStart.end() - 1);
    for (std::size_t i = 0; i < places.size(); ++i) {
        order[next[places[i].depth]++] = i;
    }
    return order;
}

}  // namespace

void drawTopDown(Output& out, const Node* root) {
    if (root == nullptr) {
        out.write("The tree is empty.");
        out.endLine();
        return;
    }
    const std::vector<Place> places = placeInOrder(root);
    std::size_t levels = 0;
    for (const Place& place : places) {
        levels = place.depth + 1 > levels ? place.depth + 1 : levels;
    }
    std::vector<std::size_t> levelStart;
    const std::vector<std::size_t> order = levelOrder(places, levels, levelStart);

    for (std::size_t level = 0; level < levels && !out.failed(); ++level) {
        const std::size_t first = levelStart[level];
        const std::size_t last = levelStart[level + 1];
        std::uint64_t at = 0;  // columns written so far
        for (std::size_t i = first; i < last; ++i) {
            const Place& place = places[order[i]];
            if (place.leftMark != noMark) {
                out.writeSpaces(place.leftMark + 1 - at);
                out.writeUnderscores(place.column - place.leftMark - 1);
            } else {
                out.writeSpaces(place.column - at);
            }
            out.writeNumber(place.value);
            at = place.column + place.width;
            if (place.rightMark != noMark) {
                out.writeUnderscores(place.rightMark - at);
                at = place.rightMark;
            }
        }
        out.endLine();
        if (level + 1 == levels) {
            break;
        }
        at = 0;
        for (std::size_t i = first; i < last; ++i) {
            const Place& place = places[order[i]];
            for (const auto& [mark, glyph] :
                 {std::pair{place.leftMark, '/'}, std::pair{place.rightMark, '\\'}}) {
                if (mark != noMark) {
                    out.writeSpaces(mark - at);
                    out.write(glyph);
                    at = mark + 1;
                }
            }
        }
        out.endLine();
    }
}

/*
 * Measures a tree in one walk, for a scene without a tidy layout.
 */
#include "scene.h"

#include <algorithm>

namespace trees {

Extent extentOf(const Node* root) {
    Extent extent;
    walkInOrder<Order::leftFirst>(root, [&extent](const Node* node, std::int64_t depth, Side) {
        ++extent.count;
        // Depths count from 0: a lone root gives 1 level.
        extent.levels = std::max(extent.levels, static_cast<std::uint64_t>(depth) + 1);
        extent.digits = std::max<std::uint32_t>(extent.digits, decimal::width(node->value));
    });
    return extent;
}

}  // namespace trees

#ifndef TREE_FACTS_H
#define TREE_FACTS_H

#include <cstdint>
#include <string_view>

#include "node.h"
#include "output.h"
#include "walk.h"

namespace trees {

// The orders in which a tree's values can be listed.
enum class TreeOrder { in, pre, post, level };

// The orders a course asks for, each a line such as "in-order: 1 3 5 8",
// and the facts of a tree: its size, height, leaves, smallest and largest
// value. They work at any depth and after memory ran out: every walk but
// the level order needs no memory; the level order takes a queue of every
// node, and without it goes one level at a time, in time the nodes times
// the levels.
void writeOrder(Output& out, const Node* root, TreeOrder order);

// The facts as lines "size: 5", ..., "largest: 8"; the height counts the
// edges from the root down to the deepest node, so a tree of one node has
// height 0. The empty tree is "size: 0" alone.
struct Facts {
    std::uint64_t size = 0;
    std::uint64_t height = 0;
    std::uint64_t leaves = 0;
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
    bool chain = true;  // no node has two children
};

Facts factsOf(const Node* root);

void writeFacts(Output& out, const Facts& facts);

}  // namespace trees

#endif

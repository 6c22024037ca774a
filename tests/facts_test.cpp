// The orders and the facts of a tree against plain walks that keep their own
// stacks and queues, over generated trees of both kinds.
#include "facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "bst.h"
#include "bst_operations.h"
#include "heap_operations.h"
#include "min_heap.h"
#include "model.h"
#include "string_output.h"
#include "tree_walks.h"

using namespace trees;

namespace {

// Each value brings its own leading space, so an empty list gives just the name and a newline:
// "in-order:" with 5 and 3 becomes "in-order: 5 3".
std::string line(const std::string& name, const std::vector<std::int32_t>& values) {
    std::string text = name;
    for (const std::int32_t value : values) {
        text += " " + std::to_string(value);
    }
    return text + "\n";
}

// Fills a Container with the values in the given order, then compares the orders, the facts and
// the hooks' text with results worked out here. It must return void, since ASSERT_TRUE leaves the
// function with a plain return.
template <typename Container>
void checkOrdersAndFacts(const std::vector<std::int32_t>& values) {
    Container container;
    for (const std::int32_t value : values) {
        ASSERT_TRUE(container.insert(value));
    }
    const Node* const root = container.rootNode();
    // Kept past the order checks: the heap's branch below reads it as the expected array.
    std::vector<std::int32_t> levels;
    for (const Node* node : levelOrderNodes(root)) {
        levels.push_back(node->value);
    }
    const std::pair<TreeOrder, std::string> expected[] = {
        {TreeOrder::in, line("in-order:", inOrderValues(root))},
        {TreeOrder::pre, line("pre-order:", preOrderValues(root))},
        {TreeOrder::post, line("post-order:", postOrderValues(root))},
        {TreeOrder::level, line("level-order:", levels)},
    };
    for (const auto& [order, text] : expected) {
        // A new output for each order, so that each text is compared alone.
        StringOutput out;
        writeOrder(out, root, order);
        EXPECT_EQ(out.text(), text);
    }
    const Facts facts = factsOf(root);
    EXPECT_EQ(facts.size, values.size());
    // An empty input has no smallest or largest: min_element would return end(), which must not be
    // dereferenced.
    if (!values.empty()) {
        EXPECT_EQ(facts.height, heightOf(root));
        EXPECT_EQ(facts.smallest, *std::min_element(values.begin(), values.end()));
        EXPECT_EQ(facts.largest, *std::max_element(values.begin(), values.end()));
        const std::vector<const Node*> nodes = levelOrderNodes(root);
        EXPECT_EQ(facts.leaves, static_cast<std::uint64_t>(
                                    std::count_if(nodes.begin(), nodes.end(), [](const Node* node) {
                                        return node->left == nullptr && node->right == nullptr;
                                    })));
    }
    // What only this kind of tree tells.
    StringOutput more;
    const std::conditional_t<std::is_same_v<Container, MinHeap>, HeapHooks, SearchHooks> hooks;
    hooks.tellMore(container, facts, more);
    if constexpr (std::is_same_v<Container, MinHeap>) {
        // An empty heap is expected to tell nothing at all, not even that it is complete.
        std::string array = values.empty() ? "" : "complete: yes\n";
        // Positions count from 1, so the parent of k is k / 2 and its children are 2k and 2k + 1.
        // With four values, position 2 has parent 1 and the single child 4, while position 3 has
        // only its parent.
        for (std::size_t k = 1; k <= levels.size(); ++k) {
            array += "array[" + std::to_string(k) + "] = " + std::to_string(levels[k - 1]);
            if (k > 1) {
                array += ", parent " + std::to_string(k / 2);
            }
            if (2 * k + 1 <= levels.size()) {
                array +=
                    ", children " + std::to_string(2 * k) + " and " + std::to_string(2 * k + 1);
            } else if (2 * k <= levels.size()) {
                array += ", child " + std::to_string(2 * k);
            }
            array += "\n";
        }
        EXPECT_EQ(more.text(), array);
    } else if (!values.empty()) {
        std::size_t least = 0;
        // Height counts edges, so a tree of height h holds at most 2^(h+1) - 1 nodes. Four values
        // pass 1 and 3 and stop at 7, giving a least height of 2.
        while ((std::size_t{2} << least) - 1 < values.size()) {
            ++least;
        }
        // A chain has one node on each level; a single value, of height 0, counts as one.
        const bool chain = facts.height + 1 == values.size();
        EXPECT_EQ(more.text(), "least height: " + std::to_string(least) +
                                   "\nchain: " + (chain ? "yes" : "no") + "\n");
    }
}

TEST(Facts, OrdersFactsAndTheHeapsArrayMatchPlainWalks) {
    // The container is named explicitly because it can't be deduced from a vector of values.
    checkGeneratedInputs(checkOrdersAndFacts<MinHeap>);
    checkGeneratedInputs(checkOrdersAndFacts<Bst>);
}

// No queue and no recursion: a chain far deeper than the call stack.
TEST(Facts, LevelOrderOfADeepChain) {
    // Ascending values make a chain to the right with one node a level, so level order is the
    // order of insertion.
    Bst tree;
    std::vector<std::int32_t> values;
    for (int i = 0; i < 3'000; ++i) {
        ASSERT_TRUE(tree.insert(i));
        values.push_back(i);
    }
    StringOutput out;
    writeOrder(out, tree.rootNode(), TreeOrder::level);
    EXPECT_EQ(out.text(), line("level-order:", values));
}

}  // namespace

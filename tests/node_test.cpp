/*
 * Checks the exact text that printTree and printSubtree write for small trees linked by hand. An
 * Arena builds and owns the nodes, render() gathers what printTree writes into a string, and the
 * tests compare it with the whole expected text: the right subtree first, then the node, then the
 * left one, each level eight spaces further in. The printSubtree tests call it directly, with a
 * label, an indent and a stream state of their own.
 */
#include "tree/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hand-built trees whose nodes the arena owns, so that rendering is tested
// apart from release.
class Arena {
public:
    // Children are made first, as arguments of the call that makes their parent. The raw pointer
    // returned stays valid while the arena grows, since the vector moves its unique_ptrs and not
    // the nodes.
    Node* make(std::int32_t value, Node* left = nullptr, Node* right = nullptr) {
        nodes_.push_back(std::make_unique<Node>(value));
        Node* node = nodes_.back().get();
        node->left = left;
        node->right = right;
        return node;
    }

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

std::string render(const Node* root) {
    std::ostringstream out;
    printTree(out, root);
    return out.str();
}

const std::string header = "The tree is rotated side-ways to the left:\n";

TEST(PrintTree, WorkedExample) {
    Arena arena;
    const Node* root = arena.make(5, arena.make(3, arena.make(1)), arena.make(8));
    EXPECT_EQ(render(root), header +
                                "        RIGHT: 8\n"
                                "ROOT: 5\n"
                                "        LEFT: 3\n"
                                "                LEFT: 1\n");
}

TEST(PrintTree, EmptyTreeIsHeaderAlone) {
    EXPECT_EQ(render(nullptr), header);
}

TEST(PrintTree, SingleNodeAtLeftMargin) {
    Arena arena;
    // Written as a difference because 2147483648 alone does not fit an int.
    EXPECT_EQ(render(arena.make(-2147483647 - 1)), header + "ROOT: -2147483648\n");
}

TEST(PrintTree, NegativeLeftChildAndEqualValues) {
    Arena arena;
    const Node* root = arena.make(7, arena.make(-4), arena.make(7));
    EXPECT_EQ(render(root), header + "        RIGHT: 7\nROOT: 7\n        LEFT: -4\n");
}

TEST(PrintTree, DepthThreeIsTwentyFourSpaces) {
    Arena arena;
    // A zigzag, so that both labels appear below both kinds of parent.
    const Node* root = arena.make(1, nullptr, arena.make(9, arena.make(4, nullptr, arena.make(6))));
    EXPECT_EQ(render(root), header +
                                "        RIGHT: 9\n"
                                "                        RIGHT: 6\n"
                                "                LEFT: 4\n"
                                "ROOT: 1\n");
}

TEST(PrintSubtree, LabelAndIndentAreTheCallersOwn) {
    Arena arena;
    const Node* node = arena.make(2, arena.make(1), arena.make(3));
    struct Case {
        int indent;
        std::string expected;
    };
    // The node stands at 4 * indent spaces and its children at indent + 2: indent 1 gives 4 and
    // 12.
    const Case cases[] = {
        {1, "            RIGHT: 3\n    TOP: 2\n            LEFT: 1\n"},
        {0, "        RIGHT: 3\nTOP: 2\n        LEFT: 1\n"},
        // Four spaces as many times as the indent says: none below zero.
        {-2, "RIGHT: 3\nTOP: 2\nLEFT: 1\n"},
        {-3, "RIGHT: 3\nTOP: 2\nLEFT: 1\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        printSubtree(out, node, "TOP", c.indent);
        EXPECT_EQ(out.str(), c.expected) << "indent " << c.indent;
    }
}

TEST(PrintSubtree, NullWritesNothing) {
    std::ostringstream out;
    printSubtree(out, nullptr, "ROOT", 0);
    EXPECT_EQ(out.str(), "");
}

TEST(PrintSubtree, StopsOnceTheStreamFails) {
    Arena arena;
    const Node* root = arena.make(2, arena.make(1), arena.make(3));
    std::ostringstream out;
    // The stream has failed before the call, so not a byte may reach it.
    out.setstate(std::ios::badbit);
    printSubtree(out, root, "ROOT", 0);
    EXPECT_EQ(out.str(), "");
}

}  // namespace

/*
 * Checks, character by character, what printTree and printSubtree write for small trees drawn on
 * their side, right subtree above its root and left subtree below. Each test builds nodes in an
 * Arena, prints them into a StringOutput and compares the text, or the separate writes, with
 * literals. Some also compare parent links from before and after, since printing must leave the
 * tree as it found it. The arena alone owns the nodes, so it has to outlive the printing.
 */
#include "sideways.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "string_output.h"

using namespace trees;

namespace {

// Hand-built trees whose nodes the arena owns, so that rendering is tested
// apart from release; each node's parent is set as the containers keep it.
class Arena {
public:
    // The pointers handed out stay good while nodes_ grows, since growth moves the unique_ptrs and
    // not the nodes. Only the children's links are set here; a root keeps the parent its
    // constructor gave it.
    Node* make(std::int32_t value, Node* left = nullptr, Node* right = nullptr) {
        nodes_.push_back(std::make_unique<Node>(value));
        Node* node = nodes_.back().get();
        node->left = left;
        node->right = right;
        for (Node* child : {left, right}) {
            if (child != nullptr) {
                child->parent = node;
            }
        }
        return node;
    }

    // Links come in the order the nodes were made, so two results compare element by element as
    // long as no node is made in between.
    std::vector<const Node*> parents() const {
        std::vector<const Node*> links;
        for (const auto& node : nodes_) {
            links.push_back(node->parent);
        }
        return links;
    }

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

std::string render(const Node* root) {
    StringOutput out;
    printTree(out, root);
    return out.text();
}

const std::string header = "The tree is rotated side-ways to the left:\n";

TEST(PrintTree, SmallTrees) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this pointer. The empty tree's has to name its
        // return type, as nullptr alone would not give Node*.
        Node* (*build)(Arena&);
        std::string lines;  // after the header
    };
    // Each level adds eight spaces: in the worked example 3 stands after 8 and 1 after 16.
    const Case cases[] = {
        {"worked example", [](Arena& a) { return a.make(5, a.make(3, a.make(1)), a.make(8)); },
         "        RIGHT: 8\n"
         "ROOT: 5\n"
         "        LEFT: 3\n"
         "                LEFT: 1\n"},
        {"empty tree", [](Arena&) -> Node* { return nullptr; }, ""},
        {"single node at the left margin", [](Arena& a) { return a.make(-2147483647 - 1); },
         "ROOT: -2147483648\n"},
        {"negative left child, equal values",
         [](Arena& a) { return a.make(7, a.make(-4), a.make(7)); },
         "        RIGHT: 7\nROOT: 7\n        LEFT: -4\n"},
        // A zigzag, so that both labels appear below both kinds of parent,
        // and depth three is 24 spaces.
        {"zigzag",
         [](Arena& a) { return a.make(1, nullptr, a.make(9, a.make(4, nullptr, a.make(6)))); },
         "        RIGHT: 9\n"
         "                        RIGHT: 6\n"
         "                LEFT: 4\n"
         "ROOT: 1\n"},
        {"full tree of seven",
         [](Arena& a) {
             return a.make(4, a.make(2, a.make(1), a.make(3)), a.make(6, a.make(5), a.make(7)));
         },
         "                RIGHT: 7\n        RIGHT: 6\n                LEFT: 5\nROOT: 4\n"
         "                RIGHT: 3\n        LEFT: 2\n                LEFT: 1\n"},
    };
    for (const Case& c : cases) {
        {
            SCOPED_TRACE(c.name);
            Arena arena;
            Node* const root = c.build(arena);
            const std::vector<const Node*> before = arena.parents();
            EXPECT_EQ(render(root), header + c.lines);
            EXPECT_EQ(arena.parents(), before);
        }
    }
}

TEST(PrintTree, EveryLineIsOneWrite) {
    Arena arena;
    Node* const root = arena.make(5, arena.make(3, arena.make(1)), arena.make(8));
    StringOutput out;
    printTree(out, root);
    // Comparing the joined text would not show a line split over two writes, or two lines sharing
    // one.
    const std::vector<std::string> lines{header, "        RIGHT: 8\n", "ROOT: 5\n",
                                         "        LEFT: 3\n", "                LEFT: 1\n"};
    EXPECT_EQ(out.writes(), lines);
}

TEST(PrintSubtree, LabelAndIndentAreTheCallersOwn) {
    struct Case {
        int indent;
        std::string expected;
    };
    // Children print two indents deeper than their parent: from 1, the node gets 4 spaces and its
    // children, at 3, get 12. From -2 the children reach 0, still no spaces.
    const Case cases[] = {
        {1, "            RIGHT: 3\n    TOP: 2\n            LEFT: 1\n"},
        {0, "        RIGHT: 3\nTOP: 2\n        LEFT: 1\n"},
        // Four spaces as many times as the indent says: none below zero.
        {-2, "RIGHT: 3\nTOP: 2\nLEFT: 1\n"},
        {-3, "RIGHT: 3\nTOP: 2\nLEFT: 1\n"},
    };
    for (const Case& c : cases) {
        Arena arena;
        Node* const node = arena.make(2, arena.make(1), arena.make(3));
        StringOutput out;
        printSubtree(out, node, "TOP", c.indent);
        EXPECT_EQ(out.text(), c.expected) << "indent " << c.indent;
    }
}

// Not even the header, which printTree writes for an empty tree too.
TEST(PrintSubtree, NullWritesNothing) {
    StringOutput out;
    printSubtree(out, nullptr, "ROOT", 0);
    EXPECT_EQ(out.text(), "");
}

TEST(PrintSubtree, StaysWithinASubtreeThatHangsBelowAnother) {
    Arena arena;
    Node* const child = arena.make(3, arena.make(1), arena.make(4));
    Node* const top = arena.make(5, child, arena.make(8));
    StringOutput out;
    // A walk that climbed past its starting node would print 5 and 8 as well.
    printSubtree(out, child, "LEFT", 2);
    EXPECT_EQ(out.text(), "                RIGHT: 4\n        LEFT: 3\n                LEFT: 1\n");
    EXPECT_EQ(child->parent, top);
}

TEST(PrintSubtree, AFullOutputStopsTheLinesButNotTheWalk) {
    Arena arena;
    Node* const root = arena.make(2, arena.make(1, arena.make(0)), arena.make(3));
    const std::vector<const Node*> before = arena.parents();
    const std::string lines = header + "        RIGHT: 3\nROOT: 2\n";
    // The line for 3 takes 17 bytes, which leaves 3 of the 20: the text ends in "ROO".
    StringOutput out(header.size() + 20);  // full in the middle of the second line
    printTree(out, root);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), ENOSPC);
    EXPECT_EQ(out.text(), lines.substr(0, header.size() + 20));
    // The output fills up with 1 and 0 still to come, and the links must be intact even then.
    EXPECT_EQ(arena.parents(), before);
}

}  // namespace

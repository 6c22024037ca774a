// The Graphviz picture, rendered by the real dot: for every generated tree,
// each child stands one rank below its parent, a left child left of it and
// a right child right of it. Skipped, and said so, where dot is missing.
#include "picture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bst.h"
#include "child.h"
#include "dot_caption.h"
#include "min_heap.h"
#include "missing_tool.h"
#include "model.h"
#include "rendering.h"
#include "string_output.h"
#include "tidy.h"

using namespace trees;

namespace {

std::string findDot() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::string path = std::string(folder) + "/dot";
        if (::access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return "";
}

struct Placed {
    double x;
    double y;
};

// The nodes of a tree in post-order, as the graph numbers them, with their
// depths.
void postOrder(const Node* root, std::vector<const Node*>& nodes, std::vector<int>& depths) {
    // Right first in reverse pre-order is post-order, left first.
    std::vector<std::pair<const Node*, int>> pending;
    if (root != nullptr) {
        pending.emplace_back(root, 0);
    }
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        depths.push_back(depth);
        for (const Node* child : {node->left, node->right}) {
            if (child != nullptr) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    std::reverse(nodes.begin(), nodes.end());
    std::reverse(depths.begin(), depths.end());
}

template <typename Container>
void checkPictures(const std::string& dot) {
    std::vector<std::vector<std::int32_t>> inputs;
    for (const GeneratedInput& input : generatedInputs()) {
        if (!input.values.empty() && input.values.size() <= 70) {
            inputs.push_back(input.values);
        }
    }
    // One run of dot for all of them: it draws each graph of its input in turn.
    std::string graphs;
    for (const std::vector<std::int32_t>& values : inputs) {
        StringOutput out;
        printAfter<Container>(out, values, Format::dot);
        graphs += out.text();
    }
    Child::Options options;
    options.args = {"-Tplain"};
    const RunResult result = runChild(dot, graphs, options);
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream plain(result.out);
    for (const std::vector<std::int32_t>& values : inputs) {
        SCOPED_TRACE(std::to_string(values.size()) + " values, the first " +
                     std::to_string(values[0]));
        std::map<std::string, Placed> placed;
        for (std::string line; std::getline(plain, line) && line != "stop";) {
            std::istringstream words(line);
            std::string kind;
            std::string name;
            Placed at{};
            words >> kind >> name >> at.x >> at.y;
            if (kind == "node") {
                placed[name] = at;
            }
        }
        Container container;
        for (const std::int32_t value : values) {
            ASSERT_TRUE(container.insert(value));
        }
        std::vector<const Node*> nodes;
        std::vector<int> depths;
        postOrder(container.rootNode(), nodes, depths);
        std::map<const Node*, std::size_t> number;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            number[nodes[i]] = i;
        }
        auto at = [&](const Node* node) { return placed.at("n" + std::to_string(number[node])); };
        std::map<int, double> rank;  // the height of each depth's line
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            ASSERT_EQ(placed.count("n" + std::to_string(i)), 1u);
            const Placed p = at(nodes[i]);
            if (rank.count(depths[i]) == 0) {
                rank[depths[i]] = p.y;
            }
            EXPECT_NEAR(p.y, rank[depths[i]], 1e-6) << "off its level: " << nodes[i]->value;
            if (const Node* left = nodes[i]->left) {
                EXPECT_LT(at(left).x, p.x) << "left child of " << nodes[i]->value;
                EXPECT_LT(at(left).y, p.y);
            }
            if (const Node* right = nodes[i]->right) {
                EXPECT_GT(at(right).x, p.x) << "right child of " << nodes[i]->value;
                EXPECT_LT(at(right).y, p.y);
            }
        }
        for (auto level = rank.begin(); std::next(level) != rank.end(); ++level) {
            EXPECT_GT(level->second, std::next(level)->second) << "levels out of order";
        }
    }
}

// Named for the package, so that the list of tests that did not run, at the
// end of a test run, says what to install.
TEST(RequiredPackage, graphviz) {
    if (findDot().empty()) {
        SKIP_WITHOUT_TOOL("Graphviz's dot", "graphviz");
    }
}

TEST(Dot, EveryChildStandsOnItsSideOneRankBelow) {
    const std::string dot = findDot();
    if (dot.empty()) {
        SKIP_WITHOUT_TOOL("Graphviz's dot", "graphviz");
    }
    checkPictures<MinHeap>(dot);
    checkPictures<Bst>(dot);
}

// The README's pictures, made by the README's own commands.
TEST(Dot, TheReadmesPicturesAreWhatItsCommandsMake) {
    const std::string dot = findDot();
    if (dot.empty()) {
        SKIP_WITHOUT_TOOL("Graphviz's dot", "graphviz");
    }
    const std::string readme = [] {
        std::ifstream file(SOURCE_DIR "/README.md");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    for (const char* picture : {"doc/heap.svg", "doc/searchtree.svg", "doc/heap-step.svg",
                                "doc/heap-own.svg", "doc/searchtree-inorder.svg"}) {
        SCOPED_TRACE(picture);
        const std::size_t end = readme.find(std::string(" > ") + picture + "\n");
        ASSERT_NE(end, std::string::npos) << "no command makes it";
        const std::size_t start = readme.rfind('\n', end) + 1;
        std::string command = readme.substr(start, end - start);
        command.replace(command.find("build/release/bin/"), 18, BUILD_DIR "/bin/");
        Child::Options options;
        options.args = {"-c", command};
        const RunResult made = runChild("/bin/sh", "", options);
        ASSERT_EQ(made.status, 0) << made.err;
        std::ifstream file(std::string(SOURCE_DIR "/") + picture);
        const std::string kept((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // Graphviz names its version in a comment, which may differ.
        auto withoutComments = [](const std::string& svg) {
            std::string text;
            std::istringstream lines(svg);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("<!--", 0) != 0) {
                    text += line + "\n";
                }
            }
            return text;
        };
        EXPECT_EQ(withoutComments(made.out), withoutComments(kept));
    }
}

// A step's line longer than a page of 4,096 bytes is its graph's caption
// whole; only without memory is it cut (the fault tests).
TEST(Dot, ACaptionLongerThanAPageIsTheWholeLine) {
    std::string input;
    for (int value = 1; value <= 1500; ++value) {
        input += std::to_string(value) + " ";
    }
    Child::Options options;
    options.args = {"-a", "-s", "--sort", "--dot"};
    const RunResult run = runChild(BUILD_DIR "/bin/heaptree", input, options);
    ASSERT_EQ(run.status, 0) << run.err;
    // The last step's line, as its comment, and its graph's caption.
    const std::size_t graph = run.out.rfind("digraph tree {");
    const std::size_t comment = run.out.rfind("\n// Pop", graph) + 4;
    const std::string line = run.out.substr(comment, run.out.find('\n', comment) - comment);
    ASSERT_GT(line.size(), 4096u);
    std::string caption = lastDotCaption(run.out);
    caption = caption.substr(0, caption.find("  The tree is empty."));
    EXPECT_EQ(caption, line);
}

TEST(Dot, EqualValuesAreNodesOfTheirOwn) {
    StringOutput out;
    printAfter<Bst>(out, {2, 2}, Format::dot);
    EXPECT_EQ(out.text(),
              "digraph tree {\n"
              "    graph [ordering=out];\n"
              "    node [shape=circle, fixedsize=true, fontsize=14, width=0.4];\n"
              "    edge [dir=none];\n"
              "    n1 [label=\"2\", pos=\"23,93\"];\n"
              "    l1 [label=\"\", style=invis, pos=\"-19,23\"];\n"
              "    n1 -> l1 [style=invis];\n"
              "    m1 [label=\"\", style=invis, pos=\"23,23\"];\n"
              "    n1 -> m1 [style=invis, weight=100];\n"
              "    n1 -> n0;\n"
              "    n0 [label=\"2\", pos=\"65,23\"];\n"
              "}\n");
}

// neato -n2 takes each node where the graph's pos puts it: the pictures'
// tidy layout, every parent at its children's exact middle, scaled to
// points.
TEST(Dot, NeatoDrawsTheTidyLayoutExactly) {
    const std::string dot = findDot();
    if (dot.empty()) {
        SKIP_WITHOUT_TOOL("Graphviz's dot", "graphviz");
    }
    const std::string neato = dot.substr(0, dot.size() - 3) + "neato";
    checkGeneratedInputs([&](const std::vector<std::int32_t>& values) {
        if (values.empty() || values.size() > 200) {
            return;
        }
        Bst tree;
        for (const std::int32_t value : values) {
            ASSERT_TRUE(tree.insert(value));
        }
        StringOutput out;
        render(out, tree.rootNode(), Format::dot);
        Child::Options options;
        options.args = {"-n2", "-Tplain"};
        const RunResult result = runChild(neato, out.text(), options);
        ASSERT_EQ(result.status, 0) << result.err;
        std::map<std::string, Placed> placed;
        std::istringstream plain(result.out);
        for (std::string line; std::getline(plain, line);) {
            std::istringstream words(line);
            std::string kind;
            std::string name;
            Placed at{};
            words >> kind >> name >> at.x >> at.y;
            if (kind == "node" && name[0] == 'n') {
                placed[name] = {at.x * 72, at.y * 72};
            }
        }
        const Geometry geometry(tree.rootNode());
        const PictureLayout tidy(tree.rootNode(), geometry.digits);
        ASSERT_TRUE(tidy);
        ASSERT_EQ(placed.size(), tidy.count());
        // The drawing may be moved as a whole, not within.
        const Placed root = placed.at("n" + std::to_string(tidy.root()));
        for (std::uint32_t at = 0; at < tidy.count(); ++at) {
            const Placed p = placed.at("n" + std::to_string(at));
            EXPECT_NEAR(p.x - root.x,
                        geometry.x(tidy.column(at)) - geometry.x(tidy.column(tidy.root())), 0.6)
                << tidy.node(at)->value;
            EXPECT_NEAR(root.y - p.y, geometry.levelGap * tidy.depth(at), 0.6)
                << tidy.node(at)->value;
        }
    });
}

}  // namespace

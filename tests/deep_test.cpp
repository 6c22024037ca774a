// The built programs on inputs far deeper than the call stack.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bst.h"
#include "child.h"
#include "min_heap.h"
#include "programs.h"
#include "sanitizer.h"
#include "stream_matcher.h"
#include "string_output.h"
#include "temp_files.h"

using namespace trees;

namespace {

using namespace std::chrono_literals;

struct Chain {
    const char* name;
    bool ascending;
};

void PrintTo(const Chain& chain, std::ostream* os) {
    *os << chain.name;
}

class DeepChain : public testing::TestWithParam<Chain> {};

// A search tree of sorted input is a chain as deep as the input: rendering
// and release must not recurse over it, even on a small call stack.
TEST_P(DeepChain, RendersAndReleasesOnASmallStack) {
    constexpr int size = 20'000;
    const bool ascending = GetParam().ascending;
    std::string input = std::to_string(size) + "\n";
    for (int i = 1; i <= size; ++i) {
        input += std::to_string(ascending ? i : size + 1 - i) + " ";
    }

    // Ascending: the deepest value first, each labelled RIGHT, and the root
    // last. Descending: the root first, then each value LEFT of the one above.
    int line = -1;
    auto next = [&, line]() mutable -> std::string {
        ++line;
        if (line == 0) {
            return bstPrompt + askFor(std::to_string(size)) + header;
        }
        if (line > size) {
            return "";
        }
        const int depth = ascending ? size - line : line - 1;
        const int value = size + 1 - line;
        const char* label = depth == 0 ? "ROOT" : ascending ? "RIGHT" : "LEFT";
        return std::string(8 * static_cast<std::size_t>(depth), ' ') + label + ": " +
               std::to_string(value) + "\n";
    };
    StreamMatcher matcher(next);
    std::size_t lines = 0;
    Child::Options options;
    options.stackLimit = 256 * 1024;
    options.outputSink = [&](std::string_view bytes) {
        lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        matcher.consume(bytes);
    };
    const RunResult result = runChild(searchtree, input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(matcher.mismatchAt(), StreamMatcher::npos);
    EXPECT_TRUE(matcher.complete()) << "output ended after " << matcher.seen() << " bytes";
    EXPECT_EQ(lines, static_cast<std::size_t>(size) + 1);
}

INSTANTIATE_TEST_SUITE_P(, DeepChain,
                         testing::Values(Chain{"Ascending", true}, Chain{"Descending", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Drawn top-down, a chain is a staircase as wide as all its values: the
// drawing must stream line by line, without recursion, on a small stack.
TEST(DeepChainTopDown, DrawsAStaircaseOnASmallStack) {
    constexpr int size = 3'000;
    std::string input;
    for (int i = 1; i <= size; ++i) {
        input += std::to_string(i) + "\n";
    }
    // Value d + 1 at depth d, its column just past all values before it;
    // below it the `\` that leads to the next, right after its last digit.
    std::size_t column = 0;
    int line = 0;
    auto next = [&]() -> std::string {
        const int depth = line / 2;
        if (depth >= size) {
            return "";
        }
        const std::string value = std::to_string(depth + 1);
        if (line++ % 2 == 0) {
            return std::string(column, ' ') + value + "\n";
        }
        std::string mark = std::string(column + value.size(), ' ') + "\\\n";
        column += value.size() + 1;
        if (depth + 1 == size) {
            return "";
        }
        return mark;
    };
    StreamMatcher matcher(next);
    Child::Options options;
    options.args = {"--all", "--top-down"};
    options.stackLimit = 256 * 1024;
    options.outputSink = [&](std::string_view bytes) { matcher.consume(bytes); };
    const RunResult result = runChild(searchtree, input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(matcher.mismatchAt(), StreamMatcher::npos);
    EXPECT_TRUE(matcher.complete()) << "output ended after " << matcher.seen() << " bytes";
}

// A find and a delete walk a chain as deep as the input in a loop. The
// drawing of such a chain is tens of gigabytes, so a file-size limit cuts
// it short once the operations have told what they did.
TEST(DeepChainOperations, FindAndDeleteOnASmallStack) {
#if defined(TREE_ADDRESS_SANITIZER)
    constexpr int size = 20'000;
#else
    constexpr int size = 100'000;
#endif
    std::string input;
    for (int i = 0; i < size; ++i) {
        input += std::to_string(i) + "\n";
    }
    const std::string last = std::to_string(size - 1);
    const std::string middle = std::to_string(size / 2);
    const TempFile file;
    ASSERT_FALSE(file.path().empty());
    Child::Options options;
    options.args = {"--all", "--find=" + last, "--delete=" + middle,
                    "--find=" + std::to_string(size - 2)};
    options.stackLimit = 256 * 1024;
    options.stdoutPath = file.path();
    options.fileSizeLimit = 4096;
    const RunResult result = runChild(searchtree, input, options);
    const std::string written = file.text();
    const std::string told = "find " + last + ": found at depth " + last + "\ndelete " + middle +
                             ": deleted at depth " + middle + "\nfind " + std::to_string(size - 2) +
                             ": found at depth " + std::to_string(size - 3) + "\n" + header;
    EXPECT_EQ(written.substr(0, told.size()), told);
    EXPECT_EQ(written.size(), 4096u);
    EXPECT_EQ(result.err, "searchtree: write error: File too large\n");
    EXPECT_EQ(result.status, 1);
}

}  // namespace

// Whole runs of the built programs: exactly what they print, on which stream,
// and with which exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/child.h"

namespace {

using namespace std::chrono_literals;

const std::string heaptree = HEAPTREE_PATH;
const std::string searchtree = SEARCHTREE_PATH;

const std::string heapPrompt = "How many numbers do you want to add to the min binary heap? ";
const std::string bstPrompt = "How many numbers do you want to add to the bst? ";
const std::string header = "The tree is rotated side-ways to the left:\n";

std::string askFor(const std::string& count) {
    return "Enter " + count + " number(s) to be inserted to the tree, separate them by space: ";
}

struct Case {
    const char* name;
    const std::string* program;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const Case& run, std::ostream* os) {
    *os << run.name;
}

std::vector<Case> heapRuns() {
    const std::string& p = heapPrompt;
    return {
        {"SmallestRises", &heaptree, "4\n5 3 8 1\n",
         p + askFor("4") + header +
             "        RIGHT: 8\n"
             "ROOT: 1\n"
             "        LEFT: 3\n"
             "                LEFT: 5\n",
         "", 0},
        {"EveryValueRises", &heaptree, "7\n7 6 5 4 3 2 1\n",
         p + askFor("7") + header +
             "                RIGHT: 3\n"
             "        RIGHT: 2\n"
             "                LEFT: 6\n"
             "ROOT: 1\n"
             "                RIGHT: 5\n"
             "        LEFT: 4\n"
             "                LEFT: 7\n",
         "", 0},
        {"EighthOpensFourthLevel", &heaptree, "8\n1 2 3 4 5 6 7 8\n",
         p + askFor("8") + header +
             "                RIGHT: 7\n"
             "        RIGHT: 3\n"
             "                LEFT: 6\n"
             "ROOT: 1\n"
             "                RIGHT: 5\n"
             "        LEFT: 2\n"
             "                LEFT: 4\n"
             "                        LEFT: 8\n",
         "", 0},
        {"EqualValueStays", &heaptree, "2\n2 2\n",
         p + askFor("2") + header + "ROOT: 2\n        LEFT: 2\n", "", 0},
        {"Negatives", &heaptree, "3\n-4 0 -4\n",
         p + askFor("3") + header + "        RIGHT: -4\nROOT: -4\n        LEFT: 0\n", "", 0},
        {"CountZero", &heaptree, "0\n5\n", p, "", 0},
        {"CountNegative", &heaptree, "-3\n", p, "", 0},
        {"CountOne", &heaptree, "1\n42", p + askFor("1") + header + "ROOT: 42\n", "", 0},
        {"InputAfterLastNumberUnread", &heaptree, "3\n7 8 9 10\n",
         p + askFor("3") + header + "        RIGHT: 9\nROOT: 7\n        LEFT: 8\n", "", 0},
        {"AnyWhiteSpaceSeparates", &heaptree, " \t3\r\n\n9\n\v8\f +7 ",
         p + askFor("3") + header + "        RIGHT: 8\nROOT: 7\n        LEFT: 9\n", "", 0},
        {"Extremes", &heaptree, "3\n2147483647 -2147483648 0\n",
         p + askFor("3") + header +
             "        RIGHT: 0\nROOT: -2147483648\n        LEFT: 2147483647\n",
         "", 0},
        {"MissingCount", &heaptree, "", p, "heaptree: missing count\n", 1},
        {"InvalidCount", &heaptree, "abc\n1 2\n", p, "heaptree: invalid count 'abc'\n", 1},
        {"CountWithTrailingText", &heaptree, "3x 1 2 3\n", p, "heaptree: invalid count '3x'\n", 1},
        {"CountOutOfRange", &heaptree, "2147483648\n1\n", p,
         "heaptree: count '2147483648' is out of range\n", 1},
        {"InvalidNumber", &heaptree, "3\n5 x 7\n", p + askFor("3") + header + "ROOT: 5\n",
         "heaptree: invalid number 'x' (number 2 of 3)\n", 1},
        {"NumberWithTrailingText", &heaptree, "2\n12abc 4\n", p + askFor("2") + header,
         "heaptree: invalid number '12abc' (number 1 of 2)\n", 1},
        {"NumberAboveRange", &heaptree, "2\n1 2147483648\n", p + askFor("2") + header + "ROOT: 1\n",
         "heaptree: number '2147483648' is out of range (number 2 of 2)\n", 1},
        {"NumberBelowRange", &heaptree, "2\n-2147483649 1\n", p + askFor("2") + header,
         "heaptree: number '-2147483649' is out of range (number 1 of 2)\n", 1},
        {"InputEndsEarly", &heaptree, "3\n6 5",
         p + askFor("3") + header + "ROOT: 5\n        LEFT: 6\n",
         "heaptree: end of input after 2 of 3 numbers\n", 1},
        {"NoNumbersAtAll", &heaptree, "2\n", p + askFor("2") + header,
         "heaptree: end of input after 0 of 2 numbers\n", 1},
        // A count this large with short input once meant inserting zeros
        // until memory ran out.
        {"HugeCountShortInput", &heaptree, "2147483647\n3 2 1\n",
         p + askFor("2147483647") + header + "        RIGHT: 2\nROOT: 1\n        LEFT: 3\n",
         "heaptree: end of input after 3 of 2147483647 numbers\n", 1},
        {"ControlBytesQuoted", &heaptree, "1\n\x1b[2J'\\\n", p + askFor("1") + header,
         "heaptree: invalid number '\\x1b[2J\\'\\\\' (number 1 of 1)\n", 1},
        {"LongTokenCut", &heaptree, "1\n" + std::string(100, '9') + "\n", p + askFor("1") + header,
         "heaptree: number '" + std::string(40, '9') + "...' is out of range (number 1 of 1)\n", 1},
    };
}

std::vector<Case> bstRuns() {
    const std::string& p = bstPrompt;
    return {
        {"Mixed", &searchtree, "4\n5 3 8 1\n",
         p + askFor("4") + header +
             "        RIGHT: 8\n"
             "ROOT: 5\n"
             "        LEFT: 3\n"
             "                LEFT: 1\n",
         "", 0},
        {"EqualValueGoesRight", &searchtree, "2\n2 2\n",
         p + askFor("2") + header + "        RIGHT: 2\nROOT: 2\n", "", 0},
        {"SortedInputMakesChain", &searchtree, "3\n1 2 3\n",
         p + askFor("3") + header + "                RIGHT: 3\n        RIGHT: 2\nROOT: 1\n", "", 0},
        {"EqualNegativesGoRight", &searchtree, "3\n0 -5 -5\n",
         p + askFor("3") + header + "ROOT: 0\n                RIGHT: -5\n        LEFT: -5\n", "",
         0},
        {"DepthThree", &searchtree, "4\n4 3 2 1\n",
         p + askFor("4") + header +
             "ROOT: 4\n        LEFT: 3\n                LEFT: 2\n"
             "                        LEFT: 1\n",
         "", 0},
        {"CountZero", &searchtree, "0\n", p, "", 0},
        {"MissingCount", &searchtree, "  \n", p, "searchtree: missing count\n", 1},
        {"InvalidNumber", &searchtree, "3\n5 4.5 7\n", p + askFor("3") + header + "ROOT: 5\n",
         "searchtree: invalid number '4.5' (number 2 of 3)\n", 1},
        {"NumberOutOfRange", &searchtree, "2\n9 99999999999\n",
         p + askFor("2") + header + "ROOT: 9\n",
         "searchtree: number '99999999999' is out of range (number 2 of 2)\n", 1},
        {"InputEndsEarly", &searchtree, "5\n1 2",
         p + askFor("5") + header + "        RIGHT: 2\nROOT: 1\n",
         "searchtree: end of input after 2 of 5 numbers\n", 1},
    };
}

class WholeRun : public testing::TestWithParam<Case> {};

TEST_P(WholeRun, PrintsExactlyWhatIsExpected) {
    const Case& run = GetParam();
    const RunResult result = runProgram(*run.program, run.input);
    EXPECT_EQ(result.out, run.out);
    EXPECT_EQ(result.err, run.err);
    EXPECT_EQ(result.status, run.status);
}

std::string runName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Heaptree, WholeRun, testing::ValuesIn(heapRuns()), runName);
INSTANTIATE_TEST_SUITE_P(Searchtree, WholeRun, testing::ValuesIn(bstRuns()), runName);

struct Program {
    const char* name;
    const std::string* path;
    const std::string* prompt;
    const char* lastLine;  // of the rendering of 5, 3, 8, 1
};

void PrintTo(const Program& program, std::ostream* os) {
    *os << program.name;
}

class BothPrograms : public testing::TestWithParam<Program> {
protected:
    const std::string& path() const { return *GetParam().path; }
    const std::string& prompt() const { return *GetParam().prompt; }
};

TEST_P(BothPrograms, ShowsEachPromptBeforeWaiting) {
    Child child(path());
    ASSERT_TRUE(child.waitForOutput(prompt(), 10s)) << "got: " << child.out();
    child.send("4\n");
    ASSERT_TRUE(child.waitForOutput(askFor("4"), 10s)) << "got: " << child.out();
    // Numbers typed over several lines are taken as they come.
    child.send("5 3\n");
    child.send("8\n");
    EXPECT_FALSE(child.waitForOutput(header, 200ms)) << "printed before the last number";
    child.send("1\n");
    ASSERT_TRUE(child.waitForOutput(GetParam().lastLine, 10s)) << "got: " << child.out();
    child.closeInput();
    EXPECT_EQ(child.finish(10s), 0);
    EXPECT_EQ(child.err(), "");
}

TEST_P(BothPrograms, ReportsAFullDevice) {
    Child::Options options;
    options.stdoutPath = "/dev/full";
    const RunResult result = runProgram(path(), "3\n1 2 3\n", options);
    EXPECT_EQ(result.err,
              std::string(GetParam().name) + ": write error: No space left on device\n");
    EXPECT_EQ(result.status, 1);
}

TEST_P(BothPrograms, EndsQuietlyOnAClosedPipe) {
    Child child(path());
    ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
    child.closeOutput();
    child.send("3\n1 2 3\n");
    child.closeInput();
    EXPECT_EQ(child.finish(10s), 128 + SIGPIPE);
    EXPECT_EQ(child.err(), "");
}

TEST_P(BothPrograms, ReportsRunningOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    // Two million nodes need about 96 MiB; the limit leaves far less.
    constexpr int count = 2'000'000;
    std::string input = std::to_string(count) + "\n";
    // Scattered values, so that the search tree stays shallow.
    std::uint32_t value = 1;
    for (int i = 0; i < count; ++i) {
        value = value * 1664525u + 1013904223u;
        input += std::to_string(value >> 8) + " ";
    }
    Child::Options options;
    options.addressSpaceLimit = 64 << 20;
    std::string start;
    options.outputSink = [&](std::string_view bytes) {
        start.append(bytes.substr(0, 4096 - std::min<std::size_t>(start.size(), 4096)));
    };
    const RunResult result = runProgram(path(), input, options);
    EXPECT_EQ(result.err, std::string(GetParam().name) + ": memory exhausted\n");
    EXPECT_EQ(result.status, 1);
    // What was inserted before memory ran out is printed as usual.
    EXPECT_EQ(start.rfind(prompt() + askFor(std::to_string(count)) + header, 0), 0u) << start;
#endif
}

INSTANTIATE_TEST_SUITE_P(, BothPrograms,
                         testing::Values(Program{"heaptree", &heaptree, &heapPrompt,
                                                 "        LEFT: 3\n                LEFT: 5\n"},
                                         Program{"searchtree", &searchtree, &bstPrompt,
                                                 "        LEFT: 3\n                LEFT: 1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares a stream that is too large to keep with one produced line by line.
class StreamMatcher {
public:
    // `next` yields the expected stream a piece at a time, empty at the end.
    explicit StreamMatcher(std::function<std::string()> next) : next_(std::move(next)) {}

    void consume(std::string_view bytes) {
        while (!bytes.empty() && mismatchAt_ == npos) {
            if (offset_ == expected_.size()) {
                expected_ = next_();
                offset_ = 0;
                if (expected_.empty()) {
                    mismatchAt_ = seen_;  // more output than expected
                    return;
                }
            }
            const std::size_t n = std::min(bytes.size(), expected_.size() - offset_);
            if (std::memcmp(bytes.data(), expected_.data() + offset_, n) != 0) {
                const auto wrong =
                    std::mismatch(bytes.begin(), bytes.begin() + n, expected_.begin() + offset_);
                mismatchAt_ = seen_ + static_cast<std::size_t>(wrong.first - bytes.begin());
                return;
            }
            offset_ += n;
            seen_ += n;
            bytes.remove_prefix(n);
        }
    }

    // The offset of the first wrong byte, or npos when all matched so far.
    std::size_t mismatchAt() const { return mismatchAt_; }
    bool complete() { return offset_ == expected_.size() && next_().empty(); }
    std::size_t seen() const { return seen_; }

    static constexpr std::size_t npos = std::string::npos;

private:
    std::function<std::string()> next_;
    std::string expected_;
    std::size_t offset_ = 0;
    std::size_t seen_ = 0;
    std::size_t mismatchAt_ = npos;
};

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
    const RunResult result = runProgram(searchtree, input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(matcher.mismatchAt(), StreamMatcher::npos);
    EXPECT_TRUE(matcher.complete()) << "output ended after " << matcher.seen() << " bytes";
    EXPECT_EQ(lines, static_cast<std::size_t>(size) + 1);
}

INSTANTIATE_TEST_SUITE_P(, DeepChain,
                         testing::Values(Chain{"Ascending", true}, Chain{"Descending", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

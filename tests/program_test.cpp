// Whole runs of the built programs: exactly what they print, on which stream,
// and with which exit status.
#include <gtest/gtest.h>

#include <chrono>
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

INSTANTIATE_TEST_SUITE_P(, BothPrograms,
                         testing::Values(Program{"heaptree", &heaptree, &heapPrompt,
                                                 "        LEFT: 3\n                LEFT: 5\n"},
                                         Program{"searchtree", &searchtree, &bstPrompt,
                                                 "        LEFT: 3\n                LEFT: 1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

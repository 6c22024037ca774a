// Whole runs of the built programs as a table: exactly what they print, on
// which stream, and with which exit status.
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

namespace {

struct Case {
    const char* name;
    const std::string* program;
    std::string input;
    std::string out;
    std::string err;
    int status;
    std::vector<std::string> args = {};
    Child::Options options = {};
};

// The same case, run with `args`.
Case with(std::vector<std::string> args, Case run) {
    run.args = std::move(args);
    return run;
}

// The same case, with standard input set up by `setUp`.
Case withInput(void (*setUp)(Child::Options&), Case run) {
    setUp(run.options);
    return run;
}

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]...\n"
           "Ask how many whole numbers to add, read them from standard input, insert\n"
           "them one by one into the tree, and print the tree sideways.\n"
           "\n"
           "  -a, --all       insert every number up to the end of the input, with no\n"
           "                  questions and no count\n"
           "  -s, --steps     after each insertion, tell what it did and print the tree\n"
           "  -t, --top-down  draw the tree top-down instead of sideways\n"
           "  -h, --help      show this help and exit\n"
           "  -V, --version   show the version and exit\n"
           "\n"
           "Numbers are decimal whole numbers within the signed 32-bit range, with an\n"
           "optional sign, separated by any white space.\n"
           "\n"
           "Exit status: 0 when the tree was printed (or the count was 0 or less),\n"
           "1 when the input was bad, memory ran out or the output failed,\n"
           "2 when the command line was wrong.\n";
}

std::string usageError(const std::string& program, const std::string& problem) {
    return program + ": " + problem + "\nTry '" + program + " --help' for more information.\n";
}

const std::string nulExcerpt = [] {
    std::string excerpt;
    for (int i = 0; i < 40; ++i) {
        excerpt += "\\x00";
    }
    return excerpt;
}();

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
        {"NonAsciiQuoted", &heaptree, "1\n\x7f\x80\xff\n", p + askFor("1") + header,
         "heaptree: invalid number '\\x7f\\x80\\xff' (number 1 of 1)\n", 1},
        // Leading zeros do not count towards the ten digits that may fit;
        // past an excerpt's length, the token is read the slow way.
        {"TenDigitsAfterThirtyZeros", &heaptree, "1\n" + std::string(30, '0') + "1000000000\n",
         p + askFor("1") + header + "ROOT: 1000000000\n", "", 0},
        {"TenDigitsAfterFortyZeros", &heaptree, "1\n" + std::string(40, '0') + "2147483647\n",
         p + askFor("1") + header + "ROOT: 2147483647\n", "", 0},
        {"ElevenDigitsAfterFortyZeros", &heaptree, "1\n" + std::string(40, '0') + "10000000000\n",
         p + askFor("1") + header,
         "heaptree: number '" + std::string(40, '0') + "...' is out of range (number 1 of 1)\n", 1},
        withInput(
            [](Child::Options& o) { o.input = Child::FileInput{"/"}; },
            {"StdinIsADirectory", &heaptree, "", p, "heaptree: read error: Is a directory\n", 1}),
        withInput(
            [](Child::Options& o) { o.input = Child::ClosedInput{}; },
            {"StdinClosed", &heaptree, "", p, "heaptree: read error: Bad file descriptor\n", 1}),
        // An endless token once kept the program reading for ever.
        withInput([](Child::Options& o) { o.input = Child::FileInput{"/dev/zero"}; },
                  {"EndlessBadCount", &heaptree, "", p,
                   "heaptree: invalid count '" + nulExcerpt + "...'\n", 1}),

        with({"--help"}, {"Help", &heaptree, "3\n1 2 3\n", usage("heaptree"), "", 0}),
        with({"-h"}, {"HelpShort", &heaptree, "", usage("heaptree"), "", 0}),
        with({"--he"}, {"HelpAbbreviated", &heaptree, "", usage("heaptree"), "", 0}),
        with({"-a", "--help", "--frobnicate"},
             {"HelpEndsTheOptions", &heaptree, "", usage("heaptree"), "", 0}),
        with({"--version"}, {"Version", &heaptree, "", "heaptree " TREES_VERSION "\n", "", 0}),
        with({"-V"}, {"VersionShort", &heaptree, "", "heaptree " TREES_VERSION "\n", "", 0}),
        with({"--all"}, {"All", &heaptree, "5 3\n8\n1",
                         header + "        RIGHT: 8\n"
                                  "ROOT: 1\n"
                                  "        LEFT: 3\n"
                                  "                LEFT: 5\n",
                         "", 0}),
        with({"-a"}, {"AllOfNothing", &heaptree, " \n", header, "", 0}),
        with({"-a"},
             {"AllStopsAtABadToken", &heaptree, "2 1 x 0\n", header + "ROOT: 1\n        LEFT: 2\n",
              "heaptree: invalid number 'x' (number 3)\n", 1}),
        with({"-a"}, {"AllStopsAtANumberOutOfRange", &heaptree, "-2147483649", header,
                      "heaptree: number '-2147483649' is out of range (number 1)\n", 1}),
        withInput([](Child::Options& o) { o.input = Child::FileInput{"/"}; },
                  with({"-a"}, {"AllFromADirectory", &heaptree, "", header,
                                "heaptree: read error: Is a directory\n", 1})),
        with({"--steps"},
             {"Steps", &heaptree, "2\n5 3\n",
              p + askFor("2") + "Insert 5: 5 goes in as the root.\n" + header + "ROOT: 5\n" +
                  "Insert 3: 3 goes in as the left child of 5; 3 < 5, so they swap; "
                  "3 is now the root.\n" +
                  header + "ROOT: 3\n        LEFT: 5\n",
              "", 0}),
        with({"-s"}, {"StepsOfNothing", &heaptree, "0\n", p, "", 0}),
        with({"-s"}, {"StepsUntilABadNumber", &heaptree, "3\n4 y\n",
                      p + askFor("3") + "Insert 4: 4 goes in as the root.\n" + header + "ROOT: 4\n",
                      "heaptree: invalid number 'y' (number 2 of 3)\n", 1}),
        with({"-as"}, {"AllSteps", &heaptree, "2 2",
                       "Insert 2: 2 goes in as the root.\n" + header + "ROOT: 2\n" +
                           "Insert 2: 2 goes in as the left child of 2; 2 >= 2, so it stays.\n" +
                           header + "ROOT: 2\n        LEFT: 2\n",
                       "", 0}),
        with({"-s", "-a"}, {"AllStepsOfNothing", &heaptree, "", header, "", 0}),
        with({"--top-down"}, {"TopDown", &heaptree, "4\n5 3 8 1\n",
                              p + askFor("4") + "    1\n   / \\\n  3   8\n /\n5\n", "", 0}),
        with({"-at"}, {"AllTopDownOfNothing", &heaptree, "", "The tree is empty.\n", "", 0}),
        with({"-a", "-st"}, {"AllStepsTopDown", &heaptree, "2 1",
                             "Insert 2: 2 goes in as the root.\n2\n"
                             "Insert 1: 1 goes in as the left child of 2; 1 < 2, so they swap; "
                             "1 is now the root.\n  1\n /\n2\n",
                             "", 0}),
        with({"--"}, {"DoubleDashAlone", &heaptree, "1\n7\n",
                      p + askFor("1") + header + "ROOT: 7\n", "", 0}),
        with({"--", "-a"}, {"OptionAfterDoubleDash", &heaptree, "1 2", "",
                            usageError("heaptree", "extra operand '-a'"), 2}),
        with({"--frobnicate"}, {"UnknownOption", &heaptree, "3\n1 2 3\n", "",
                                usageError("heaptree", "unrecognized option '--frobnicate'"), 2}),
        with({"-x"}, {"UnknownShortOption", &heaptree, "", "",
                      usageError("heaptree", "invalid option -- 'x'"), 2}),
        with({"-ax"}, {"UnknownShortOptionInAGroup", &heaptree, "", "",
                       usageError("heaptree", "invalid option -- 'x'"), 2}),
        // The error is the letter's, not the long option's before it.
        with({"--all", "-xa"}, {"UnknownShortOptionAfterALongOne", &heaptree, "", "",
                                usageError("heaptree", "invalid option -- 'x'"), 2}),
        withInput([](Child::Options& o) { o.stdoutPath = "/dev/full"; },
                  with({"--help"}, {"HelpToAFullDevice", &heaptree, "", "",
                                    "heaptree: write error: No space left on device\n", 1})),
        with({"--all=yes"},
             {"OptionWithAnArgument", &heaptree, "", "",
              usageError("heaptree", "option '--all' doesn't allow an argument"), 2}),
        with({"numbers.txt"}, {"Operand", &heaptree, "1\n1\n", "",
                               usageError("heaptree", "extra operand 'numbers.txt'"), 2}),
        with({"-a", "-", "x"}, {"OperandAfterOption", &heaptree, "", "",
                                usageError("heaptree", "extra operand '-'"), 2}),
        with({"\x1b[2J"}, {"OperandQuoted", &heaptree, "", "",
                           usageError("heaptree", "extra operand '\\x1b[2J'"), 2}),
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
        withInput([](Child::Options& o) { o.input = Child::ClosedInput{}; },
                  {"StdinClosed", &searchtree, "", p,
                   "searchtree: read error: Bad file descriptor\n", 1}),
        withInput([](Child::Options& o) { o.input = Child::PipeInput{'\0'}; },
                  {"EndlessBadNumber", &searchtree, "3\n1 ", p + askFor("3") + header + "ROOT: 1\n",
                   "searchtree: invalid number '" + nulExcerpt + "...' (number 2 of 3)\n", 1}),
        with({"-h"}, {"Help", &searchtree, "", usage("searchtree"), "", 0}),
        with({"-V"}, {"Version", &searchtree, "", "searchtree " TREES_VERSION "\n", "", 0}),
        with({"-a"}, {"All", &searchtree, "3 1 2",
                      header + "ROOT: 3\n                RIGHT: 2\n        LEFT: 1\n", "", 0}),
        with({"--all", "--steps"},
             {"AllSteps", &searchtree, "3 1 2",
              "Insert 3: 3 goes in as the root.\n" + header + "ROOT: 3\n" +
                  "Insert 1: 1 < 3, go left; 1 goes in as the left child of 3.\n" + header +
                  "ROOT: 3\n        LEFT: 1\n" +
                  "Insert 2: 2 < 3, go left; 2 >= 1, go right; "
                  "2 goes in as the right child of 1.\n" +
                  header + "ROOT: 3\n                RIGHT: 2\n        LEFT: 1\n",
              "", 0}),
        with({"-t"}, {"TopDown", &searchtree, "4\n5 3 8 1\n",
                      p + askFor("4") + "    5\n   / \\\n  3   8\n /\n1\n", "", 0}),
        with({"-t", "-a"}, {"AllTopDownOfNothing", &searchtree, "", "The tree is empty.\n", "", 0}),
        with({"--steps=3"},
             {"OptionWithAnArgument", &searchtree, "", "",
              usageError("searchtree", "option '--steps' doesn't allow an argument"), 2}),
        withInput([](Child::Options& o) { o.stdoutPath = "/dev/full"; },
                  with({"-V"}, {"VersionToAFullDevice", &searchtree, "", "",
                                "searchtree: write error: No space left on device\n", 1})),
        with({"-q"}, {"UnknownShortOption", &searchtree, "", "",
                      usageError("searchtree", "invalid option -- 'q'"), 2}),
    };
}

class WholeRun : public testing::TestWithParam<Case> {};

TEST_P(WholeRun, PrintsExactlyWhatIsExpected) {
    const Case& run = GetParam();
    Child::Options options = run.options;
    options.args = run.args;
    const RunResult result = runChild(*run.program, run.input, options);
    EXPECT_EQ(result.out, run.out);
    EXPECT_EQ(result.err, run.err);
    EXPECT_EQ(result.status, run.status);
}

std::string runName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Heaptree, WholeRun, testing::ValuesIn(heapRuns()), runName);
INSTANTIATE_TEST_SUITE_P(Searchtree, WholeRun, testing::ValuesIn(bstRuns()), runName);

}  // namespace

// Whole runs of the built programs: exactly what they print, on which stream,
// and with which exit status.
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
#include "sanitizer.h"
#include "string_output.h"

namespace {

using namespace std::chrono_literals;

// Both paths are macros that the build has to define as string literals.
const std::string heaptree = HEAPTREE_PATH;
const std::string searchtree = SEARCHTREE_PATH;

// The prompts end in a space and no newline, so the text that follows them in an expected output
// stands on the same line.
const std::string heapPrompt = "How many numbers do you want to add to the min binary heap? ";
const std::string bstPrompt = "How many numbers do you want to add to the bst? ";
const std::string header = "The tree is rotated side-ways to the left:\n";

// Takes the count as text, since the programs repeat it in the question; it ends in a space, like
// the first prompt.
std::string askFor(const std::string& count) {
    return "Enter " + count + " number(s) to be inserted to the tree, separate them by space: ";
}

// One run of a program and everything it must produce. The last two members have defaults, so a
// table entry can stop at the status; with() and withInput() fill them in for the runs that need
// arguments or an unusual standard input.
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
    // The case comes in by value and goes out changed, so the two helpers nest: AllFromADirectory
    // is a withInput() around a with().
    run.args = std::move(args);
    return run;
}

// The same case, with standard input set up by `setUp`.
Case withInput(void (*setUp)(Child::Options&), Case run) {
    // A plain function pointer, so the lambdas in the tables cannot capture anything.
    setUp(run.options);
    return run;
}

// The whole help text, in which only the program's name varies. Any change to the programs' help
// has to be made here too, since the comparison is exact.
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

// What a wrong command line leaves on standard error: the problem, then a pointer to --help. The
// runs that expect it also expect status 2 and nothing on standard output, not even the first
// prompt.
std::string usageError(const std::string& program, const std::string& problem) {
    return program + ": " + problem + "\nTry '" + program + " --help' for more information.\n";
}

// How a diagnostic shows an endless run of zero bytes: the first 40 bytes of the token, each
// escaped to four characters, so 160 characters in all. The dots that mark the cut are added where
// this is used.
const std::string nulExcerpt = [] {
    std::string excerpt;
    for (int i = 0; i < 40; ++i) {
        excerpt += "\\x00";
    }
    return excerpt;
}();

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Case& run, std::ostream* os) {
    *os << run.name;
}

// The runs of the heap program. In SmallestRises, 5 is the root and 3 swaps with it; 8 stays as
// the right child of 3; 1 goes in below 5 and swaps with 5 and then with 3. That leaves 1 on top,
// 3 and 8 below it, and 5 under 3.
std::vector<Case> heapRuns() {
    const std::string& p = heapPrompt;
    // Each entry gives name, program, standard input, standard output, standard error and status.
    // Where the input goes bad after the count, the output still holds the tree of the numbers
    // before it, or the header alone when there were none. A count of zero or less ends the run
    // after the prompt with status 0.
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
        withInput(
            [](Child::Options& o) { o.stdinPath = "/"; },
            {"StdinIsADirectory", &heaptree, "", p, "heaptree: read error: Is a directory\n", 1}),
        withInput(
            [](Child::Options& o) { o.closedStdin = true; },
            {"StdinClosed", &heaptree, "", p, "heaptree: read error: Bad file descriptor\n", 1}),
        // An endless token once kept the program reading for ever.
        withInput([](Child::Options& o) { o.stdinPath = "/dev/zero"; },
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
        withInput([](Child::Options& o) { o.stdinPath = "/"; },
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

// The runs of the search tree program, where a value equal to a node goes to its right. In
// EqualNegativesGoRight the input is 0 -5 -5: the first -5 goes left of 0, and the second goes
// left at 0 and then right at -5, so it is drawn one level deeper with the label RIGHT.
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
        withInput([](Child::Options& o) { o.closedStdin = true; },
                  {"StdinClosed", &searchtree, "", p,
                   "searchtree: read error: Bad file descriptor\n", 1}),
        withInput([](Child::Options& o) { o.endlessInput = '\0'; },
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
        with({"-q"}, {"UnknownShortOption", &searchtree, "", "",
                      usageError("searchtree", "invalid option -- 'q'"), 2}),
    };
}

// Needs no set-up of its own: the parameter holds the whole run.
class WholeRun : public testing::TestWithParam<Case> {};

TEST_P(WholeRun, PrintsExactlyWhatIsExpected) {
    const Case& run = GetParam();
    // A copy, because the parameter is const. The next line replaces the options' args with those
    // of the case, so arguments set by a withInput() function would be lost; they belong in
    // with().
    Child::Options options = run.options;
    options.args = run.args;
    const RunResult result = runProgram(*run.program, run.input, options);
    // These checks do not stop the test, so one failure shows the output, the diagnostic and the
    // status together.
    EXPECT_EQ(result.out, run.out);
    EXPECT_EQ(result.err, run.err);
    EXPECT_EQ(result.status, run.status);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and has to be unique within its table. The same name may stand in both tables, as CountZero
// does, because the prefixes of the two instantiations differ.
std::string runName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Heaptree, WholeRun, testing::ValuesIn(heapRuns()), runName);
INSTANTIATE_TEST_SUITE_P(Searchtree, WholeRun, testing::ValuesIn(bstRuns()), runName);

// What the tests shared by both programs need to know about one of them. The two function pointers
// hide the container's type, so a single test body serves the heap and the search tree.
struct Program {
    const char* name;
    const std::string* path;
    const std::string* prompt;
    // The rendering of `values` as the program's container makes it, and
    // the fingerprint of its top-down drawing.
    std::string (*render)(const std::vector<std::int32_t>& values);
    std::uint64_t (*drawing)(const std::vector<std::int32_t>& values);
};

void PrintTo(const Program& program, std::ostream* os) {
    *os << program.name;
}

// Makes the expected text in the test's own process with the same container, so a test that relies
// on it checks that the program agrees with the container. The drawing itself is checked against
// text written by hand in the tables above.
template <typename Container>
std::string rendering(const std::vector<std::int32_t>& values) {
    StringOutput out;
    printAfter<Container>(out, values);
    return out.text();
}

// Like rendering(), but what is written goes to a Fingerprint, and only a 64-bit value comes back.
// It can be compared with a Fingerprint fed by the program's output in pieces.
template <typename Container>
std::uint64_t drawingOf(const std::vector<std::int32_t>& values) {
    Fingerprint out;
    printAfter<Container>(out, values, Layout::topDown);
    return out.value();
}

// Splits text into lines that keep their newline, which getline removes and the loop puts back. A
// last line without a newline would gain one, so the text has to end in a newline, as a rendering
// does. Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// Short names for the members of the current parameter, with the pointers followed. They work only
// while a parameterised test runs, since GetParam() has no value outside one.
class BothPrograms : public testing::TestWithParam<Program> {
protected:
    static std::string name() { return GetParam().name; }
    static const std::string& path() { return *GetParam().path; }
    static const std::string& prompt() { return *GetParam().prompt; }
    static std::string render(const std::vector<std::int32_t>& values) {
        return GetParam().render(values);
    }
};

// Plays a user at the keyboard: each step sends some input only after the program has gone back to
// waiting, and then checks all that it has printed so far. A prompt still held in a buffer at that
// moment fails the comparison.
TEST_P(BothPrograms, ShowsEachPromptBeforeWaiting) {
    Child child(path());
    ASSERT_TRUE(child.waitUntilWaitingForInput(10s));
    EXPECT_EQ(child.out(), prompt());
    child.send("4\n");
    ASSERT_TRUE(child.waitUntilWaitingForInput(10s));
    EXPECT_EQ(child.out(), prompt() + askFor("4"));
    // Numbers typed over several lines are taken as they come, and nothing
    // is printed before the last.
    child.send("5 3\n");
    // Three of the four numbers are now in, so the program has to wait for one more.
    child.send("8\n");
    ASSERT_TRUE(child.waitUntilWaitingForInput(10s));
    EXPECT_EQ(child.out(), prompt() + askFor("4"));
    child.send("1\n");
    // Standard input is still open here, so the tree has to appear on the strength of the count
    // alone, without an end of input.
    ASSERT_TRUE(child.waitForOutput(render({5, 3, 8, 1}), 10s)) << "got: " << child.out();
    child.closeInput();
    EXPECT_EQ(child.finish(10s), 0);
    EXPECT_EQ(child.out(), prompt() + askFor("4") + render({5, 3, 8, 1}));
    EXPECT_EQ(child.err(), "");
}

// Looks at how the output was divided into writes as well as at its text.
TEST_P(BothPrograms, WritesEachLineAndEachDiagnosticAtOnce) {
    Child::Options options;
    // The writes have to be kept apart for outWrites() and errWrites() to be compared below.
    options.keepWrites = true;
    Child child(path(), options);
    // The fourth of four numbers is bad, so a tree of three is printed and one diagnostic follows.
    child.send("4\n5 3 8 x\n");
    child.closeInput();
    EXPECT_EQ(child.finish(10s), 1);
    // Six writes are expected: the two questions, the header and one line for each of the three
    // nodes. Two lines joined in one write, or one line split over two, would make the lists
    // differ.
    std::vector<std::string> writes{prompt(), askFor("4")};
    for (const std::string& line : linesOf(render({5, 3, 8}))) {
        writes.push_back(line);
    }
    EXPECT_EQ(child.outWrites(), writes);
    EXPECT_EQ(child.errWrites(),
              std::vector<std::string>{name() + ": invalid number 'x' (number 4 of 4)\n"});
}

// An end of file at a terminal does not last: a program that read again after it would wait for
// more keys. Each case therefore ends its input once and expects the program to finish without
// another key.
TEST_P(BothPrograms, TakesOneEndOfFileAtATerminalAsFinal) {
    // The expected texts leave out what all cases share: `out` starts after the first prompt, and
    // `err` after the program's name.
    struct Typed {
        const char* name;
        std::vector<std::string> keys;  // each typed once the program waits
        std::string out;
        std::string err;
    };
    // The end-of-file key ends a line without a newline; a second one on an
    // empty line is the end of the input.
    const Typed cases[] = {
        {"after some numbers",
         {"4\n", "5 3\x04", "\x04"},
         askFor("4") + render({5, 3}),
         ": end of input after 2 of 4 numbers\n"},
        {"after the count",
         {"3\x04", "\x04"},
         askFor("3") + render({}),
         ": end of input after 0 of 3 numbers\n"},
        {"before the count", {"\x04"}, "", ": missing count\n"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        Child::Options options;
        options.terminalStdin = true;
        Child child(path(), options);
        for (const std::string& keys : c.keys) {
            // The prompt shows that the program has started, and its sleep that it has taken the
            // keys typed before. Only then are the next ones typed, so that they meet a fresh
            // read.
            ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            child.type(keys);
        }
        // The time limit turns a program that still waits for keys into a failure instead of a
        // test that hangs.
        EXPECT_EQ(child.finish(10s), 1) << "still waiting after the end of input";
        EXPECT_EQ(child.out(), prompt() + c.out);
        EXPECT_EQ(child.err(), name() + c.err);
    }
}

// The numbers read before the error have to be drawn, as they are when the input just ends, and
// the error reported after them.
TEST_P(BothPrograms, KeepsWhatWasReadBeforeAReadError) {
    // A terminal that hangs up fails the next read with EIO.
    Child::Options options;
    options.terminalStdin = true;
    Child child(path(), options);
    ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
    // Taken once the prompt is out, so that what the program read while starting does not count
    // towards the 6 bytes typed below.
    const std::uint64_t before = child.bytesRead();
    const std::string typed = "3\n1 2\n";
    child.type(typed);
    // Once it has read all that was typed and sleeps, it waits for more:
    // only then may the hang-up come, which would drop unread input.
    ASSERT_TRUE(child.waitUntilRead(before, typed.size(), 10s));
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.hangUp();
    EXPECT_EQ(child.finish(10s), 1);
    // Two of the three numbers asked for arrived, and their tree is printed although the read
    // after them failed.
    EXPECT_EQ(child.out(), prompt() + askFor("3") + render({1, 2}));
    EXPECT_EQ(child.err(), name() + ": read error: Input/output error\n");
}

// Every write to /dev/full fails for lack of space, so the very first prompt is lost. There is no
// output to compare, only the diagnostic and the status.
TEST_P(BothPrograms, ReportsAFullDevice) {
    Child::Options options;
    options.stdoutPath = "/dev/full";
    const RunResult result = runProgram(path(), "3\n1 2 3\n", options);
    EXPECT_EQ(result.err, name() + ": write error: No space left on device\n");
    EXPECT_EQ(result.status, 1);
}

// A file-size limit hit in the middle of a line: what fits is written, and
// the failure is reported even when it strikes in the last line.
TEST_P(BothPrograms, StopsWritingAtTheFileSizeLimit) {
    // Seven values in an order that gives the search tree three full levels; the heap, with seven
    // nodes, has three as well.
    const std::vector<std::int32_t> values{40, 20, 60, 10, 30, 50, 70};
    std::string input = "7\n";
    for (const std::int32_t value : values) {
        input += std::to_string(value) + " ";
    }
    const std::string whole = prompt() + askFor("7") + render(values);
    // Finds where the last line starts. The search begins before the final newline and so stops at
    // the one that ends the line above. In "ab\ncd\n", of size 6, it starts at 4 and finds the
    // newline at 2, so the last line starts at 3.
    const std::size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    // One limit falls halfway through the output, the other three bytes into its last line, where
    // no later line is left to show the failure.
    for (const std::size_t limit : {whole.size() / 2, lastLine + 3}) {
        SCOPED_TRACE("limit " + std::to_string(limit) + " of " + std::to_string(whole.size()));
        // An array inside the loop, because mkstemp writes the name it chose over the X's: each
        // round needs a fresh template that can be changed.
        char file[] = "/tmp/trees-fsize-XXXXXX";
        const int fd = ::mkstemp(file);
        ASSERT_GE(fd, 0);
        ::close(fd);
        Child::Options options;
        options.stdoutPath = file;
        options.fileSizeLimit = limit;
        // Going over the limit raises SIGXFSZ, which kills a process by default. The program has
        // to survive it and see the write fail, or there would be no diagnostic and no status 1.
        const RunResult result = runProgram(path(), input, options);
        std::ifstream saved(file);
        // The extra parentheses around the first argument keep this from being read as the
        // declaration of a function.
        const std::string written((std::istreambuf_iterator<char>(saved)),
                                  std::istreambuf_iterator<char>());
        ::unlink(file);
        // The file has to be filled to the last byte that the limit allows: the part of the line
        // that fits is kept, not dropped with the rest.
        EXPECT_EQ(written, whole.substr(0, limit));
        EXPECT_EQ(result.err, name() + ": write error: File too large\n");
        EXPECT_EQ(result.status, 1);
    }
}

// The reader goes away after the first prompt, so the failure strikes at the second question.
// Nothing may be said about it on standard error.
TEST_P(BothPrograms, EndsQuietlyOnAClosedPipe) {
    Child child(path());
    // Without this wait the pipe could be closed before the first prompt was written, and the run
    // would fail at another place.
    ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
    child.closeOutput();
    child.send("3\n1 2 3\n");
    child.closeInput();
    // The status that a shell reports for a process killed by SIGPIPE. The signal is number 13 on
    // Linux, which makes 141.
    EXPECT_EQ(child.finish(10s), 128 + SIGPIPE);
    EXPECT_EQ(child.err(), "");
}

// Lets memory run out at a point not known beforehand, reads from the output how many values went
// in, and compares the tree with one built here from that many values.
TEST_P(BothPrograms, PrintsWhatWasInsertedWhenMemoryRunsOut) {
#if defined(TREE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    // A million nodes need 32 MiB; the limit leaves far less.
    constexpr int count = 1'000'000;
    // The count comes first, since this run answers the questions instead of using --all.
    std::string input = std::to_string(count) + "\n";
    std::vector<std::int32_t> values;
    // Scattered values, so that the search tree stays shallow.
    std::uint32_t value = 1;
    // A linear congruential step on an unsigned number, which wraps modulo 2^32 without undefined
    // behaviour and gives the same values in every run. The shift drops the low 8 bits, the least
    // random ones, and leaves 0 to 16777215. The first value is 1015568748 >> 8 = 3967065.
    for (int i = 0; i < count; ++i) {
        value = value * 1664525u + 1013904223u;
        values.push_back(static_cast<std::int32_t>(value >> 8));
        input += std::to_string(values.back()) + " ";
    }
    Child::Options options;
    options.addressSpaceLimit = 32 << 20;
    const RunResult result = runProgram(path(), input, options);
    EXPECT_EQ(result.err, name() + ": memory exhausted\n");
    EXPECT_EQ(result.status, 1);
    // The tree of the values inserted before memory ran out, one line each.
    const std::string start = prompt() + askFor(std::to_string(count));
    // A search that may match only at position 0, so it tests whether the output starts with the
    // two questions. It has to hold before the text after them is cut out below.
    ASSERT_EQ(result.out.rfind(start, 0), 0u);
    const std::string tree = result.out.substr(start.size());
    // The tree has one line for each node and one for the header, so 200001 newlines mean 200000
    // values.
    const auto inserted = static_cast<std::size_t>(std::count(tree.begin(), tree.end(), '\n')) - 1;
    // The two bounds show that the run did what the test is about: a good number of values went
    // in, and memory ran out before the last.
    EXPECT_GT(inserted, 100'000u);
    EXPECT_LT(inserted, values.size());
    // Values go in one by one in input order, so those in the tree are the first ones of the list.
    values.resize(inserted);
    // Compared with == because EXPECT_EQ would print both texts on a mismatch, and they are
    // megabytes long.
    EXPECT_TRUE(tree == render(values)) << "not the tree of the first " << inserted << " values";
#endif
}

// The top-down drawing needs no memory either. Its output is too large to
// keep, so it is compared by its fingerprint, and the values inserted are
// counted as they stream: one run of digits each, on every other line.
TEST_P(BothPrograms, DrawsWhatWasInsertedTopDownWhenMemoryRunsOut) {
#if defined(TREE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    constexpr int count = 1'000'000;
    // No count in front: the program runs with --all and takes numbers until memory runs out.
    std::string input;
    std::vector<std::int32_t> values;
    std::uint32_t value = 7;
    for (int i = 0; i < count; ++i) {
        value = value * 1664525u + 1013904223u;
        // Subtracting 2^23 moves the 24-bit values to the range from -8388608 to 8388607, so minus
        // signs occur too. The first value is 4006077 - 8388608 = -4382531.
        values.push_back(static_cast<std::int32_t>(value >> 8) - (1 << 23));
        input += std::to_string(values.back()) + "\n";
    }
    // This state lives outside the sink because the output arrives in pieces that can end
    // anywhere: a value cut in two by a piece's end still counts once, and the line number carries
    // on.
    Fingerprint seen;
    std::size_t drawn = 0;
    std::size_t line = 0;
    bool inValue = false;
    Child::Options options;
    options.args = {"--all", "--top-down"};
    // Half the address space of the sideways test, and so a lower bound on the count below.
    options.addressSpaceLimit = 16 << 20;
    options.outputSink = [&](std::string_view bytes) {
        seen.add(bytes);
        for (const char c : bytes) {
            // Lines count from 0. The even ones hold the values, joined by spaces and underscores,
            // and the odd ones hold the strokes between levels. What is left on an even line is
            // digits and minus signs.
            const bool valueByte = line % 2 == 0 && c != ' ' && c != '_' && c != '\n';
            // Counts a value at its first byte only, which is why it comes before inValue is
            // updated. On an even line "  __-12__7", the minus sign adds one, the digits after it
            // add none, and the 7 adds another.
            drawn += valueByte && !inValue ? 1 : 0;
            inValue = valueByte;
            line += c == '\n' ? 1 : 0;
        }
    };
    const RunResult result = runProgram(path(), input, options);
    EXPECT_EQ(result.err, name() + ": memory exhausted\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_GT(drawn, 20'000u);
    EXPECT_LT(drawn, values.size());
    values.resize(drawn);
    // The count and the drawing check each other: a wrong count gives a tree of other values, and
    // so another fingerprint.
    EXPECT_EQ(seen.value(), GetParam().drawing(values))
        << "not the drawing of the first " << drawn << " values";
#endif
}

// The prefix is empty, so a test's name ends in just the program's name, as in
// BothPrograms.ReportsAFullDevice/heaptree.
INSTANTIATE_TEST_SUITE_P(, BothPrograms,
                         testing::Values(Program{"heaptree", &heaptree, &heapPrompt,
                                                 rendering<MinHeap>, drawingOf<MinHeap>},
                                         Program{"searchtree", &searchtree, &bstPrompt,
                                                 rendering<Bst>, drawingOf<Bst>}),
                         [](const auto& test) { return std::string(test.param.name); });

// Compares a stream that is too large to keep with one produced line by line.
class StreamMatcher {
public:
    // `next` yields the expected stream a piece at a time, empty at the end.
    explicit StreamMatcher(std::function<std::string()> next) : next_(std::move(next)) {}

    // The pieces of the output and those of `next` need not end at the same places, so each round
    // compares only as far as both reach. With "abcd" expected, "ab" and then "cdX" match 2 bytes
    // each, and X is compared with the next expected piece. After the first mismatch all further
    // bytes are ignored.
    void consume(std::string_view bytes) {
        while (!bytes.empty() && mismatchAt_ == npos) {
            // Also true at the very start, when nothing has been fetched, so the first piece is
            // taken here too.
            if (offset_ == expected_.size()) {
                expected_ = next_();
                offset_ = 0;
                if (expected_.empty()) {
                    mismatchAt_ = seen_;  // more output than expected
                    return;
                }
            }
            const std::size_t n = std::min(bytes.size(), expected_.size() - offset_);
            // The quick comparison serves the usual case; the exact place is looked for only once
            // the bytes are known to differ.
            if (std::memcmp(bytes.data(), expected_.data() + offset_, n) != 0) {
                const auto wrong =
                    std::mismatch(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                                  expected_.begin() + static_cast<std::ptrdiff_t>(offset_));
                // Here seen_ still counts only the bytes before this round, so the sum is an
                // offset from the start of the whole output.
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
    // Tells whether the output stopped where the expected stream does. It takes a piece from
    // `next` to find out, so it is for one call after the last consume(). It says nothing about
    // wrong bytes: mismatchAt() has to be checked as well.
    bool complete() { return offset_ == expected_.size() && next_().empty(); }
    std::size_t seen() const { return seen_; }

    static constexpr std::size_t npos = std::string::npos;

private:
    // Has to go on yielding empty pieces after the end, since consume() and complete() may both
    // ask there.
    std::function<std::string()> next_;
    std::string expected_;
    std::size_t offset_ = 0;
    // Bytes that matched so far, whatever pieces they came in.
    std::size_t seen_ = 0;
    std::size_t mismatchAt_ = npos;
};

// The order of the sorted input, which decides whether the chain runs to the right or to the left.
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
    // Deep enough that the indentation alone comes to 8 * (0 + 1 + ... + 19999) bytes, about 1.6
    // GB, which is why the output is matched as it streams.
    constexpr int size = 20'000;
    const bool ascending = GetParam().ascending;
    std::string input = std::to_string(size) + "\n";
    for (int i = 1; i <= size; ++i) {
        // Ascending gives 1 to 20000, descending 20000 to 1.
        input += std::to_string(ascending ? i : size + 1 - i) + " ";
    }

    // Ascending: the deepest value first, each labelled RIGHT, and the root
    // last. Descending: the root first, then each value LEFT of the one above.
    int line = -1;
    // The counter is captured by copy, so the copy of the lambda inside the matcher counts for
    // itself and the `line` outside stays at -1.
    auto next = [&, line]() mutable -> std::string {
        ++line;
        if (line == 0) {
            // Both questions and the header form one piece with a single newline, since the
            // questions have none.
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
    // 256 KiB shared among 20000 levels is about 13 bytes each, less than a call frame needs, so
    // recursion along the chain would overflow the stack.
    options.stackLimit = 256 * 1024;
    options.outputSink = [&](std::string_view bytes) {
        lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        matcher.consume(bytes);
    };
    // Only the search tree is run, since a heap of the same size is never more than 15 levels
    // deep.
    const RunResult result = runProgram(searchtree, input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Both checks are needed: this one finds wrong or surplus bytes, the next an output that ended
    // early.
    EXPECT_EQ(matcher.mismatchAt(), StreamMatcher::npos);
    EXPECT_TRUE(matcher.complete()) << "output ended after " << matcher.seen() << " bytes";
    // One line for each value and one for the header.
    EXPECT_EQ(lines, static_cast<std::size_t>(size) + 1);
}

INSTANTIATE_TEST_SUITE_P(, DeepChain,
                         testing::Values(Chain{"Ascending", true}, Chain{"Descending", false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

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
    // Captured by reference, unlike the counter of the test above, so the matcher's copy of the
    // lambda works on these variables. They have to outlive the matcher.
    int line = 0;
    auto next = [&]() -> std::string {
        // Each depth takes two lines, the value and then the mark below it.
        const int depth = line / 2;
        if (depth >= size) {
            return "";
        }
        const std::string value = std::to_string(depth + 1);
        // The counter moves on for both kinds of line, since the increment is part of the test.
        if (line++ % 2 == 0) {
            return std::string(column, ' ') + value + "\n";
        }
        // The mark stands just past the value's last digit and the next value one column further.
        // So 1 is at column 0, its mark at 1 and 2 at column 2; 10 is at column 18, its mark at 20
        // and 11 at column 21.
        std::string mark = std::string(column + value.size(), ' ') + "\\\n";
        column += value.size() + 1;
        // The last value has no child and so no mark below it: the stream ends here. The counter
        // has already moved past the last depth, so later calls yield an empty piece too.
        if (depth + 1 == size) {
            return "";
        }
        return mark;
    };
    StreamMatcher matcher(next);
    Child::Options options;
    options.args = {"--all", "--top-down"};
    // About 87 bytes for each of the 3000 levels. The widest line, that of the value 3000, starts
    // at column 13888.
    options.stackLimit = 256 * 1024;
    options.outputSink = [&](std::string_view bytes) { matcher.consume(bytes); };
    const RunResult result = runProgram(searchtree, input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(matcher.mismatchAt(), StreamMatcher::npos);
    EXPECT_TRUE(matcher.complete()) << "output ended after " << matcher.seen() << " bytes";
}

}  // namespace

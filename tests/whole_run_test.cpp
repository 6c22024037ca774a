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
#include <variant>
#include <vector>

#include "bst.h"
#include "child.h"
#include "min_heap.h"
#include "programs.h"
#include "sanitizer.h"
#include "stream_matcher.h"
#include "string_output.h"
#include "wasi.h"

using namespace trees;

namespace {

// Runs the two built programs as child processes and compares both output streams and the exit
// status with a table. A row starts as a Case, with and withInput change its arguments or its
// surroundings, and sharedRuns, heapRuns and bstRuns collect the rows that runsOf joins into one
// list per program. That list feeds WholeRun, which holds each row to its expected text, and
// WasiRun, which holds the WebAssembly build to the native one. The later tests check step lines,
// colours and drawings case by case.
struct Case {
    // Becomes the last part of the test's name through runName, so it may hold letters, digits and
    // underscores but no spaces or dashes. It must be unique among the rows of one program, the
    // shared ones included: GoogleTest stops at a name that comes twice in one instantiation.
    const char* name;
    // Points at heaptree or searchtree itself, not at a copy: WasiRun compares the address to find
    // out which program a row is for, so a pointer to an equal string elsewhere would be taken for
    // the search tree.
    const std::string* program;
    std::string input;
    // Compared as a whole, so it has to hold the questions too, which go to standard output, and
    // whatever part of a tree is drawn before an error.
    std::string out;
    // Empty means that nothing may be printed there. Text here does not imply a failure:
    // WidthWarnsOfAWiderDrawing expects a warning together with status 0.
    std::string err;
    // The rows use three values: 0 for a run that did its work, 1 for input that cannot be read or
    // understood or output that cannot be written, and 2 for a command line that is refused.
    int status;
    // The default lets a row without options stop after its status. Both table tests copy this
    // field over the one inside `options`, so arguments have to be given here; any put into
    // `options` would be lost.
    std::vector<std::string> args = {};
    // The surroundings of the run: where standard input comes from, where standard output goes,
    // the environment and the session. Rows change it through withInput and leave it alone
    // otherwise.
    Child::Options options = {};
};

// The same case, run with `args`.
Case with(std::vector<std::string> args, Case run) {
    // Replaces the whole list rather than adding to it, so nesting two calls would keep the outer
    // one's arguments. The field is separate from the one that withInput changes, so the two
    // wrappers can be nested either way round.
    run.args = std::move(args);
    return run;
}

// The same case, with standard input set up by `setUp`.
Case withInput(void (*setUp)(Child::Options&), Case run) {
    // The parameter is a plain function pointer, so the lambdas that rows pass cannot capture
    // anything; what they set has to be a constant. Despite the name they may set any option: some
    // rows give /dev/full as standard output, a new session or an environment variable.
    setUp(run.options);
    return run;
}

// What --help prints, which command_line_test.cpp checks: here, only that
// every way of asking for it gives it.
std::string usage(const std::string& program) {
    // Takes the bare name, as the rows have it in `name`, while outputOf takes the path. Any name
    // but "heaptree" selects the search tree.
    Child::Options options;
    options.args = {"--help"};
    // The status and standard error of this run are dropped here. They are still checked, since
    // the rows that use the text expect an empty standard error and status 0 from their own run.
    return runChild(program == "heaptree" ? heaptree : searchtree, "", options).out;
}

// What `program` prints to standard output with `args` on `input`: for a
// row whose run must give the same as another, simpler one.
std::string outputOf(const std::string& program, std::vector<std::string> args,
                     const std::string& input) {
    // Lets a row say that two command lines are equivalent without spelling out a long drawing:
    // TopDownAfterDot runs `-a -D -t` and expects what `-a -t` prints, so the earlier -D must
    // leave no trace.
    Child::Options options;
    options.args = std::move(args);
    // Keeps standard output alone; the row states the expected standard error and status itself.
    // The expected text is as right as the simpler run is, so the simpler form needs a test of its
    // own elsewhere.
    return runChild(program, input, options).out;
}

// `page` with the argument `added` carried before `before`, as a page that
// carries the engine lists the arguments it was made with; a page without
// the engine, unchanged.
std::string withArgumentBefore(std::string page, const std::string& added,
                               const std::string& before) {
    // Has to match, character for character, how the page writes an argument. If the page's markup
    // changed, the search below would find nothing and the page would come back unchanged, and the
    // row that uses it would then fail on the difference.
    const std::string element = R"(<data class="argument" value=")";
    // The closing quote and bracket make the match cover the whole argument: looking for "-w" does
    // not stop at an argument that merely begins with it. Of several equal arguments the first is
    // taken.
    const std::size_t at = page.find(element + before + R"(">)");
    if (at != std::string::npos) {
        // Inserting at the start of the found element puts the new one directly before it: a page
        // made with -a -s -w lists -a, -s, -G, -w after "-G" is added before "-w". The text goes
        // in unescaped, which suits arguments without characters special to HTML.
        page.insert(at, element + added + R"("></data>)");
    }
    return page;
}

// The options `-o in -o pre -o post -o level`, `rounds` times over, and
// what they list of the heap of 2 1 3 without its drawing.
std::vector<std::string> everyOrder(int rounds) {
    // -a reads all of the input without a count, and -n leaves the tree out, so that the output is
    // nothing but the listings that everyOrderListed builds.
    std::vector<std::string> args{"-a", "-n"};
    for (int round = 0; round < rounds; ++round) {
        for (const char* order : {"in", "pre", "post", "level"}) {
            // Each pass adds two words and one operation, so a round adds four operations:
            // everyOrder(4) holds 2 + 4 * 8 = 34 words and 16 operations.
            args.insert(args.end(), {"-o", order});
        }
    }
    return args;
}
// The text that goes with everyOrder for the same number of rounds. Its four lines follow the
// order of the names in that loop, so a change to one needs the same change to the other.
std::string everyOrderListed(int rounds) {
    std::string listed;
    for (int round = 0; round < rounds; ++round) {
        // The heap of 2 1 3 has 1 at the root: 2 goes in first, 1 goes in under it and swaps with
        // it, and 3 stays as the right child. Hence 2 1 3 in order, 1 2 3 both in pre-order and by
        // level, and 2 3 1 in post-order.
        listed += "in-order: 2 1 3\npre-order: 1 2 3\npost-order: 2 3 1\nlevel-order: 1 2 3\n";
    }
    return listed;
}

// The name, the package and its version, then the copyright and the
// licence, as GNU programs give them.
std::string version(const std::string& program) {
    // TREES_VERSION has to be a macro for a string literal: it joins the literals on either side
    // of it while compiling, before the + is applied. A constant of another type would not compile
    // here.
    return program + " (trees) " TREES_VERSION
                     "\n"
                     "Copyright (c) 2026 The trees developers\n"
                     "License: MIT, in the file LICENSE of the source and in\n"
                     "/usr/share/doc/trees/copyright of the Debian package.\n"
                     "This is free software: you are free to change and redistribute it.\n"
                     "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The two lines printed for a command line that is refused. Rows that expect this text also expect
// an empty standard output and status 2, since the options are checked before any question is
// asked.
std::string usageError(const std::string& program, const std::string& problem) {
    return program + ": " + problem + "\nTry '" + program + " --help' for more information.\n";
}

// What the programs quote of an endless run of zero bytes: an excerpt is cut after 40 bytes of the
// token, and each zero byte is shown as four characters, so this is 160 characters long. The rows
// add the "..." that marks the cut. A function called on the spot builds it, so that the constant
// can stay const.
const std::string nulExcerpt = [] {
    std::string excerpt;
    for (int i = 0; i < 40; ++i) {
        excerpt += "\\x00";
    }
    return excerpt;
}();

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as Case. It
// shows a row by its name in failure messages and test listings; without it a row would be shown
// as the raw bytes of the struct.
void PrintTo(const Case& run, std::ostream* os) {
    *os << run.name;
}

// The rows that both programs run, for `program`: where the two differ, a
// row gives the heap's part, then the search tree's, through `either` (or
// `eitherArgs`, for the arguments).
std::vector<Case> sharedRuns(const ProgramUnderTest& program) {
    // Kept as a pointer, so that rows carry the address of the program's own string, which later
    // comparisons rely on.
    const std::string* const path = program.path;
    // The question that comes before the count is read. Rows that fail on the count therefore
    // still expect it, while rows with -a, which reads no count, begin with the tree or a step,
    // and refused command lines and --help do without it.
    const std::string& p = *program.prompt;
    // A std::string rather than the plain pointer it comes from, so that the rows can write name +
    // ": ..."; adding two character pointers would not compile.
    const std::string name = program.name;
    // Compares addresses, not text. An entry whose path were a copy of the heap's would get the
    // search tree's half of each `either`.
    const bool heap = path == &heaptree;
    // Returns a copy, because the arguments are often temporaries made from literals and are gone
    // at the end of the expression. Both sides are evaluated whichever is chosen, so neither
    // should do work that matters.
    const auto either = [heap](const std::string& ofHeap, const std::string& ofBst) {
        return heap ? ofHeap : ofBst;
    };
    // Separate from `either` because the rows pass braced lists, which need a parameter of a
    // declared type to convert to.
    const auto eitherArgs = [heap](const std::vector<std::string>& ofHeap,
                                   const std::vector<std::string>& ofBst) {
        return heap ? ofHeap : ofBst;
    };
    // In a sideways drawing the right subtree comes first, then the node, then the left subtree,
    // with eight spaces for each level. OrdersAndFacts shows it for the heap: 5 3 8 1 4 ends as
    // the array 1 3 8 5 4, since 1 goes in at position 4 and rises past 5 and 3, and 4 stays under
    // 3 at position 5. The drawing thus runs 8, 1, 4, 3, 5. Where input is bad, the expected
    // drawing holds the numbers read before it.
    return {
        {"CountZero", path, either("0\n5\n", "0\n"), p, "", 0},
        {"CountNegative", path, "-3\n", p, "", 0},
        {"CountOne", path, "1\n42", p + askFor("1") + header + "ROOT: 42\n", "", 0},
        {"MissingCount", path, either("", "  \n"), p, name + ": missing count\n", 1},
        {"InvalidCount", path, "abc\n1 2\n", p, name + ": invalid count 'abc'\n", 1},
        {"CountWithTrailingText", path, "3x 1 2 3\n", p, name + ": invalid count '3x'\n", 1},
        {"CountOutOfRange", path, "2147483648\n1\n", p,
         name + ": count '2147483648' is out of range\n", 1},
        {"InvalidNumber", path, either("3\n5 x 7\n", "3\n5 4.5 7\n"),
         p + askFor("3") + header + "ROOT: 5\n",
         name + either(": invalid number 'x' (number 2 of 3)\n",
                       ": invalid number '4.5' (number 2 of 3)\n"),
         1},
        {"NumberWithTrailingText", path, "2\n12abc 4\n", p + askFor("2") + header,
         name + ": invalid number '12abc' (number 1 of 2)\n", 1},
        {"NumberBelowRange", path, "2\n-2147483649 1\n", p + askFor("2") + header,
         name + ": number '-2147483649' is out of range (number 1 of 2)\n", 1},
        {"InputEndsEarly", path, either("3\n6 5", "5\n1 2"),
         p + askFor(either("3", "5")) + header +
             either("ROOT: 5\n        LEFT: 6\n", "        RIGHT: 2\nROOT: 1\n"),
         name + either(": end of input after 2 of 3 numbers\n",
                       ": end of input after 2 of 5 numbers\n"),
         1},
        {"NoNumbersAtAll", path, "2\n", p + askFor("2") + header,
         name + ": end of input after 0 of 2 numbers\n", 1},
        {"ControlBytesQuoted", path, "1\n\x1b[2J'\\\n", p + askFor("1") + header,
         name + ": invalid number '\\x1b[2J\\'\\\\' (number 1 of 1)\n", 1},
        {"LongTokenCut", path, "1\n" + std::string(100, '9') + "\n", p + askFor("1") + header,
         name + ": number '" + std::string(40, '9') + "...' is out of range (number 1 of 1)\n", 1},
        {"NonAsciiQuoted", path, "1\n\x7f\x80\xff\n", p + askFor("1") + header,
         name + ": invalid number '\\x7f\\x80\\xff' (number 1 of 1)\n", 1},
        // Leading zeros do not count towards the ten digits that may fit;
        // past an excerpt's length, the token is read the slow way.
        {"TenDigitsAfterThirtyZeros", path, "1\n" + std::string(30, '0') + "1000000000\n",
         p + askFor("1") + header + "ROOT: 1000000000\n", "", 0},
        {"TenDigitsAfterFortyZeros", path, "1\n" + std::string(40, '0') + "2147483647\n",
         p + askFor("1") + header + "ROOT: 2147483647\n", "", 0},
        {"ElevenDigitsAfterFortyZeros", path, "1\n" + std::string(40, '0') + "10000000000\n",
         p + askFor("1") + header,
         name + ": number '" + std::string(40, '0') + "...' is out of range (number 1 of 1)\n", 1},
        // A token of any length is one number.
        with({"-a", "-o", "level"},
             {"NumberAfterAMebibyteOfZeros", path, std::string(1048616, '0') + "5\n",
              header + "ROOT: 5\nlevel-order: 5\n", "", 0}),
        with({"-a"}, {"OutOfRangeAfterAMebibyteOfZeros", path,
                      "1 " + std::string(1048616, '0') + "99999999999 2\n", header + "ROOT: 1\n",
                      name + ": number '" + std::string(40, '0') +
                          "...' is out of range (the 2nd number)\n",
                      1}),
        withInput([](Child::Options& o) { o.input = Child::FileInput{"/"}; },
                  {"StdinIsADirectory", path, "", p, name + ": read error: Is a directory\n", 1}),
        withInput([](Child::Options& o) { o.input = Child::ClosedInput{}; },
                  {"StdinClosed", path, "", p, name + ": read error: Bad file descriptor\n", 1}),
        // An endless token once kept the program reading for ever.
        withInput([](Child::Options& o) { o.input = Child::FileInput{"/dev/zero"}; },
                  {"EndlessBadCount", path, "", p,
                   name + ": invalid count '" + nulExcerpt + "...'\n", 1}),
        with(eitherArgs({"--help"}, {"-h"}),
             {"Help", path, either("3\n1 2 3\n", ""), usage(name), "", 0}),
        with({"--hel"}, {"HelpAbbreviated", path, "", usage(name), "", 0}),
        with({"-a", "--help", "--frobnicate"},
             {"HelpEndsTheOptions", path, "", usage(name), "", 0}),
        with(eitherArgs({"--version"}, {"-V"}), {"Version", path, "", version(name), "", 0}),
        with(eitherArgs({"--all"}, {"-a"}), {"All", path, either("5 3\n8\n1", "3 1 2"),
                                             header + either("        RIGHT: 8\n"
                                                             "ROOT: 1\n"
                                                             "        LEFT: 3\n"
                                                             "                LEFT: 5\n",
                                                             "ROOT: 3\n"
                                                             "                RIGHT: 2\n"
                                                             "        LEFT: 1\n"),
                                             "", 0}),
        with({"-a"}, {"AllOfNothing", path, " \n", header, "", 0}),
        with({"-a"}, {"AllStopsAtANumberOutOfRange", path, "-2147483649", header,
                      name + ": number '-2147483649' is out of range (the 1st number)\n", 1}),
        withInput([](Child::Options& o) { o.input = Child::FileInput{"/"}; },
                  with({"-a"}, {"AllFromADirectory", path, "", header,
                                name + ": read error: Is a directory\n", 1})),
        with({"-s"}, {"StepsOfNothing", path, "0\n", p, "", 0}),
        with(eitherArgs({"-as"}, {"--all", "--steps"}),
             {"AllSteps", path, either("2 2", "3 1 2"),
              either("Insert 2: 2 goes in as the root.\n"
                     "The tree is rotated side-ways to the left:\n"
                     "ROOT: 2\n"
                     "\n"
                     "Insert 2: 2 goes in at position 2, as the left child of 2 (position 1); 2 "
                     ">= 2 (position 1), so it stays at position 2.\n"
                     "The tree is rotated side-ways to the left:\n"
                     "ROOT: 2\n"
                     "        LEFT: 2\n",
                     "Insert 3: 3 goes in as the root.\n"
                     "The tree is rotated side-ways to the left:\n"
                     "ROOT: 3\n"
                     "\n"
                     "Insert 1: 1 < 3, go left; 1 goes in at depth 1, as the left child of 3 "
                     "(depth 0).\n"
                     "The tree is rotated side-ways to the left:\n"
                     "ROOT: 3\n"
                     "        LEFT: 1\n"
                     "\n"
                     "Insert 2: 2 < 3, go left; 2 >= 1, go right; 2 goes in at depth 2, as the "
                     "right child of 1 (depth 1).\n"
                     "The tree is rotated side-ways to the left:\n"
                     "ROOT: 3\n"
                     "                RIGHT: 2\n"
                     "        LEFT: 1\n"),
              "", 0}),
        with({"-s", "-a"}, {"AllStepsOfNothing", path, "", header, "", 0}),
        with(eitherArgs({"--top-down"}, {"-t"}), {"TopDown", path,
                                                  "4\n"
                                                  "5 3 8 1\n",
                                                  p + askFor("4") + "\n" +
                                                      either("    1\n"
                                                             "   / \\\n"
                                                             "  3   8\n"
                                                             " /\n"
                                                             "5\n",
                                                             "    5\n"
                                                             "   / \\\n"
                                                             "  3   8\n"
                                                             " /\n"
                                                             "1\n"),
                                                  "", 0}),
        with(eitherArgs({"-at"}, {"-t", "-a"}),
             {"AllTopDownOfNothing", path, "", "The tree is empty.\n", "", 0}),
        withInput([](Child::Options& o) { o.newSession = true; },
                  with({"--pause"}, {"PauseWithoutATerminal", path, "1\n1\n", "",
                                     usageError(name,
                                                "--pause needs a terminal: '/dev/tty': "
                                                "No such device or address"),
                                     2})),
        // A run that reads no number is the empty tree's picture.
        with({"--dot"}, {"DotOfNoNumber", path, "0\n",
                         "// " + p + "\n" +
                             "digraph tree {\n"
                             "    graph [ordering=out, labelloc=b, fontsize=14, label=\"The tree "
                             "is empty.\"];\n"
                             "    node [shape=circle, fixedsize=true, fontsize=14, width=0.4];\n"
                             "    edge [dir=none];\n}\n",
                         "", 0}),
        with({"-a", "--svg", "-s"},
             {"SvgTakesNoSteps", path, "1", "",
              usageError(name,
                         "--svg draws one picture, not a step each: '--html' gives "
                         "a page of them"),
              2}),
        with({"-a", "--caption=title"},
             {"CaptionNeedsAPicture", path, "1", "",
              usageError(name,
                         "--caption is for a picture: '--dot', '--svg', '--forest' or "
                         "'--html'"),
              2}),
        with({"-a", "-G", "-n"},
             {"SvgNeedsATree", path, "1", "",
              usageError(name,
                         "--no-tree leaves --svg nothing to draw: '--dot' or '--html' does "
                         "without the tree"),
              2}),
        // Of the views, the last one given wins, and what goes with a view
        // is checked against the one that won.
        with({"-a", "-D", "-t"},
             {"TopDownAfterDot", path, "2 1 3", outputOf(*path, {"-a", "-t"}, "2 1 3"), "", 0}),
        with({"-a", "-t", "-D"},
             {"DotAfterTopDown", path, "2 1 3", outputOf(*path, {"-a", "-D"}, "2 1 3"), "", 0}),
        with({"-a", "-D", "-G"},
             {"SvgAfterDot", path, "2 1 3", outputOf(*path, {"-a", "-G"}, "2 1 3"), "", 0}),
        with({"-a", "-G", "-L"},
             {"ForestAfterSvg", path, "2 1 3", outputOf(*path, {"-a", "-L"}, "2 1 3"), "", 0}),
        with({"-a", "-L", "-w"},
             {"PageAfterForest", path, "2 1 3", outputOf(*path, {"-a", "-w"}, "2 1 3"), "", 0}),
        with({"-a", "-C", "title", "-D", "-t"},
             {"CaptionOfAViewThatLost", path, "1", "",
              usageError(name,
                         "--caption is for a picture: '--dot', '--svg', '--forest' or "
                         "'--html'"),
              2}),
        with({"-a", "-t", "-C", "title", "-D"},
             {"CaptionOfTheViewThatWon", path, "1",
              outputOf(*path, {"-a", "-D", "-C", "title"}, "1"), "", 0}),
        // The page that won, its engine given the run's arguments as written.
        with({"-a", "-s", "-G", "-w"},
             {"StepsOfAPageAfterSvg", path, "2 1",
              withArgumentBefore(outputOf(*path, {"-a", "-s", "-w"}, "2 1"), "-G", "-w"), "", 0}),
        with({"-a", "-s", "-w", "-G"},
             {"StepsOfSvgAfterAPage", path, "2 1", "",
              usageError(name,
                         "--svg draws one picture, not a step each: '--html' gives "
                         "a page of them"),
              2}),
        with({"-a", "-n", "-G", "-D"}, {"NoTreeOfDotAfterSvg", path, "2 1",
                                        outputOf(*path, {"-a", "-n", "-D"}, "2 1"), "", 0}),
        // Orders and facts come after the tree, in the order asked.
        with(eitherArgs({"-a", "-o", "in", "--order=pre", "-opost", "--order", "level", "-i"},
                        {"-a", "--order=post", "--info"}),
             {"OrdersAndFacts", path, either("5 3 8 1 4", "50 30 70 20 40 60 80 30"),
              header + either("        RIGHT: 8\nROOT: 1\n                RIGHT: 4\n"
                              "        LEFT: 3\n                LEFT: 5\n"
                              "in-order: 5 3 4 1 8\npre-order: 1 3 5 4 8\n"
                              "post-order: 5 4 3 8 1\nlevel-order: 1 3 8 5 4\n"
                              "size: 5\nheight: 2\nleaves: 3\nsmallest: 1\nlargest: 8\n"
                              "complete: yes\narray[1] = 1, children 2 and 3\n"
                              "array[2] = 3, parent 1, children 4 and 5\n"
                              "array[3] = 8, parent 1\narray[4] = 5, parent 2\n"
                              "array[5] = 4, parent 2\n",
                              "                RIGHT: 80\n        RIGHT: 70\n"
                              "                LEFT: 60\nROOT: 50\n                RIGHT: 40\n"
                              "                        LEFT: 30\n        LEFT: 30\n"
                              "                LEFT: 20\n"
                              "post-order: 20 30 40 30 60 80 70 50\n"
                              "size: 8\nheight: 3\nleaves: 4\nsmallest: 20\nlargest: 80\n"
                              "least height: 3\nchain: no\n"),
              "", 0}),
        with({"--color=sometimes"},
             {"ColourUnknown", path, "", "",
              usageError(name, "invalid value 'sometimes' for --color: always, never or auto"), 2}),
        with(
            {"--order=sometimes"},
            {"OrderUnknown", path, "", "",
             usageError(name, "invalid value 'sometimes' for --order: in, pre, post or level"), 2}),
        with({"--"},
             {"DoubleDashAlone", path, "1\n7\n", p + askFor("1") + header + "ROOT: 7\n", "", 0}),
        // After --, a word is a file, whatever it looks like.
        with({"--", "-a"}, {"OptionAfterDoubleDash", path, "1 2", p,
                            name + ": -a: No such file or directory\n", 1}),
        with({"--frobnicate"}, {"UnknownOption", path, "3\n1 2 3\n", "",
                                usageError(name, "unrecognized option '--frobnicate'"), 2}),
        with(eitherArgs({"-x"}, {"-q"}),
             {"UnknownShortOption", path, "", "",
              usageError(name, either("invalid option -- 'x'", "invalid option -- 'q'")), 2}),
        with({"-ax"}, {"UnknownShortOptionInAGroup", path, "", "",
                       usageError(name, "invalid option -- 'x'"), 2}),
        // The error is the letter's, not the long option's before it.
        with({"--all", "-xa"}, {"UnknownShortOptionAfterALongOne", path, "", "",
                                usageError(name, "invalid option -- 'x'"), 2}),
        withInput([](Child::Options& o) { o.stdoutPath = "/dev/full"; },
                  with({"--help"}, {"HelpToAFullDevice", path, "", "",
                                    name + ": write error: No space left on device\n", 1})),
        // The heap's --all takes no value; the search tree's --steps has
        // one word.
        with(eitherArgs({"--all=yes"}, {"--steps=3"}),
             {"OptionWithAnArgument", path, "", "",
              usageError(name, either("option '--all' doesn't allow an argument",
                                      "invalid value '3' for --steps: insertion")),
              2}),
        with({"numbers.txt"}, {"Operand", path, "1\n1\n", p,
                               name + ": numbers.txt: No such file or directory\n", 1}),
        // A value of the option before it, read as a file: the hint says how.
        with({"-a", "-c", "always"},
             {"ShortValueAfterASpace", path, "", header,
              name + ": always: No such file or directory (write --color=always to give "
                     "--color a value)\n",
              1}),
        with({"-a", "--col", "never", "--steps", "swap"},
             {"AbbreviatedValueAfterASpace", path, "", header,
              name + ": never: No such file or directory (write --color=never to give "
                     "--color a value)\n",
              1}),
        with({"--no-tree"},
             {"NoTreeAfterTheQuestions", path, "1\n7\n", p + askFor("1") + "\n", "", 0}),
        // Options after an operand are found, as getopt permutes them.
        with({"numbers.txt", "--help"}, {"HelpAfterAnOperand", path, "", usage(name), "", 0}),
        withInput([](Child::Options& o) { o.environment = {"POSIXLY_CORRECT=1"}; },
                  with({"numbers.txt", "--help"},
                       {"NoPermutationWhenPosixlyCorrect", path, "", p,
                        name + ": numbers.txt: No such file or directory\n", 1})),
        with({"\x1b[2J"},
             {"OperandQuoted", path, "", p, name + ": '\\x1b[2J': No such file or directory\n", 1}),
    };
}

// The rows of heaptree alone.
std::vector<Case> heapRuns() {
    // Used by the rows that answer the questions; the rows with -a do not need it. The row Steps
    // writes the question and the request for numbers out in full instead, so one row pins their
    // wording without going through the shared strings.
    const std::string& p = heapPrompt;
    // Positions count from 1, and the children of position i are at 2i and 2i + 1. EveryValueRises
    // is the longest climb: 7 6 5 4 3 2 1 goes through 6 7, then 5 7 6, then 4 5 6 7, then 3 4 6 7
    // 5, then 2 4 3 7 5 6, and ends as 1 4 2 7 5 6 3. So 1 is drawn with 4 on its left, over 7 and
    // 5, and 2 on its right, over 6 and 3. Operations run in the order given, after the last
    // insertion.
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
        {"InputAfterLastNumberUnread", &heaptree, "3\n7 8 9 10\n",
         p + askFor("3") + header + "        RIGHT: 9\nROOT: 7\n        LEFT: 8\n", "", 0},
        {"AnyWhiteSpaceSeparates", &heaptree, " \t3\r\n\n9\n\v8\f +7 ",
         p + askFor("3") + header + "        RIGHT: 8\nROOT: 7\n        LEFT: 9\n", "", 0},
        {"Extremes", &heaptree, "3\n2147483647 -2147483648 0\n",
         p + askFor("3") + header +
             "        RIGHT: 0\nROOT: -2147483648\n        LEFT: 2147483647\n",
         "", 0},
        {"NumberAboveRange", &heaptree, "2\n1 2147483648\n", p + askFor("2") + header + "ROOT: 1\n",
         "heaptree: number '2147483648' is out of range (number 2 of 2)\n", 1},
        // A count this large with short input once meant inserting zeros
        // until memory ran out.
        {"HugeCountShortInput", &heaptree, "2147483647\n3 2 1\n",
         p + askFor("2147483647") + header + "        RIGHT: 2\nROOT: 1\n        LEFT: 3\n",
         "heaptree: end of input after 3 of 2147483647 numbers\n", 1},
        // A token of any length is one number: a mebibyte of zeros once
        // made two of it, and lost the sign of the one after.
        {"CountAfterAMebibyteOfZeros", &heaptree, std::string(1048616, '0') + "2\n8 -1\n",
         p + askFor("2") + header + "ROOT: -1\n        LEFT: 8\n", "", 0},
        with({"-a", "-o", "level"},
             {"SignedNumberAfterAMebibyteOfZeros", &heaptree,
              "3 -" + std::string(1048616, '0') + "9\n",
              header + "ROOT: -9\n        LEFT: 3\nlevel-order: -9 3\n", "", 0}),
        with({"-h"}, {"HelpShort", &heaptree, "", usage("heaptree"), "", 0}),
        with({"--he"}, {"AmbiguousAbbreviation", &heaptree, "", "",
                        usageError("heaptree", "option '--he' is ambiguous"), 2}),
        with({"-V"}, {"VersionShort", &heaptree, "", version("heaptree"), "", 0}),
        with({"-a"},
             {"AllStopsAtABadToken", &heaptree, "2 1 x 0\n", header + "ROOT: 1\n        LEFT: 2\n",
              "heaptree: invalid number 'x' (the 3rd number)\n", 1}),
        with({"--steps"}, {"Steps", &heaptree,
                           "2\n"
                           "5 3\n",
                           "How many numbers do you want to add to the min binary heap? Enter 2 "
                           "number(s) to be inserted to the tree, separate them by space: \n"
                           "Insert 5: 5 goes in as the root.\n"
                           "The tree is rotated side-ways to the left:\n"
                           "ROOT: 5\n"
                           "\n"
                           "Insert 3: 3 goes in at position 2, as the left child of 5 (position "
                           "1); 3 < 5 (position 1), so they swap; 3 is now the root.\n"
                           "The tree is rotated side-ways to the left:\n"
                           "ROOT: 3\n"
                           "        LEFT: 5\n",
                           "", 0}),
        with({"-s"},
             {"StepsUntilABadNumber", &heaptree, "3\n4 y\n",
              p + askFor("3") + "\nInsert 4: 4 goes in as the root.\n" + header + "ROOT: 4\n",
              "heaptree: invalid number 'y' (number 2 of 3)\n", 1}),
        with({"-a", "-st"}, {"AllStepsTopDown", &heaptree, "2 1",
                             "Insert 2: 2 goes in as the root.\n"
                             "2\n"
                             "\n"
                             "Insert 1: 1 goes in at position 2, as the left child of 2 (position "
                             "1); 1 < 2 (position 1), so they swap; 1 is now the root.\n"
                             "  1\n"
                             " /\n"
                             "2\n",
                             "", 0}),
        // Operations, after all the numbers are in; then the tree, once.
        with({"--pop"}, {"PopAfterTheQuestions", &heaptree, "4\n5 3 8 1\n",
                         p + askFor("4") + "\npop: 1\n" + header +
                             "        RIGHT: 8\nROOT: 3\n        LEFT: 5\n",
                         "", 0}),
        with({"-a", "-p3"}, {"PopThrice", &heaptree, "5 3 8 1",
                             "pop: 1\npop: 3\npop: 5\n" + header + "ROOT: 8\n", "", 0}),
        with({"-a", "--pop=5"}, {"PopPastTheEnd", &heaptree, "2 1",
                                 "pop: 1\npop: 2\npop: empty (3 not done)\n" + header, "", 0}),
        with({"-a", "--pop=0"}, {"PopNone", &heaptree, "4", header + "ROOT: 4\n", "", 0}),
        with({"-a", "--pop", "--pop"},
             {"PopEmpty", &heaptree, "",
              "pop: empty (1 not done)\npop: empty (1 not done)\n" + header, "", 0}),
        with({"-a", "-S"}, {"Sort", &heaptree, "5 3 -8 1 3 2147483647 -2147483648",
                            "sort: -2147483648 -8 1 3 3 5 2147483647\n" + header, "", 0}),
        with({"-a", "--sort"}, {"SortOfNothing", &heaptree, "", "sort:\n" + header, "", 0}),
        with({"-a", "-p", "--sort", "-p"},
             {"OperationsInTheirOrder", &heaptree, "4 2 3",
              "pop: 2\nsort: 3 4\npop: empty (1 not done)\n" + header, "", 0}),
        // Equal children: the left one swaps; an equal value does not.
        with({"-a", "-p"},
             {"PopTiesGoLeft", &heaptree, "1 2 2 2",
              "pop: 1\n" + header + "        RIGHT: 2\nROOT: 2\n        LEFT: 2\n", "", 0}),
        with({"-a", "-s", "-p"},
             {"PopSteps", &heaptree, "3 5 4 6",
              "Insert 3: 3 goes in as the root.\n"
              "The tree is rotated side-ways to the left:\n"
              "ROOT: 3\n"
              "\n"
              "Insert 5: 5 goes in at position 2, as the left child of 3 (position 1); 5 >= 3 "
              "(position 1), so it stays at position 2.\n"
              "The tree is rotated side-ways to the left:\n"
              "ROOT: 3\n"
              "        LEFT: 5\n"
              "\n"
              "Insert 4: 4 goes in at position 3, as the right child of 3 (position 1); 4 >= 3 "
              "(position 1), so it stays at position 3.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 4\n"
              "ROOT: 3\n"
              "        LEFT: 5\n"
              "\n"
              "Insert 6: 6 goes in at position 4, as the left child of 5 (position 2); 6 >= 5 "
              "(position 2), so it stays at position 4.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 4\n"
              "ROOT: 3\n"
              "        LEFT: 5\n"
              "                LEFT: 6\n"
              "\n"
              "Pop: 3 comes out; 6 moves from the last position, 4, to the root; the smaller "
              "child is 4 (position 3; the other is 5, at position 2); 6 > 4, so they swap; 6 "
              "comes to rest at the bottom, at position 3.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 6\n"
              "ROOT: 4\n"
              "        LEFT: 5\n",
              "", 0}),
        with({"-ast", "-p2"}, {"PopStepsTopDownToEmpty", &heaptree, "7 9",
                               "Insert 7: 7 goes in as the root.\n"
                               "7\n"
                               "\n"
                               "Insert 9: 9 goes in at position 2, as the left child of 7 "
                               "(position 1); 9 >= 7 (position 1), so it stays at position 2.\n"
                               "  7\n"
                               " /\n"
                               "9\n"
                               "\n"
                               "Pop: 7 comes out; 9 moves from the last position, 2, to the root.\n"
                               "9\n"
                               "\n"
                               "Pop: 9 comes out; the heap is now empty.\n"
                               "The tree is empty.\n",
                               "", 0}),
        // No pop to tell: the sort says it had nothing to take out.
        with({"-a", "-s", "--sort"},
             {"SortStepsOfNothing", &heaptree, "", "sort: empty\n\n" + header, "", 0}),
        with({"-a", "--heapify"}, {"Heapify", &heaptree, "3 2 1",
                                   header + "        RIGHT: 3\nROOT: 1\n        LEFT: 2\n", "", 0}),
        with({"-a", "-H", "-s"},
             {"HeapifySteps", &heaptree, "3 2 1",
              "Insert 3: 3 goes in as the root.\n"
              "The tree is rotated side-ways to the left:\n"
              "ROOT: 3\n"
              "\n"
              "Insert 2: 2 goes in at position 2, as the left child of 3 (position 1).\n"
              "The tree is rotated side-ways to the left:\n"
              "ROOT: 3\n"
              "        LEFT: 2\n"
              "\n"
              "Insert 1: 1 goes in at position 3, as the right child of 3 (position 1).\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 1\n"
              "ROOT: 3\n"
              "        LEFT: 2\n"
              "\n"
              "Sink 3 (position 1): the smaller child is 1 (position 3; the other is 2, at "
              "position 2); 3 > 1, so they swap; 3 comes to rest at the bottom, at position 3.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 3\n"
              "ROOT: 1\n"
              "        LEFT: 2\n"
              "\n"
              "Heapify: 1 swap.\n",
              "", 0}),
        with({"-a", "-H", "-s"}, {"HeapifyStepsOfOne", &heaptree, "4",
                                  "Insert 4: 4 goes in as the root.\n"
                                  "The tree is rotated side-ways to the left:\n"
                                  "ROOT: 4\n"
                                  "\n"
                                  "Heapify: 0 swaps.\n",
                                  "", 0}),
        with({"--pop=-1"}, {"PopCountNegative", &heaptree, "1\n1\n", "",
                            usageError("heaptree", "invalid count '-1' for --pop"), 2}),
        with({"--pop=2147483648"},
             {"PopCountOutOfRange", &heaptree, "", "",
              usageError("heaptree", "invalid count '2147483648' for --pop"), 2}),
        with({"-a", "--pop=x"}, {"PopCountNotANumber", &heaptree, "", "",
                                 usageError("heaptree", "invalid count 'x' for --pop"), 2}),
        with({"--find=3"}, {"FindIsTheOtherProgramsOption", &heaptree, "", "",
                            usageError("heaptree", "unrecognized option '--find=3'"), 2}),
        with({"-d", "3"}, {"DeleteIsTheOtherProgramsOption", &heaptree, "", "",
                           usageError("heaptree", "invalid option -- 'd'"), 2}),
        with({"-a", "--steps=swap"},
             {"StepsForEachSwap", &heaptree, "5 3",
              "Insert 5: 5 goes in as the root.\n" + header + "ROOT: 5\n\n" +
                  "Insert 3: 3 goes in at position 2, as the left child of 5 (position 1).\n" +
                  header + "ROOT: 5\n        LEFT: 3\n\n" + "3 < 5 (position 1), so they swap.\n" +
                  header + "ROOT: 3\n        LEFT: 5\n\n" + "3 is now the root.\n",
              "", 0}),
        with(
            {"-a", "-ss", "-p"},
            {"PopForEachSwap", &heaptree, "1 2 3",
             "Insert 1: 1 goes in as the root.\n" + header + "ROOT: 1\n\n" +
                 "Insert 2: 2 goes in at position 2, as the left child of 1 (position 1).\n" +
                 header + "ROOT: 1\n        LEFT: 2\n\n" +
                 "2 >= 1 (position 1), so it stays at position 2.\n\n" +
                 "Insert 3: 3 goes in at position 3, as the right child of 1 (position 1).\n" +
                 header + "        RIGHT: 3\nROOT: 1\n        LEFT: 2\n\n" +
                 "3 >= 1 (position 1), so it stays at position 3.\n\n" +
                 "Pop: 1 comes out; 3 moves from the last position, 3, to the root.\n" + header +
                 "ROOT: 3\n        LEFT: 2\n\n" +
                 "its only child is 2 (position 2); 3 > 2, so they swap.\n" + header +
                 "ROOT: 2\n        LEFT: 3\n\n" + "3 comes to rest at the bottom, at position 2.\n",
             "", 0}),
        // The steps' lines wrap at the width given, to a pipe too.
        with({"-a", "-s", "--width=30"},
             {"WidthWrapsTheStepsLines", &heaptree, "9 4",
              "Insert 9: 9 goes in as the\n  root.\n" + header + "ROOT: 9\n\n" +
                  "Insert 4: 4 goes in at\n  position 2, as the left\n  child of 9 (position "
                  "1); 4 <\n  9 (position 1), so they\n  swap; 4 is now the root.\n" +
                  header + "ROOT: 4\n        LEFT: 9\n",
              "", 0}),
        // A step's sentence is visible under its tree; a line that no
        // tree follows is a comment of its own.
        with({"-a", "-s", "--forest", "-H"},
             {"ForestSteps", &heaptree, "7",
              "\\makeatletter\\@ifundefined{only}{\\long\\def\\treestep<#1>#2{#2}}"
              "{\\let\\treestep\\only}\\makeatother\n\\treestep<1>{%\n"
              "% Insert 7: 7 goes in as the root.\n\\begin{forest}\n"
              "for tree={circle, draw, minimum size=2em, inner sep=1pt, font=\\small, s sep=4mm, l "
              "sep=4mm}\n[7, fill=green!35]\n\\end{forest}\n"
              "\\par\\nopagebreak\n{\\small\\raggedright\\hyphenpenalty=10000 Insert 7: 7 goes "
              "in as the root.\\par}\n}\n\n% Heapify: 0 swaps.\n",
              "", 0}),
        with({"-a", "--svg"},
             {"Svg", &heaptree, "1",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"46\" height=\"46\" "
              "viewBox=\"0 0 46 46\" font-family=\"DejaVu Sans, Verdana, sans-serif\" "
              "font-size=\"14\" text-anchor=\"middle\">\n"
              "<path stroke=\"#000\" stroke-width=\"1.5\" d=\"\n\"/>\n"
              "<g stroke=\"#000\" stroke-width=\"1.5\" fill=\"#fff\">\n"
              "<circle cx=\"23\" cy=\"23\" r=\"15\"/>\n</g>\n<g>\n"
              "<text x=\"23\" y=\"27.9\">1</text>\n</g>\n</svg>\n",
              "", 0}),
        // Each swap a step: the array drawn beside the tree holds the node
        // just placed, as the tree does.
        with({"-a", "-ss", "-A"},
             {"ArrayAtEachSwap", &heaptree, "9 4",
              "Insert 9: 9 goes in as the root.\n" + header + "ROOT: 9\n[1] 9\n\n" +
                  "Insert 4: 4 goes in at position 2, as the left child of 9 (position 1).\n" +
                  header + "ROOT: 9\n        LEFT: 4\n[1] 9 [2] 4\n\n" +
                  "4 < 9 (position 1), so they swap.\n" + header +
                  "ROOT: 4\n        LEFT: 9\n[1] 4 [2] 9\n\n4 is now the root.\n",
              "", 0}),
        with({"-as", "--dot"},
             {"DotSteps", &heaptree, "1 2",
              "// Insert 1: 1 goes in as the root.\n"
              "digraph tree {\n"
              "    graph [ordering=out, labelloc=b, fontsize=14, label=\"Insert 1: 1 goes in as "
              "the\\nroot.\"];\n"
              "    node [shape=circle, fixedsize=true, fontsize=14, width=0.4];\n"
              "    edge [dir=none];\n"
              "    n0 [label=\"1\", style=filled, fillcolor=\"#9be79b\", pos=\"23,23\"];\n}\n\n"
              "// Insert 2: 2 goes in at position 2, as the left child of 1 (position 1); 2 >= 1 "
              "(position 1), so it stays at position 2.\n"
              "digraph tree {\n"
              "    graph [ordering=out, labelloc=b, fontsize=14, label=\"Insert 2: 2 goes in "
              "at\\nposition 2, as the left child\\nof 1 (position 1); 2 >= 1\\n(position 1), so "
              "it stays at\\nposition 2.\"];\n"
              "    node [shape=circle, fixedsize=true, fontsize=14, width=0.4];\n"
              "    edge [dir=none];\n"
              "    n1 [label=\"1\", pos=\"65,93\"];\n    n1 -> n0;\n"
              "    m1 [label=\"\", style=invis, pos=\"65,23\"];\n"
              "    n1 -> m1 [style=invis, weight=100];\n"
              "    r1 [label=\"\", style=invis, pos=\"107,23\"];\n"
              "    n1 -> r1 [style=invis];\n"
              "    n0 [label=\"2\", style=filled, fillcolor=\"#9be79b\", pos=\"23,23\"];\n}\n",
              "", 0}),
        with({"-a", "-p", "-i", "-o", "level"},
             {"FactsAfterAPop", &heaptree, "2 1 3",
              "pop: 1\n" + header + "ROOT: 2\n        LEFT: 3\n" +
                  "size: 2\nheight: 1\nleaves: 1\nsmallest: 2\nlargest: 3\ncomplete: yes\n"
                  "array[1] = 2, child 2\narray[2] = 3, parent 1\nlevel-order: 2 3\n",
              "", 0}),
        with({"-at", "-i", "--order=in"},
             {"FactsOfNothing", &heaptree, "", "The tree is empty.\nsize: 0\nin-order:\n", "", 0}),
        // Colour marks only what steps name: without them, nothing.
        with({"-a", "--color"}, {"ColourWithoutSteps", &heaptree, "2 1",
                                 header + "ROOT: 1\n        LEFT: 2\n", "", 0}),
        with({"-as", "--color=always"},
             {"ColourOfSteps", &heaptree, "2 1",
              "Insert 2: 2 goes in as the root.\n" + header + "ROOT: \x1b[1;32m2\x1b[0m\n\n" +
                  "Insert 1: 1 goes in at position 2, as the left child of 2 (position 1); 1 < 2 "
                  "(position 1), so they swap; 1 is now the root.\n" +
                  header + "ROOT: \x1b[1;32m1\x1b[0m\n        LEFT: \x1b[1;33m2\x1b[0m\n",
              "", 0}),
        // Standard input, then a file that is not there: the tree of what
        // was read before it.
        with({"-a", "-", "x"},
             {"OperandAfterOption", &heaptree, "3 1 ", header + "ROOT: 1\n        LEFT: 3\n",
              "heaptree: x: No such file or directory\n", 1}),
        // A value of the option before it, read as a file: the hint says how.
        with({"-a", "--pop", "3"},
             {"ValueAfterASpace", &heaptree, "", "pop: empty (1 not done)\n" + header,
              "heaptree: 3: No such file or directory (write --pop=3 to give --pop a value)\n", 1}),
        with({"-a", "--pop", "0"},
             {"ZeroAfterASpace", &heaptree, "", "pop: empty (1 not done)\n" + header,
              "heaptree: 0: No such file or directory (write --pop=0 to give --pop a value)\n", 1}),
        // The first word of all may be the option.
        with({"--pop", "3", "-a"},
             {"ValueAfterTheFirstOption", &heaptree, "", "pop: empty (1 not done)\n" + header,
              "heaptree: 3: No such file or directory (write --pop=3 to give --pop a value)\n", 1}),
        // Not a value: no hint.
        with({"-a", "--pop", "x"},
             {"NoValueAfterASpace", &heaptree, "", "pop: empty (1 not done)\n" + header,
              "heaptree: x: No such file or directory\n", 1}),
        with({"-a", "-n", "-i", "--pop"},
             {"NoTree", &heaptree, "3 1 2",
              "pop: 1\nsize: 2\nheight: 1\nleaves: 1\nsmallest: 2\n"
              "largest: 3\ncomplete: yes\narray[1] = 2, child 2\narray[2] = 3, parent 1\n",
              "", 0}),
        // As many operations as are held without memory, then one more,
        // which moves them all into the room made for them.
        with(everyOrder(4), {"SixteenOperations", &heaptree, "2 1 3", everyOrderListed(4), "", 0}),
        [] {
            // A function called on the spot, since the list needs a statement to extend it and a
            // row inside a braced list can hold expressions alone.
            std::vector<std::string> args = everyOrder(4);
            // Four rounds of four orders make sixteen operations; this is the seventeenth. The
            // words are added at the end, so its listing is expected after all the others.
            args.insert(args.end(), {"-o", "in"});
            // The first sixteen listings have to come out unchanged and in order before the new
            // one, which shows that the operations kept their contents and sequence when they
            // moved.
            return with(args, {"SeventeenOperations", &heaptree, "2 1 3",
                               everyOrderListed(4) + "in-order: 2 1 3\n", "", 0});
        }(),
    };
}

// The rows of searchtree alone.
std::vector<Case> bstRuns() {
    // The search tree's question, for the rows without -a. The rows for refused options do not use
    // it, as those runs end before anything is asked.
    const std::string& p = bstPrompt;
    // A smaller value goes left and an equal or larger one right. DeleteEachCase follows one tree,
    // 50 30 70 20 60 80 65, through its deletions: 65 is a leaf at depth 3 and goes; 30 gives its
    // place to its one child, 20; 50 has two children and takes 60, the leftmost value of its
    // right subtree, a leaf by then since 65 has gone; 99 is not found. What is left is 60 over 20
    // and 70, with 80 under 70.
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
        {"NumberOutOfRange", &searchtree, "2\n9 99999999999\n",
         p + askFor("2") + header + "ROOT: 9\n",
         "searchtree: number '99999999999' is out of range (number 2 of 2)\n", 1},

        withInput([](Child::Options& o) { o.input = Child::PipeInput{'\0'}; },
                  {"EndlessBadNumber", &searchtree, "3\n1 ", p + askFor("3") + header + "ROOT: 1\n",
                   "searchtree: invalid number '" + nulExcerpt + "...' (number 2 of 3)\n", 1}),
        // In-order, 40 and 60 cannot share the space under 50: each value
        // has its own columns, sorted from left to right.
        with({"-a", "-t", "--layout=inorder"}, {"InOrderTopDown", &searchtree, "50 30 70 40 60",
                                                "   ___50___\n"
                                                "  /        \\\n"
                                                "30          70\n"
                                                "  \\        /\n"
                                                "   40    60\n",
                                                "", 0}),
        // Box drawing in the same columns: each mark one column, three
        // bytes.
        with({"-a", "-t", "--style=unicode"}, {"UnicodeTopDown", &searchtree, "5 3 8 1",
                                               "    5\n"
                                               "  \u250c\u2500\u2534\u2500\u2510\n"
                                               "  3   8\n"
                                               "\u250c\u2518\n"
                                               "1\n",
                                               "", 0}),
        with({"-a", "-U", "unicode"}, {"UnicodeSideways", &searchtree, "5 3 8 1",
                                       "The tree is rotated side-ways to the left:\n"
                                       "    \u250c\u2500\u2500 RIGHT: 8\n"
                                       "ROOT: 5\n"
                                       "    \u2514\u2500\u2500 LEFT: 3\n"
                                       "            \u2514\u2500\u2500 LEFT: 1\n",
                                       "", 0}),
        with({"-a", "--style=utf8"},
             {"UnknownStyle", &searchtree, "1", "",
              usageError("searchtree", "invalid value 'utf8' for --style: ascii or unicode"), 2}),
        with({"-a", "--forest", "--fit=0.5\\textwidth"},
             {"ForestFitted", &searchtree, "2 1",
              "\\resizebox{0.5\\textwidth}{!}{%\n\\begin{forest}\n"
              "for tree={circle, draw, minimum size=2em, inner sep=1pt, font=\\small, s sep=4mm, l "
              "sep=4mm}\n[2\n  [1] [, phantom]]\n\\end{forest}}\n",
              "", 0}),
        with({"-a", "--svg", "--fit=5furlongs"},
             {"FitInAnUnknownUnit", &searchtree, "1", "",
              usageError("searchtree",
                         "invalid width '5furlongs' for --fit: a length of SVG, as 800px or 12cm"),
              2}),
        with({"-a", "-t", "-F", "10cm"},
             {"FitNeedsAPicture", &searchtree, "1", "",
              usageError("searchtree", "--fit is for a picture of '--forest' or '--svg'"), 2}),
        with({"-a", "-l", "sorted"},
             {"UnknownLayout", &searchtree, "1", "",
              usageError("searchtree", "invalid value 'sorted' for --layout: tidy or inorder"), 2}),
        // To a pipe, as at a terminal of that width.
        with({"-a", "-t", "--width=8"},
             {"WidthWarnsOfAWiderDrawing", &searchtree, "50 30 70 20",
              "      50\n     /  \\\n   30    70\n  /\n20\n",
              "searchtree: this drawing is 11 columns wide, and the terminal 8: page it with "
              "'less -S'\n",
              0}),
        with({"-a", "-t", "-X11"}, {"WidthAsWideAsTheDrawing", &searchtree, "50 30 70 20",
                                    "      50\n     /  \\\n   30    70\n  /\n20\n", "", 0}),
        with({"-a", "--width=0"}, {"WidthOfNothing", &searchtree, "1", "",
                                   usageError("searchtree", "invalid width '0' for --width"), 2}),
        // Operations, after all the numbers are in; then the tree, once.
        with({"-a", "-f", "60", "--find=65", "-f30", "--find", "50"},
             {"Find", &searchtree, "50 30 70 60",
              "find 60: found at depth 2\nfind 65: not found\nfind 30: found at depth 1\n"
              "find 50: found at depth 0\n" +
                  header +
                  "        RIGHT: 70\n                LEFT: 60\nROOT: 50\n        LEFT: 30\n",
              "", 0}),
        with({"--find=1"},
             {"FindAfterTheQuestions", &searchtree, "1\n1\n",
              p + askFor("1") + "\nfind 1: found at depth 0\n" + header + "ROOT: 1\n", "", 0}),
        with({"-a", "--find=1"},
             {"FindInNothing", &searchtree, "", "find 1: not found\n" + header, "", 0}),
        // The first on the path: of equal values, the one nearest the root.
        with({"-a", "-d", "5"},
             {"DeleteTheFirstOfEqualValues", &searchtree, "5 5 5",
              "delete 5: deleted at depth 0\n" + header + "        RIGHT: 5\nROOT: 5\n", "", 0}),
        // A leaf, a node with one child, a node with two.
        with({"-a", "-d", "65", "-d", "30", "-d", "50", "-d", "99"},
             {"DeleteEachCase", &searchtree, "50 30 70 20 60 80 65",
              "delete 65: deleted at depth 3\ndelete 30: deleted at depth 1\n"
              "delete 50: deleted at depth 0\ndelete 99: not found\n" +
                  header +
                  "                RIGHT: 80\n        RIGHT: 70\nROOT: 60\n"
                  "        LEFT: 20\n",
              "", 0}),
        with({"-a", "--delete=-2147483648", "--delete=2147483647"},
             {"DeleteExtremes", &searchtree, "0 -2147483648 2147483647",
              "delete -2147483648: deleted at depth 1\ndelete 2147483647: deleted at depth 1\n" +
                  header + "ROOT: 0\n",
              "", 0}),
        // Of two choices of the replacement, the later one holds.
        with({"-a", "-W", "predecessor", "-W", "successor", "-d", "5"},
             {"SuccessorAfterPredecessor", &searchtree, "5 3 8 1 4 7 9",
              "delete 5: deleted at depth 0\n" + header +
                  "                RIGHT: 9\n        RIGHT: 8\nROOT: 7\n"
                  "                RIGHT: 4\n        LEFT: 3\n                LEFT: 1\n",
              "", 0}),
        with({"-a", "--delete-with=successor", "--delete-with=predecessor", "-d", "5"},
             {"PredecessorAfterSuccessor", &searchtree, "5 3 8 1 4 7 9",
              "delete 5: deleted at depth 0\n" + header +
                  "                RIGHT: 9\n        RIGHT: 8\n                LEFT: 7\n"
                  "ROOT: 4\n        LEFT: 3\n                LEFT: 1\n",
              "", 0}),
        with({"-as", "-f", "4", "-d", "5", "-d", "9"},
             {"OperationSteps", &searchtree, "5 3 8 7",
              "Insert 5: 5 goes in as the root.\n"
              "The tree is rotated side-ways to the left:\n"
              "ROOT: 5\n"
              "\n"
              "Insert 3: 3 < 5, go left; 3 goes in at depth 1, as the left child of 5 (depth 0).\n"
              "The tree is rotated side-ways to the left:\n"
              "ROOT: 5\n"
              "        LEFT: 3\n"
              "\n"
              "Insert 8: 8 >= 5, go right; 8 goes in at depth 1, as the right child of 5 (depth "
              "0).\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 8\n"
              "ROOT: 5\n"
              "        LEFT: 3\n"
              "\n"
              "Insert 7: 7 >= 5, go right; 7 < 8, go left; 7 goes in at depth 2, as the left child "
              "of 8 (depth 1).\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 8\n"
              "                LEFT: 7\n"
              "ROOT: 5\n"
              "        LEFT: 3\n"
              "\n"
              "Find 4: 4 < 5, go left; 4 > 3, go right; 4 is not in the tree.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 8\n"
              "                LEFT: 7\n"
              "ROOT: 5\n"
              "        LEFT: 3\n"
              "\n"
              "Delete 5: 5 = 5, found at depth 0; it has two children, so it takes 7 from its "
              "successor, the leftmost node of its right subtree (right to 8, left to 7), at "
              "depth 2, a leaf, which goes.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 8\n"
              "ROOT: 7\n"
              "        LEFT: 3\n"
              "\n"
              "Delete 9: 9 > 7, go right; 9 > 8, go right; 9 is not in the tree.\n"
              "The tree is rotated side-ways to the left:\n"
              "        RIGHT: 8\n"
              "ROOT: 7\n"
              "        LEFT: 3\n",
              "", 0}),
        with({"-ast", "-d", "3", "-d", "8"},
             {"DeleteStepsTopDown", &searchtree, "5 3 8 9",
              "Insert 5: 5 goes in as the root.\n"
              "5\n"
              "\n"
              "Insert 3: 3 < 5, go left; 3 goes in at depth 1, as the left child of 5 (depth 0).\n"
              "  5\n"
              " /\n"
              "3\n"
              "\n"
              "Insert 8: 8 >= 5, go right; 8 goes in at depth 1, as the right child of 5 (depth "
              "0).\n"
              "  5\n"
              " / \\\n"
              "3   8\n"
              "\n"
              "Insert 9: 9 >= 5, go right; 9 >= 8, go right; 9 goes in at depth 2, as the right "
              "child of 8 (depth 1).\n"
              "  5\n"
              " / \\\n"
              "3   8\n"
              "     \\\n"
              "      9\n"
              "\n"
              "Delete 3: 3 < 5, go left; 3 = 3, found at depth 1; it is a leaf, so it goes.\n"
              "5\n"
              " \\\n"
              "  8\n"
              "   \\\n"
              "    9\n"
              "\n"
              "Delete 8: 8 > 5, go right; 8 = 8, found at depth 1; its only child, on the right, "
              "takes its place.\n"
              "5\n"
              " \\\n"
              "  9\n",
              "", 0}),
        with({"-as", "-i", "-o", "level"},
             {"FactsOfAChainAfterTheSteps", &searchtree, "1 2",
              "Insert 1: 1 goes in as the root.\n" + header + "ROOT: 1\n\n" +
                  "Insert 2: 2 >= 1, go right; 2 goes in at depth 1, as the right child of 1 "
                  "(depth 0).\n" +
                  header + "        RIGHT: 2\nROOT: 1\n" +
                  "size: 2\nheight: 1\nleaves: 1\nsmallest: 1\nlargest: 2\n"
                  "least height: 1\nchain: yes\nlevel-order: 1 2\n",
              "", 0}),
        with({"--find=x"}, {"FindValueNotANumber", &searchtree, "", "",
                            usageError("searchtree", "invalid value 'x' for --find"), 2}),
        with({"--delete="}, {"DeleteValueEmpty", &searchtree, "", "",
                             usageError("searchtree", "invalid value '' for --delete"), 2}),
        with({"-d", "99999999999"},
             {"DeleteValueOutOfRange", &searchtree, "", "",
              usageError("searchtree", "invalid value '99999999999' for --delete"), 2}),
        with({"-a", "-f"}, {"FindWithoutAValue", &searchtree, "", "",
                            usageError("searchtree", "option requires an argument -- 'f'"), 2}),
        with({"--find"}, {"FindWithoutAValueLong", &searchtree, "", "",
                          usageError("searchtree", "option '--find' requires an argument"), 2}),
        with({"--pop"}, {"PopIsTheOtherProgramsOption", &searchtree, "", "",
                         usageError("searchtree", "unrecognized option '--pop'"), 2}),
        withInput([](Child::Options& o) { o.stdoutPath = "/dev/full"; },
                  with({"-V"}, {"VersionToAFullDevice", &searchtree, "", "",
                                "searchtree: write error: No space left on device\n", 1})),
        // The pictures: every other line a comment of their language.
        with({"-a", "--forest", "-C", "A <b>", "-o", "in"},
             {"Forest", &searchtree, "2 1",
              "% A <b>\n\\begin{forest}\n"
              "for tree={circle, draw, minimum size=2em, inner sep=1pt, font=\\small, s sep=4mm, l "
              "sep=4mm}\n[2\n  [1] [, phantom]]\n\\end{forest}\n"
              "\\par\\nopagebreak\n{\\small\\raggedright\\hyphenpenalty=10000 A "
              "\\texttt{\\char60}b\\texttt{\\char62}\\par}\n% in-order: 1 2\n",
              "", 0}),
        // Equal values are nodes of their own.
        with({"-a", "--dot"}, {"DotOfEqualValues", &searchtree, "2 2",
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
                               "}\n",
                               "", 0}),
    };
}

// A program's rows: those of both, then its own.
std::vector<Case> runsOf(const ProgramUnderTest& program, std::vector<Case> own) {
    // The shared rows come first, so a failure that both programs have shows up before those of
    // one. Both parts end up in one instantiation, which is why a name in heapRuns or bstRuns may
    // not repeat one of sharedRuns.
    std::vector<Case> runs = sharedRuns(program);
    // The rows of `own` are moved, not copied, as the parameter belongs to this function and is
    // not read again. Some rows hold inputs of more than a mebibyte.
    runs.insert(runs.end(), std::make_move_iterator(own.begin()),
                std::make_move_iterator(own.end()));
    return runs;
}
// A function rather than a constant, so the rows are not built while static objects of other
// source files, such as the program paths, may still be unset. Each call builds the table anew and
// runs the programs again for the rows that use usage or outputOf.
std::vector<Case> heaptreeRuns() {
    // Relies on bothPrograms listing the heap first. With the order turned round, the search
    // tree's shared rows would be joined with the heap's own.
    return runsOf(bothPrograms()[0], heapRuns());
}
std::vector<Case> searchtreeRuns() {
    // The second entry has to be the search tree, to match the rows of bstRuns and the prefix
    // Searchtree of the instantiations.
    return runsOf(bothPrograms()[1], bstRuns());
}

// Carries no state from one row to the next: each row is a test of its own with a fresh child
// process, so rows can run alone, in any order or side by side.
class WholeRun : public testing::TestWithParam<Case> {};

// Holds the native program to the table's literal text. The comparison with the WebAssembly build
// does not look at that text, so this is the test that says whether the expected output itself is
// right.
TEST_P(WholeRun, PrintsExactlyWhatIsExpected) {
    const Case& run = GetParam();
    // A copy, because GoogleTest hands out the row as const and the arguments still have to be
    // filled in. It brings along what withInput set.
    Child::Options options = run.options;
    // Puts the row's arguments in last, so they replace whatever list the options held.
    options.args = run.args;
    // Rows that name files such as numbers.txt, always or x expect them not to exist in the
    // directory the test is run from; a file of that name there would be opened and read as input.
    const RunResult result = runChild(*run.program, run.input, options);
    // The three checks are EXPECT rather than ASSERT, so a failing row reports both streams and
    // the status at once. A wrong status is much easier to explain with the error text beside it.
    EXPECT_EQ(result.out, run.out);
    EXPECT_EQ(result.err, run.err);
    EXPECT_EQ(result.status, run.status);
}

// Gives tests names such as Heaptree/WholeRun.PrintsExactlyWhatIsExpected/CountZero in place of an
// index, so that a filter for one row still selects the same row after others are added before it.
std::string runName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// GoogleTest evaluates the row list when it registers the parameterized tests, during its
// initialisation and after static objects are set up. The programs that usage and outputOf start
// therefore run before the first test, and also when a filter leaves just a few rows, so both
// programs have to be built by then.
INSTANTIATE_TEST_SUITE_P(Heaptree, WholeRun, testing::ValuesIn(heaptreeRuns()), runName);
// A second instantiation of the same test. Since the prefix differs, the shared rows may have the
// same names under both programs.
INSTANTIATE_TEST_SUITE_P(Searchtree, WholeRun, testing::ValuesIn(searchtreeRuns()), runName);

// The same runs by the WebAssembly build under Node's WASI: on each stream
// exactly what the native program prints, and the same status. WASI has no
// terminal, and --pause says so instead of waiting.
class WasiRun : public testing::TestWithParam<Case> {};

// Takes the native run of the same row as the expected result, not the row's own text. The table
// is thus used here for its inputs and arguments, and a wrong expectation in it makes WholeRun
// fail but not this test.
TEST_P(WasiRun, PrintsWhatTheNativeProgramPrints) {
    // Has to stand directly in the test's body, before any run: the macro leaves the function it
    // is written in, so from a helper it would end the helper and let the test go on.
    SKIP_WITHOUT_WASI();
    const Case& run = GetParam();
    Child::Options options = run.options;
    options.args = run.args;
    // Both programs run from the root directory here, so the relative file names of the rows are
    // looked up there and have to be absent there too. The native page comes back without its
    // engine, which is another reason not to compare with the row's text.
    const BothRuns both = runBoth(*run.program, run.input, options);
    // The row holds a path, while messages start with the bare name, so the name is derived again
    // from the address of the program's string.
    const std::string name = run.program == &heaptree ? "heaptree" : "searchtree";
    // rfind with a start of 0 can match at the beginning alone, so this asks whether the error
    // starts with that text. It looks at the start because the native message goes on with
    // '/dev/tty' and the system's reason, which WASI cannot have.
    const bool pauses = both.native.err.rfind(name + ": --pause needs a terminal: ", 0) == 0;
    EXPECT_EQ(both.wasi.out, both.native.out);
    // The one message that is allowed to differ. The rest of the refusal is the same in both: the
    // program's name, the hint about --help, an empty standard output and the same status.
    EXPECT_EQ(both.wasi.err, pauses
                                 ? usageError(name, "--pause needs a terminal, and WASI has none")
                                 : both.native.err);
    // Needs no exception for --pause: both builds refuse it as a usage error, so the status is 2
    // on either side.
    EXPECT_EQ(both.wasi.status, both.native.status);
}

// All but the runs with standard input closed: Node opens it on /dev/null
// before the program starts.
std::vector<Case> wasiRuns(std::vector<Case> runs) {
    // remove_if moves the rows to keep to the front in their order and returns where they end;
    // erase then cuts off the rest. Without the erase, the list would keep its length and end in
    // rows that have been moved from or repeated.
    runs.erase(
        std::remove_if(runs.begin(), runs.end(),
                       [](const Case& run) {
                           // The input is a variant, and this asks which kind it holds. In the
                           // tables it is the row StdinClosed that sets ClosedInput, so one row
                           // for each program is left out; those reading a directory, a device or
                           // a pipe stay.
                           return std::holds_alternative<Child::ClosedInput>(run.options.input);
                       }),
        runs.end());
    return runs;
}

// Calls heaptreeRuns a second time, so its helper runs are repeated for this suite. The prefix can
// be the same as for WholeRun because the suite's name is part of the test's name as well.
INSTANTIATE_TEST_SUITE_P(Heaptree, WasiRun, testing::ValuesIn(wasiRuns(heaptreeRuns())), runName);
INSTANTIATE_TEST_SUITE_P(Searchtree, WasiRun, testing::ValuesIn(wasiRuns(searchtreeRuns())),
                         runName);

}  // namespace

// Every sentence that a step line of a search-tree operation can hold, each
// in a row of its own: what it says must be true of the tree.
TEST(StepLines, EveryCaseOfASearchTreeOperationIsToldTruly) {
    // Hides the table's Case inside this test. It can do without a program, an expected stream and
    // a status, because each run is of the search tree, has to succeed and is judged by one line.
    struct Case {
        // Numbers without a count, as the run is given -a. Their order decides the tree's shape,
        // and so the depths and directions that the line has to name.
        const char* input;
        // One or more options separated by spaces. The find or delete has to be the last, because
        // the code below looks at the last word to tell which line to search for; --delete-with
        // therefore stands before it.
        const char* operation;
        const char* line;  // the operation's step line
    };
    // The rows can be checked by building the tree by hand. With 50 30 70 20 40 60 80 35 45 65,
    // the node 30 is at depth 1 with 20 and 40 below it; its right subtree starts at 40, whose
    // left child 35 has no left child, so 35 at depth 3 is the successor. It has no right child
    // either, hence "a leaf, which goes". With 37 added below 35, as in a later row, that child
    // moves up instead.
    const Case cases[] = {
        {"50 30 70", "--delete=20",
         "Delete 20: 20 < 50, go left; 20 < 30, go left; 20 is not in the tree."},
        {"50 30 70", "--delete=99",
         "Delete 99: 99 > 50, go right; 99 > 70, go right; 99 is not in the tree."},
        {"50", "--delete=50", "Delete 50: 50 = 50, found at depth 0; it is a leaf, so it goes."},
        {"50 30 70 20", "--delete=30",
         "Delete 30: 30 < 50, go left; 30 = 30, found at depth 1; its only child, on the left, "
         "takes its place."},
        {"50 30 70 40", "--delete=30",
         "Delete 30: 30 < 50, go left; 30 = 30, found at depth 1; its only child, on the right, "
         "takes its place."},
        {"50 30", "--delete=50",
         "Delete 50: 50 = 50, found at depth 0; its only child, on the left, takes its place."},
        {"50 50 50", "--delete=50",
         "Delete 50: 50 = 50, found at depth 0; its only child, on the right, takes its place."},
        // Two children, and a successor that is a leaf, deep and at the root's right.
        {"50 30 70 20 40 60 80 35 45 65", "--delete=30",
         "Delete 30: 30 < 50, go left; 30 = 30, found at depth 1; it has two children, so it "
         "takes 35 from its successor, the leftmost node of its right subtree (right to 40, "
         "left to 35), at depth 3, a leaf, which goes."},
        {"50 30 70 60", "--delete=50",
         "Delete 50: 50 = 50, found at depth 0; it has two children, so it takes 60 from its "
         "successor, the leftmost node of its right subtree (right to 70, left to 60), at depth "
         "2, a leaf, which goes."},
        // The successor the right child itself: one step.
        {"50 30 70 80", "--delete=50",
         "Delete 50: 50 = 50, found at depth 0; it has two children, so it takes 70 from its "
         "successor, the leftmost node of its right subtree (right to 70), at depth 1, whose "
         "right child takes the successor's place."},
        // Two children, and a successor with a right child: an equal value.
        {"50 30 70 20 40 35 37", "--delete=30",
         "Delete 30: 30 < 50, go left; 30 = 30, found at depth 1; it has two children, so it "
         "takes 35 from its successor, the leftmost node of its right subtree (right to 40, "
         "left to 35), at depth 3, whose right child takes the successor's place."},
        {"5 3 8 7 9 7", "--delete=5",
         "Delete 5: 5 = 5, found at depth 0; it has two children, so it takes 7 from its "
         "successor, the leftmost node of its right subtree (right to 8, left to 7), at depth "
         "2, whose right child takes the successor's place."},
        // With the predecessor: the rightmost node of the left subtree.
        {"50 30 70 20 40 45", "--delete-with=predecessor --delete=50",
         "Delete 50: 50 = 50, found at depth 0; it has two children, so it takes 45 from its "
         "predecessor, the rightmost node of its left subtree (left to 30, right to 40, right "
         "to 45), at depth 3, a leaf, which goes."},
        {"50 30 70 20 40 45 42", "--delete-with=predecessor --delete=50",
         "Delete 50: 50 = 50, found at depth 0; it has two children, so it takes 45 from its "
         "predecessor, the rightmost node of its left subtree (left to 30, right to 40, right "
         "to 45), at depth 3, whose left child takes the predecessor's place."},
        {"50 30 70", "--delete-with=predecessor --delete=50",
         "Delete 50: 50 = 50, found at depth 0; it has two children, so it takes 30 from its "
         "predecessor, the rightmost node of its left subtree (left to 30), at depth 1, a leaf, "
         "which goes."},
        {"50 30 70 30", "--find=30", "Find 30: 30 < 50, go left; 30 = 30, found at depth 1."},
        {"50 30 70", "--find=60",
         "Find 60: 60 > 50, go right; 60 < 70, go left; 60 is not in the tree."},
    };
    for (const Case& c : cases) {
        // Names the row in any failure inside this pass of the loop, since all rows belong to one
        // test. The trace ends with the pass.
        SCOPED_TRACE(std::string(c.input) + " " + c.operation);
        Child::Options options;
        // -a takes the numbers without a count, and -s prints the sentences that are compared.
        // They come out as one long line each, since no --width is given and the output does not
        // go to a terminal.
        options.args = {"-a", "-s"};
        std::istringstream words(c.operation);
        // Splits at white space, so "--delete-with=predecessor --delete=50" becomes two arguments,
        // as a shell would pass them. No option in the rows needs a space in its value.
        for (std::string word; words >> word;) {
            options.args.push_back(word);
        }
        const RunResult result = runChild(searchtree, c.input, options);
        EXPECT_EQ(result.status, 0);
        const std::string& out = result.out;
        // The third character of the last argument is the first letter after the two dashes:
        // "--delete=20" has a 'd' there and "--find=30" an 'f'. The first match is the operation's
        // own line, as the insertions before it start with "Insert" and contain neither word, and
        // each row has one operation.
        const std::size_t at =
            out.find(std::string(options.args.back()[2] == 'd' ? "Delete " : "Find "));
        // ASSERT, because substr with a start of npos would throw and hide what happened. The
        // whole output is added to the message to show what was printed instead.
        ASSERT_NE(at, std::string::npos) << out;
        // Takes the text up to the line's end, without the newline. Should there be no newline,
        // the count becomes very large and substr stops at the end of the output.
        EXPECT_EQ(out.substr(at, out.find('\n', at) - at), c.line);
    }
}

// What --color marks, against what each step names: every value coloured
// or plain as it must be, not only the text without escapes. --color alone
// means always, here in a pipe.
TEST(ColourMarks, AreWhatTheStepsName) {
    // Needs the program in each row, unlike the Case of the step lines, since the heap and the
    // search tree mark different things.
    struct Case {
        // The bare name, not a path; the loop turns it into the program to run, and any name but
        // "heaptree" means the search tree.
        const char* program;
        std::vector<std::string> args;
        const char* input;
        // Must begin at the start of the step's sentence and run to the very end of the output,
        // newline included, because it is compared with the end of what is printed.
        const char* tail;  // the output from the step in question on
    };
    // Three marks occur, each ended by ESC[0m: 1;32 (bold green) is the value being placed or
    // moved, 1;33 (bold yellow) the value it has just changed places with, and 36 (cyan) the path
    // of a search. A value without escapes is part of the check too: in the delete of 3 from 3 1 5
    // 4, the root now holding 4 is cyan, but 5 is plain although the way to the successor went
    // through it.
    const Case cases[] = {
        // --array: its cells coloured as the tree's values
        {"heaptree",
         {"-a", "-s", "--color", "--array"},
         "5 3",
         "Insert 3: 3 goes in at position 2, as the left child of 5 (position 1); 3 < 5 (position "
         "1), so they swap; 3 is now the root.\n"
         "The tree is rotated side-ways to the left:\n"
         "ROOT: \x1b[1;32m3\x1b[0m\n"
         "        LEFT: \x1b[1;33m5\x1b[0m\n"
         "[1] \x1b[1;32m3\x1b[0m [2] \x1b[1;33m5\x1b[0m\n"},
        // the found node and the path to it, not what lies below it
        {"searchtree",
         {"-a", "-s", "--color", "--find=5"},
         "3 1 5 4 6",
         "Find 5: 5 > 3, go right; 5 = 5, found at depth 1.\n"
         "The tree is rotated side-ways to the left:\n"
         "                RIGHT: 6\n"
         "        RIGHT: \x1b[36m5\x1b[0m\n"
         "                LEFT: 4\n"
         "ROOT: \x1b[36m3\x1b[0m\n"
         "        LEFT: 1\n"},
        // the first of two equal values, where the search stops
        {"searchtree",
         {"-a", "-s", "--color", "--find=5"},
         "3 5 5",
         "Find 5: 5 > 3, go right; 5 = 5, found at depth 1.\n"
         "The tree is rotated side-ways to the left:\n"
         "                RIGHT: 5\n"
         "        RIGHT: \x1b[36m5\x1b[0m\n"
         "ROOT: \x1b[36m3\x1b[0m\n"},
        // the path past an equal value, and the new node
        {"searchtree",
         {"-a", "-s", "--color"},
         "3 5 5",
         "Insert 5: 5 >= 3, go right; 5 >= 5, go right; 5 goes in at depth 2, as the right child "
         "of 5 (depth 1).\n"
         "The tree is rotated side-ways to the left:\n"
         "                RIGHT: \x1b[1;32m5\x1b[0m\n"
         "        RIGHT: \x1b[36m5\x1b[0m\n"
         "ROOT: \x1b[36m3\x1b[0m\n"},
        // a delete: the path, to the node that took the successor's value
        {"searchtree",
         {"-a", "-s", "--color", "--delete=3"},
         "3 1 5 4",
         "Delete 3: 3 = 3, found at depth 0; it has two children, so it takes 4 from its "
         "successor, the leftmost node of its right subtree (right to 5, left to 4), at depth 2, "
         "a leaf, which goes.\n"
         "The tree is rotated side-ways to the left:\n"
         "        RIGHT: 5\n"
         "ROOT: \x1b[36m4\x1b[0m\n"
         "        LEFT: 1\n"},
        // a value that stays: it alone, not the root
        {"heaptree",
         {"-a", "-s", "--color"},
         "1 2",
         "Insert 2: 2 goes in at position 2, as the left child of 1 (position 1); 2 >= 1 (position "
         "1), so it stays at position 2.\n"
         "The tree is rotated side-ways to the left:\n"
         "ROOT: 1\n"
         "        LEFT: \x1b[1;32m2\x1b[0m\n"},
        // the value moved to the root, then the pair that swapped
        {"heaptree",
         {"-a", "-ss", "--color", "--pop"},
         "1 2 3",
         "Pop: 1 comes out; 3 moves from the last position, 3, to the root.\n"
         "The tree is rotated side-ways to the left:\n"
         "ROOT: \x1b[1;32m3\x1b[0m\n"
         "        LEFT: 2\n"
         "\n"
         "its only child is 2 (position 2); 3 > 2, so they swap.\n"
         "The tree is rotated side-ways to the left:\n"
         "ROOT: \x1b[1;33m2\x1b[0m\n"
         "        LEFT: \x1b[1;32m3\x1b[0m\n"
         "\n"
         "3 comes to rest at the bottom, at position 2.\n"},
        // the value placed, then where it rests and the one it passed
        {"heaptree",
         {"-a", "-ss", "--color"},
         "5 3",
         "Insert 3: 3 goes in at position 2, as the left child of 5 (position 1).\n"
         "The tree is rotated side-ways to the left:\n"
         "ROOT: 5\n"
         "        LEFT: \x1b[1;32m3\x1b[0m\n"
         "\n"
         "3 < 5 (position 1), so they swap.\n"
         "The tree is rotated side-ways to the left:\n"
         "ROOT: \x1b[1;32m3\x1b[0m\n"
         "        LEFT: \x1b[1;33m5\x1b[0m\n"
         "\n"
         "3 is now the root.\n"},
    };
    for (const Case& c : cases) {
        // Spells the arguments out for the trace. Several rows have the same program and input, so
        // the arguments are needed to tell which one failed.
        std::string spelled;
        for (const std::string& arg : c.args) {
            spelled += " " + arg;
        }
        SCOPED_TRACE(std::string(c.program) + spelled + " < " + c.input);
        Child::Options options;
        options.args = c.args;
        // The output goes to a pipe here, where colour has to be asked for; each row therefore
        // carries --color. The program is chosen by comparing text, as `program` is a plain
        // character pointer and == on it would compare addresses.
        const RunResult result = runChild(
            std::string(c.program) == "heaptree" ? heaptree : searchtree, c.input, options);
        EXPECT_EQ(result.status, 0);
        const std::string tail = c.tail;
        // The sizes are unsigned, so for an output shorter than the tail the subtraction below
        // would wrap round to a huge start and substr would throw. This check ends the test first.
        ASSERT_GE(result.out.size(), tail.size());
        // Compares the end of the output alone: the insertions before the step in question print
        // drawings of their own, which the rows leave out. It also means that nothing may follow
        // the step.
        EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
    }
}

// The tidy layout puts each subtree as close to its left neighbour as the
// contours allow, and no closer: here 42's subtree one space past 8.
TEST(TopDown, SubtreesGoAsCloseAsTheirContoursAllow) {
    // No row of the table, as the one thing of interest is where the columns fall in this drawing.
    // The output is compared in full, so there may be no stray space at the end of a line either.
    Child::Options options;
    options.args = {"-a", "-t"};
    // Gives 17 with 5 and 94 below it, 8 as the right child of 5, 42 as the left child of 94, and
    // 31 and 50 below 42. The two inner grandchildren, 8 and 42, are what face each other.
    const RunResult result = runChild(searchtree, "17 5 94 42 31 8 50", options);
    // In the third row of values, 8 is in column 2 and 42 starts in column 4, counting from 0, so
    // one space separates them. One row further down, 31 takes columns 1 and 2 and so lies below
    // 8: the left subtree has ended there and no longer holds the right one off. Keeping whole
    // subtrees in separate blocks would make the drawing wider.
    EXPECT_EQ(result.out,
              "  _17_\n"
              " /    \\\n"
              "5      94\n"
              " \\    /\n"
              "  8 42\n"
              "   /  \\\n"
              " 31    50\n");
    EXPECT_EQ(result.status, 0);
}

// A heap's step lines as a value sinks: each names the child it is compared
// with and why (the smaller, with the other; the left of two equal ones;
// the only one), a value equal to its smaller child stays.
TEST(StepLines, AHeapsComparisonsWithEqualValuesAreToldTruly) {
    // Another local Case, for the heap. There is no field for the options, because each row's
    // options are written at the end of its input.
    struct Case {
        // Numbers, then optionally " --sort" or " --max". The loop cuts the option off before the
        // numbers are passed on; left in, it would reach the program as a bad number.
        const char* input;
        // The first pop's line, without its newline. A run with --sort has a pop for each value,
        // and the later ones are not compared.
        const char* line;
    };
    // The last number given is often not the one that moves to the root. For 1 5 9 3 with --max,
    // the insertions lead to 9 3 5 1, so the pop takes 9 out and moves 1 up from position 4; its
    // children are 3 and 5, it swaps with the larger, 5, and rests at position 3. For 1 3 3 the
    // value moved equals its one child and stays, since equal values do not swap.
    const Case cases[] = {
        {"1 3 3",
         "Pop: 1 comes out; 3 moves from the last position, 3, to the root; its only child is 3 "
         "(position 2); 3 <= 3, "
         "so it stays at position 1."},
        {"1 2 2 5",
         "Pop: 1 comes out; 5 moves from the last position, 4, to the root; both children are 2 "
         "(positions 2 and 3), so the left one is taken; 5 > 2, "
         "so they swap; 5 comes to rest at the bottom, at position 2."},
        // A sort's step says what is sorted so far.
        {"3 1 2 --sort",
         "Pop: 1 comes out; 2 moves from the last position, 3, to the root; its only child is 3 "
         "(position 2); 2 <= 3, so it stays at position 1; sorted so far: 1."},
        // A max-heap: every comparison the other way round.
        {"1 5 9 3 --max",
         "Pop: 9 comes out; 1 moves from the last position, 4, to the root; the larger child is 5 "
         "(position 3; the other is 3, at position 2); 1 < 5, so they swap; 1 comes to rest at "
         "the bottom, at position 3."},
        // The right child the smaller: both named, and which was taken.
        {"1 3 2 9",
         "Pop: 1 comes out; 9 moves from the last position, 4, to the root; the smaller child is "
         "2 (position 3; the other is 3, at position 2); 9 > 2, so they swap; 9 comes to rest at "
         "the bottom, at position 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Child::Options options;
        std::string input = c.input;
        // Both searches have to come before the input is cut below. The leading space is part of
        // the text looked for, so that the cut leaves no trailing space behind.
        const std::size_t sort = input.find(" --sort");
        const std::size_t max = input.find(" --max");
        // Without a marker in the row, or with --max alone, the run makes a single pop; --sort
        // takes its place rather than being added to it.
        options.args = {"-a", "-s", sort == std::string::npos ? "--pop" : "--sort"};
        if (max != std::string::npos) {
            options.args.emplace_back("--max");
        }
        // npos is the largest value of its type, so min picks whichever marker was found, and with
        // neither the whole input is kept. For "3 1 2 --sort" the marker is at 5, which leaves "3
        // 1 2".
        input = input.substr(0, std::min(sort, max));
        const RunResult result = runChild(heaptree, input, options);
        EXPECT_EQ(result.status, 0);
        // Finds the first pop. The insertions print their lines before it, but none of them
        // contains "Pop: ".
        const std::size_t at = result.out.find("Pop: ");
        // Stops here when no pop was printed, because substr would throw on the position npos.
        ASSERT_NE(at, std::string::npos) << result.out;
        // Cuts out one line as far as its newline, so the drawing below it and any later steps do
        // not matter.
        EXPECT_EQ(result.out.substr(at, result.out.find('\n', at) - at), c.line);
    }
}

// --array during a sort's steps: the heap part, then the sorted part as an
// in-place heap sort leaves it, the first value taken out at the end; with
// each swap a step, the value being taken out is in the sorted part from the
// pop's first drawing on.
TEST(Array, ASortsStepsShowTheSortedPartAfterTheHeap) {
    // One row for each level of detail, over the same four numbers, so the two lists can be read
    // side by side.
    struct Case {
        // Either one step for each insertion or pop, or, with the letter doubled, one for each
        // swap as well.
        const char* steps;
        // The array lines of the whole run in the order printed, from the first insertion to the
        // empty heap.
        std::vector<std::string> arrays;
    };
    // The bar separates the heap from the sorted part, and the positions count on across it. After
    // the insertions of 3 1 2 5 the heap is 1 3 2 5. The first pop moves 5 to the root and swaps
    // it with 2, the smaller child, giving 2 3 5 with 1 behind the bar at position 4, the place
    // that 5 left. With -s that makes 4 insertions and 4 pops, 8 lines; with -ss three swaps add a
    // line each, one while inserting 1 and one in each of the first two pops, which makes 11.
    const Case cases[] = {
        {"-s",
         {
             "[1] 3",
             "[1] 1 [2] 3",
             "[1] 1 [2] 3 [3] 2",
             "[1] 1 [2] 3 [3] 2 [4] 5",
             "[1] 2 [2] 3 [3] 5 | [4] 1",
             "[1] 3 [2] 5 | [3] 2 [4] 1",
             "[1] 5 | [2] 3 [3] 2 [4] 1",
             "| [1] 5 [2] 3 [3] 2 [4] 1",
         }},
        {"-ss",
         {
             "[1] 3",
             "[1] 3 [2] 1",
             "[1] 1 [2] 3",
             "[1] 1 [2] 3 [3] 2",
             "[1] 1 [2] 3 [3] 2 [4] 5",
             "[1] 5 [2] 3 [3] 2 | [4] 1",
             "[1] 2 [2] 3 [3] 5 | [4] 1",
             "[1] 5 [2] 3 | [3] 2 [4] 1",
             "[1] 3 [2] 5 | [3] 2 [4] 1",
             "[1] 5 | [2] 3 [3] 2 [4] 1",
             "| [1] 5 [2] 3 [3] 2 [4] 1",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Child::Options options;
        // -a takes the numbers without a count, and --array adds the line that is compared under
        // each drawing. The drawings themselves are printed too and are skipped below.
        options.args = {"-a", c.steps, "--sort", "--array"};
        const RunResult result = runChild(heaptree, "3 1 2 5", options);
        EXPECT_EQ(result.status, 0);
        std::vector<std::string> arrays;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            // A line counts when its very first character is '[' or '|'. The second is needed for
            // the last step, where the heap part is empty and the line starts with the bar;
            // without it, the last expected line would be lost.
            if (line.rfind('[', 0) == 0 || line.rfind('|', 0) == 0) {
                arrays.push_back(line);
            }
        }
        // Compares the lists as a whole, so a line too many, one too few or two in the wrong order
        // fails as well as a wrong value.
        EXPECT_EQ(arrays, c.arrays);
    }
}

// A max-heap's insertion lines, the comparisons the other way round.
TEST(StepLines, AMaxHeapsInsertionsAreToldTheOtherWayRound) {
    // Covers the insertions alone. What a max-heap says when a value sinks is checked by the row
    // with --max among the pops.
    Child::Options options;
    // No pop or sort is asked for, so the steps are the four insertions.
    options.args = {"-a", "-s", "--max"};
    const RunResult result = runChild(heaptree, "1 5 9 3", options);
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> insertions;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        // Keeps the lines that start with the word, and so drops the drawings and the empty lines
        // between steps. Each sentence has to be on one line for this, which holds as no --width
        // is given.
        if (line.rfind("Insert ", 0) == 0) {
            insertions.push_back(line);
        }
    }
    // The heap grows from 1 to 5 1, then 9 1 5, then 9 3 5 1. The last insertion shows both
    // outcomes in one line: 3 goes in at position 4 and passes 1, then meets 9 at the root and
    // stays at position 2. Going up, the sign for a swap is > and for staying <=. The parentheses
    // round the expected list are needed because the macro would otherwise split it at its commas.
    EXPECT_EQ(insertions,
              (std::vector<std::string>{
                  "Insert 1: 1 goes in as the root.",
                  "Insert 5: 5 goes in at position 2, as the left child of 1 (position 1); 5 > 1 "
                  "(position 1), so they swap; 5 is now the root.",
                  "Insert 9: 9 goes in at position 3, as the right child of 5 (position 1); 9 > 5 "
                  "(position 1), so they swap; 9 is now the root.",
                  "Insert 3: 3 goes in at position 4, as the left child of 1 (position 2); 3 > 1 "
                  "(position 2), so they swap; 3 <= 9 (position 1), so it stays at position 2.",
              }));
}

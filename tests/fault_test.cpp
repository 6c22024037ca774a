// Every read, write, writev and mmap of a run made to go wrong in turn, one
// run each, through a shim preloaded into the program: a transient fault
// (an interruption, a call that would block, a short count) must change
// nothing; a failure must end the run with one diagnostic in the system's
// words, status 1, and exactly the output that came before it, or the tree of
// what was read and inserted before it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bst.h"
#include "child.h"
#include "dot_caption.h"
#include "min_heap.h"
#include "programs.h"
#include "sanitizer.h"
#include "temp_files.h"

using namespace trees;

namespace {

using namespace std::chrono_literals;

const std::string shim = FAULT_SHIM_PATH;

// A run of one program, with its numbers typed after a count or, with
// `--all`, alone.
struct Scenario {
    std::string name;
    ProgramUnderTest program;
    std::vector<std::string> args;
    std::vector<std::int32_t> values;
    bool counted;  // the count comes first

    std::string input(std::size_t tokens) const {
        std::vector<std::string> all;
        if (counted) {
            all.push_back(std::to_string(values.size()));
        }
        for (const std::int32_t value : values) {
            all.push_back(std::to_string(value));
        }
        std::string text;
        for (std::size_t i = 0; i < all.size() && i < tokens; ++i) {
            text += all[i] + (i % 4 == 3 ? "\n" : " ");
        }
        return text;
    }
    std::string input() const { return input(SIZE_MAX); }
    std::size_t tokens() const { return values.size() + (counted ? 1 : 0); }
};

[[maybe_unused]] void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

struct Outcome {
    RunResult result;
    std::vector<std::string> writes;  // of standard output, each apart
};

Child::Options preloaded(const Scenario& scenario, const std::string& fault) {
    Child::Options options;
    options.args = scenario.args;
    options.keepWrites = true;
    options.environment = {"LD_PRELOAD=" + shim, "TREES_FAULT=" + fault,
                           // The shim cannot come before the sanitizer's runtime.
                           "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1:"
                           "detect_stack_use_after_return=1"};
    return options;
}

[[maybe_unused]] Outcome run(const Scenario& scenario, const std::string& fault,
                             const std::string& log = "") {
    Child::Options options = preloaded(scenario, fault);
    if (!log.empty()) {
        options.environment.push_back("TREES_FAULT_LOG=" + log);
    }
    Child child(*scenario.program.path, options);
    child.send(scenario.input());
    child.closeInput();
    const int status = child.finish(30s);
    return {{child.out(), child.err(), status}, child.outWrites()};
}

// What the calls write before the k-th call of `function` (a letter of the
// shim's log), the log of a clean run telling their order.
[[maybe_unused]] std::string before(const std::string& order,
                                    const std::vector<std::string>& writes, char function, long k) {
    std::size_t done = 0;
    long seen = 0;
    for (const char call : order) {
        if (call == function && ++seen == k) {
            break;
        }
        done += call == 'w' || call == 'v' ? 1 : 0;
    }
    std::string text;
    for (std::size_t i = 0; i < done && i < writes.size(); ++i) {
        text += writes[i];
    }
    return text;
}

class EveryCallFailing : public testing::TestWithParam<Scenario> {};

// A sanitizer's runtime, linked into the program, intercepts its calls
// before the shim can: under the sanitizers, these runs are not made.
#if !defined(TREE_ADDRESS_SANITIZER)
TEST_P(EveryCallFailing, ChangesNothingOrEndsCleanly) {
    const Scenario& scenario = GetParam();
    const std::string name = scenario.program.name;
    TempFile log;
    const Outcome clean = run(scenario, "none:0:none", log.path());
    ASSERT_EQ(clean.result.status, 0) << clean.result.err;
    ASSERT_EQ(clean.result.err, "");
    const std::string order = log.text();
    // A shim that sees nothing would make every run below a clean one.
    ASSERT_GT(std::count(order.begin(), order.end(), 'w'), 0) << "the shim sees no write";
    // Each way a read ends a run early leaves the output of the same input
    // cut after the tokens read, which a clean run shows.
    std::vector<std::string> cut;
    for (std::size_t tokens = 0; tokens <= scenario.tokens(); ++tokens) {
        Child::Options options;
        options.args = scenario.args;
        cut.push_back(runChild(*scenario.program.path, scenario.input(tokens), options).out);
    }

    int runs = 0;
    const std::pair<char, std::string> functions[] = {
        {'r', "read"}, {'w', "write"}, {'v', "writev"}};
    for (const auto& [letter, function] : functions) {
        const long calls = std::count(order.begin(), order.end(), letter);
        const bool reading = letter == 'r';
        for (long k = 1; k <= calls; ++k) {
            const std::string at = function + ":" + std::to_string(k) + ":";
            for (const char* transient : {"eintr", "eagain", "short"}) {
                SCOPED_TRACE(at + transient);
                const Outcome outcome = run(scenario, at + transient);
                ++runs;
                EXPECT_EQ(outcome.result.status, 0);
                EXPECT_EQ(outcome.result.err, "");
                EXPECT_TRUE(outcome.result.out == clean.result.out) << outcome.result.out;
            }
            SCOPED_TRACE(at + "errno");
            const Outcome outcome = run(scenario, at + (reading ? "errno:5" : "errno:28"));
            ++runs;
            EXPECT_EQ(outcome.result.status, 1);
            if (reading) {
                EXPECT_EQ(outcome.result.err, name + ": read error: Input/output error\n");
                EXPECT_NE(std::find(cut.begin(), cut.end(), outcome.result.out), cut.end())
                    << "not the output of a prefix of the input: " << outcome.result.out;
            } else {
                EXPECT_EQ(outcome.result.err, name + ": write error: No space left on device\n");
                EXPECT_TRUE(outcome.result.out == before(order, clean.writes, letter, k))
                    << outcome.result.out;
            }
        }
    }
    RecordProperty("runs", runs);
    std::printf("%s: %d runs with a fault\n", scenario.name.c_str(), runs);
}

std::vector<Scenario> scenarios() {
    const std::vector<std::int32_t> small{5, -3, 8, 1, 5, 2147483647, -2147483647 - 1, 0, 3, 3};
    std::vector<std::int32_t> wide;  // lines with runs longer than a piece
    for (std::int32_t value = 1000; value < 1500; ++value) {
        wide.push_back(value);
    }
    std::vector<std::int32_t> deep(wide.begin(), wide.begin() + 150);
    std::vector<Scenario> all;
    for (const ProgramUnderTest& program : bothPrograms()) {
        const std::string name = program.name;
        all.push_back({name + "_Questions", program, {}, small, true});
        all.push_back({name + "_All", program, {"--all"}, small, false});
        all.push_back({name + "_Steps", program, {"--steps"}, small, true});
        all.push_back({name + "_TopDown", program, {"--top-down"}, small, true});
        if (name == "heaptree") {
            all.push_back({name + "_WideTopDown", program, {"--all", "--top-down"}, wide, false});
        } else {
            all.push_back({name + "_DeepChain", program, {"--all"}, deep, false});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(, EveryCallFailing, testing::ValuesIn(scenarios()),
                         [](const auto& test) { return test.param.name; });
#endif

class EveryBlockFailing : public testing::TestWithParam<ProgramUnderTest> {};

// Nodes come from blocks of 65,535, each mapped when the last is full: the
// mapping that fails leaves the tree of the values inserted before it.
#if !defined(TREE_ADDRESS_SANITIZER)
TEST_P(EveryBlockFailing, LeavesTheTreeOfTheValuesBefore) {
    const ProgramUnderTest& program = GetParam();
    std::vector<std::int32_t> values;
    std::uint32_t value = 3;
    for (int i = 0; i < 70'000; ++i) {
        value = value * 1664525u + 1013904223u;
        values.push_back(static_cast<std::int32_t>(value >> 4));
    }
    constexpr std::size_t block = 65'535;
    for (const bool counted : {true, false}) {
        for (const Format layout : {Format::sideways, Format::topDown}) {
            Scenario scenario{"", program, {}, values, counted};
            if (!counted) {
                scenario.args.emplace_back("--all");
            }
            if (layout == Format::topDown) {
                scenario.args.emplace_back("--top-down");
            }
            TempFile log;
            Child::Options options = preloaded(scenario, "none:0:none");
            options.keepWrites = false;  // lines longer than a socket takes
            options.environment.push_back("TREES_FAULT_LOG=" + log.path());
            ASSERT_EQ(runChild(*program.path, scenario.input(), options).status, 0);
            const std::string order = log.text();
            const long mappings = std::count(order.begin(), order.end(), 'm');
            EXPECT_EQ(mappings, 2);
            for (long k = 1; k <= mappings; ++k) {
                SCOPED_TRACE((counted ? "with a count, " : "--all, ") +
                             std::string(layout == Format::topDown ? "top-down, " : "") +
                             "mapping " + std::to_string(k));
                options = preloaded(scenario, "mmap:" + std::to_string(k) + ":errno:12");
                options.keepWrites = false;
                const RunResult result = runChild(*program.path, scenario.input(), options);
                EXPECT_EQ(result.status, 1);
                EXPECT_EQ(result.err, std::string(program.name) + ": memory exhausted\n");
                const std::vector<std::int32_t> inserted(
                    values.begin(), values.begin() + static_cast<std::ptrdiff_t>(block) * (k - 1));
                // A drawing top-down begins on a line of its own.
                const std::string questions = counted ? *program.prompt +
                                                            askFor(std::to_string(values.size())) +
                                                            (layout == Format::topDown ? "\n" : "")
                                                      : "";
                EXPECT_TRUE(result.out == questions + program.render(inserted, layout))
                    << "not the tree of the first " << inserted.size() << " values";
            }
        }
    }
}
#endif

// With no malloc that succeeds, from the C++ runtime's first on, every
// drawing still comes out: the top-down layout and the graph's numbering,
// which take memory, fall back to the ways that need none, and a command
// line of a few operations needs none either. Under the sanitizers, whose
// runtime owns malloc, the shim cannot take it.
#if !defined(TREE_ADDRESS_SANITIZER)
TEST_P(EveryBlockFailing, EveryMallocFailingFromTheStart) {
    const ProgramUnderTest& program = GetParam();
    const std::vector<std::int32_t> values{50, 30, 70, 20, 40, 60, 80, 30, 45};
    std::string input;
    for (const std::int32_t value : values) {
        input += std::to_string(value) + " ";
    }
    const std::vector<std::vector<std::string>> modes{
        {"-a", "-t"}, {"-a", "--dot"}, {"-a", "-t", "-s"}, {"-a", "-t", "-i", "-o", "level"}};
    // A sort's steps, for the heap alone.
    std::vector<std::vector<std::string>> all = modes;
    if (std::string(program.name) == "heaptree") {
        all.push_back({"-a", "-s", "--sort"});
    }
    for (const std::vector<std::string>& args : all) {
        Scenario scenario{"", program, args, values, false};
        Child::Options clean;
        clean.args = args;
        const RunResult expected = runChild(*program.path, input, clean);
        Child::Options options = preloaded(scenario, "none:0:none");
        options.environment.emplace_back("TREES_FAULT_MALLOC=all");
        const RunResult result = runChild(*program.path, input, options);
        std::string spelled;
        for (const std::string& arg : args) {
            spelled += " " + arg;
        }
        SCOPED_TRACE(program.name + spelled);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        if (args.size() > 2 && args[2] == "--sort") {
            // No memory for the values sorted so far: how many, then.
            EXPECT_NE(result.out.find("; sorted so far: 9 values.\n"), std::string::npos)
                << result.out;
        } else if (args[1] == "--dot") {
            // The graph in columns, the in-order placement's, whole; the
            // real dot reads it in the tests of the pictures.
            EXPECT_NE(result.out, expected.out);
            clean.args.emplace_back("--layout=inorder");
            EXPECT_EQ(result.out, runChild(*program.path, input, clean).out);
        } else {
            // The drawing in columns, not the tidy one: some drawing, and
            // no abort.
            EXPECT_NE(result.out, "");
            EXPECT_EQ(result.out.find("terminate"), std::string::npos);
            // The level order walks level by level instead of from a
            // queue, to the same line.
            const std::size_t level = expected.out.find("level-order:");
            if (level != std::string::npos) {
                EXPECT_EQ(result.out.substr(result.out.find("level-order:")),
                          expected.out.substr(level));
            }
        }
    }
}

// Each of the tidy layout's arrays failing alone, in turn: the drawing is
// then the one in columns, which is the in-order placement's, whole; never
// a crash, nor a tidy drawing made with one array missing.
TEST_P(EveryBlockFailing, EachOfTheLayoutsArraysFailingAlone) {
    const ProgramUnderTest& program = GetParam();
    const std::string input = "50 30 70 20 40 60 80 30 45";
    Child::Options clean;
    clean.args = {"-a", "-t"};
    const std::string tidy = runChild(*program.path, input, clean).out;
    clean.args = {"-a", "-t", "--layout=inorder"};
    const std::string columns = runChild(*program.path, input, clean).out;
    ASSERT_NE(tidy, columns);
    int fellBack = 0;
    for (const std::string kind : {"calloc:", "realloc:"}) {
        for (int call = 1; call <= 6; ++call) {
            SCOPED_TRACE(kind + std::to_string(call));
            Scenario scenario{"", program, {"-a", "-t"}, {}, false};
            Child::Options options = preloaded(scenario, "none:0:none");
            options.environment.push_back("TREES_FAULT_MALLOC=" + kind + std::to_string(call));
            const RunResult result = runChild(*program.path, input, options);
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.err, "");
            EXPECT_TRUE(result.out == tidy || result.out == columns) << result.out;
            fellBack += result.out == columns ? 1 : 0;
        }
    }
    // The values, the numbers in level order and the contours of the
    // layout; the columns, the shapes and the levels that its walk copies
    // the tree into, and the queue of the nodes it is yet to read.
    EXPECT_EQ(fellBack, 7);
}

// Without memory from the start: the level order, walked a level at a time,
// goes on past a level whose nodes have right children alone; a graph's
// caption, with no tidy layout, is as wide as the columns' drawing, the
// in-order placement's, whole.
TEST_P(EveryBlockFailing, WithoutMemoryTheLevelOrderAndACaptionStayWhole) {
    const ProgramUnderTest& program = GetParam();
    Scenario scenario{"", program, {}, {}, false};
    Child::Options options = preloaded(scenario, "none:0:none");
    options.environment.emplace_back("TREES_FAULT_MALLOC=all");
    options.args = {"-a", "-n", "-o", "level"};
    RunResult result = runChild(*program.path, "1 2 3", options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "level-order: 1 2 3\n");
    result = runChild(*program.path, "3 2 1 4 5 6", options);
    Child::Options clean;
    clean.args = options.args;
    EXPECT_EQ(result.out, runChild(*program.path, "3 2 1 4 5 6", clean).out);
    std::string caption;
    for (int word = 0; word < 40; ++word) {
        caption += "word" + std::to_string(word % 10) + " ";
    }
    options.args = {"-a", "--dot", "-C", caption};
    result = runChild(*program.path, "5 3 8", options);
    EXPECT_EQ(result.status, 0) << result.err;
    clean.args = {"-a", "--dot", "-C", caption, "--layout=inorder"};
    const std::string columns = runChild(*program.path, "5 3 8", clean).out;
    EXPECT_EQ(result.out, columns);
    // Every word of the caption is in it.
    const std::size_t start = columns.find("label=\"") + 7;
    const std::string label = columns.substr(start, columns.find('"', start) - start);
    EXPECT_NE(label.find("word0 word1"), std::string::npos) << label;
    EXPECT_NE(label.find("word8 word9"), std::string::npos) << label;
}

// The one place a line is cut: a step line longer than the room a caption
// keeps without memory ends with "..." inside that room, its words the
// line's own up to there.
TEST(NoMemory, ALongStepLineIsCutWithinItsRoom) {
    std::string input;
    for (int value = 300; value > 0; --value) {
        input += std::to_string(value) + " ";
    }
    Child::Options options;
    options.environment = {"LD_PRELOAD=" + shim, "TREES_FAULT=none:0:none",
                           "TREES_FAULT_MALLOC=all"};
    options.args = {"-a", "-s", "--find=0", "--dot"};
    const RunResult run = runChild(searchtree, input, options);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t graph = run.out.rfind("digraph tree {");
    const std::size_t comment = run.out.rfind("\n// Find 0:", graph) + 4;
    const std::string line = run.out.substr(comment, run.out.find('\n', comment) - comment);
    ASSERT_GT(line.size(), 4096u);
    const std::string caption = lastDotCaption(run.out);
    EXPECT_LE(caption.size(), 4096u);
    ASSERT_GT(caption.size(), 4000u);
    EXPECT_EQ(caption.substr(caption.size() - 3), "...");
    EXPECT_EQ(line.substr(0, caption.size() - 3), caption.substr(0, caption.size() - 3));
}

INSTANTIATE_TEST_SUITE_P(, EveryBlockFailing, testing::ValuesIn(bothPrograms()),
                         [](const auto& test) { return std::string(test.param.name); });

// With no memory from the start, the command line holds as many operations
// as it keeps in place, and the one after them is told as memory exhausted,
// before any number is read, with nothing printed.
TEST(NoMemoryForOperations, TheOneBeyondThoseHeldInPlaceIsTold) {
    const std::string facts =
        "size: 1\nheight: 0\nleaves: 1\nsmallest: 7\nlargest: 7\ncomplete: yes\n"
        "array[1] = 7\n";
    for (const int operations : {16, 17}) {
        SCOPED_TRACE(operations);
        Scenario scenario{"", bothPrograms()[0], {"-a", "-n"}, {7}, false};
        scenario.args.insert(scenario.args.end(), operations, "-i");
        Child::Options options = preloaded(scenario, "none:0:none");
        options.environment.emplace_back("TREES_FAULT_MALLOC=all");
        const RunResult result = runChild(heaptree, "7", options);
        if (operations == 16) {
            std::string expected;
            for (int at = 0; at < operations; ++at) {
                expected += facts;
            }
            EXPECT_EQ(result.out, expected);
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.status, 0);
        } else {
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "heaptree: memory exhausted\n");
            EXPECT_EQ(result.status, 1);
        }
    }
}
#endif

}  // namespace

// The built programs when something goes wrong around them: terminals,
// read errors, full devices, closed pipes, memory running out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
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
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    return lines;
}

class BothPrograms : public testing::TestWithParam<ProgramUnderTest> {
protected:
    static std::string name() { return GetParam().name; }
    static const std::string& path() { return *GetParam().path; }
    static const std::string& prompt() { return *GetParam().prompt; }
    static std::string render(const std::vector<std::int32_t>& values) {
        return GetParam().render(values, Format::sideways);
    }
};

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
    child.send("8\n");
    ASSERT_TRUE(child.waitUntilWaitingForInput(10s));
    EXPECT_EQ(child.out(), prompt() + askFor("4"));
    child.send("1\n");
    ASSERT_TRUE(child.waitForOutput(render({5, 3, 8, 1}), 10s)) << "got: " << child.out();
    child.closeInput();
    EXPECT_EQ(child.finish(10s), 0);
    EXPECT_EQ(child.out(), prompt() + askFor("4") + render({5, 3, 8, 1}));
    EXPECT_EQ(child.err(), "");
}

TEST_P(BothPrograms, WritesEachLineAndEachDiagnosticAtOnce) {
    Child::Options options;
    options.keepWrites = true;
    Child child(path(), options);
    child.send("4\n5 3 8 x\n");
    child.closeInput();
    EXPECT_EQ(child.finish(10s), 1);
    std::vector<std::string> writes{prompt(), askFor("4")};
    for (const std::string& line : linesOf(render({5, 3, 8}))) {
        writes.push_back(line);
    }
    EXPECT_EQ(child.outWrites(), writes);
    EXPECT_EQ(child.errWrites(),
              std::vector<std::string>{name() + ": invalid number 'x' (number 4 of 4)\n"});
}

TEST_P(BothPrograms, TakesOneEndOfFileAtATerminalAsFinal) {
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
        options.input = Child::TerminalInput{};
        Child child(path(), options);
        for (const std::string& keys : c.keys) {
            ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            child.type(keys);
        }
        EXPECT_EQ(child.finish(10s), 1) << "still waiting after the end of input";
        EXPECT_EQ(child.out(), prompt() + c.out);
        EXPECT_EQ(child.err(), name() + c.err);
    }
}

// When the questions' line is still open on the terminal that diagnostics
// go to, the diagnostic takes a line of its own; after an Enter, whose echo
// ended the line, it does not.
TEST_P(BothPrograms, ADiagnosticAtTheTerminalBeginsALine) {
    struct Typed {
        const char* keys;
        std::string shown;  // after the first question
    };
    const Typed cases[] = {
        {"\x04", "\r\n" + name() + ": missing count\r\n"},
        {"abc\n", "abc\r\n" + name() + ": invalid count 'abc'\r\n"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.keys);
        Child::Options options;
        options.input = Child::TerminalInput{true};
        Child child(path(), options);
        ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        child.type(c.keys);
        EXPECT_EQ(child.finish(10s), 1);
        EXPECT_EQ(child.out(), prompt() + c.shown);
    }
}

// A top-down drawing wider than the terminal is told of, once, before it;
// one that fits, or a drawing that does not go to a terminal, is not.
TEST_P(BothPrograms, SaysWhenADrawingIsWiderThanTheTerminal) {
    std::string typed;
    for (int i = 0; i < 31; ++i) {
        typed += std::to_string(name() == "heaptree" ? 10 + i : 40 + (i % 2 == 0 ? i : -i)) + " ";
    }
    for (const unsigned short columns : {40, 200}) {
        SCOPED_TRACE(std::to_string(columns) + " columns");
        Child::Options options;
        options.args = {"--all", "--top-down", "--steps"};
        options.environment = {"NO_COLOR=1"};  // the widths of the text alone
        options.input = Child::TerminalInput{true, columns};
        Child child(path(), options);
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        child.type(typed + "\n\x04");
        EXPECT_EQ(child.finish(10s), 0);
        const std::string& shown = child.out();
        const std::string told = name() + ": this drawing is ";
        const std::size_t at = shown.find(told);
        if (columns == 200) {
            EXPECT_EQ(at, std::string::npos) << shown;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << shown;
        EXPECT_EQ(shown.find(told, at + 1), std::string::npos) << "told more than once";
        EXPECT_NE(shown.find(" columns wide, and the terminal 40: page it with 'less -S'\r\n", at),
                  std::string::npos);
        // Before the first drawing wider than 40 columns: the lines of the
        // drawings between the echo of the numbers typed and the word (not
        // the lines of the steps) are narrow.
        for (std::size_t start = shown.find("\r\n") + 2; start < at;) {
            const std::size_t end = shown.find("\r\n", start);
            if (shown.compare(start, 7, "Insert ") != 0) {
                EXPECT_LE(end - start, 40u) << "a wide drawing came before the word of it";
            }
            start = end + 2;
        }
    }
}

// --color's default: colour at a terminal, unless TERM is dumb or NO_COLOR
// is set; never through a pipe.
TEST_P(BothPrograms, ColoursStepsAtATerminalOnly) {
    struct Setting {
        std::vector<std::string> environment;
        bool terminal;
        bool coloured;
    };
    const Setting settings[] = {
        {{"TERM=xterm"}, true, true},
        {{"TERM=xterm", "NO_COLOR="}, true, true},
        {{"TERM=xterm", "NO_COLOR=1"}, true, false},
        {{"TERM=dumb"}, true, false},
        {{"TERM=xterm"}, false, false},
        {{}, true, true},  // no TERM at all
    };
    // The test's own TERM is not the child's, in the row without one.
    const char* const ownTerm = std::getenv("TERM");
    const std::string savedTerm = ownTerm != nullptr ? ownTerm : "";
    ::unsetenv("TERM");
    for (const Setting& setting : settings) {
        SCOPED_TRACE((setting.environment.empty() ? "no TERM" : setting.environment.back()) +
                     (setting.terminal ? " at a terminal" : " in a pipe"));
        Child::Options options;
        options.args = {"--all", "--steps"};
        options.environment = setting.environment;
        if (setting.terminal) {
            options.input = Child::TerminalInput{true};
        }
        Child child(path(), options);
        if (setting.terminal) {
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            child.type("5 3\n\x04");
        } else {
            child.send("5 3\n");
            child.closeInput();
        }
        EXPECT_EQ(child.finish(10s), 0);
        EXPECT_EQ(child.out().find("\x1b[1;32m") != std::string::npos, setting.coloured)
            << child.out();
    }
    if (ownTerm != nullptr) {
        ::setenv("TERM", savedTerm.c_str(), 1);
    }
}

// Where the output and the diagnostics share a terminal, a diagnostic takes
// a line of its own when a question left the line open: a question answered
// from a pipe, even one that ends in a line break, which is not echoed; and
// a question whose write failed, which may have reached the terminal in
// part.
TEST_P(BothPrograms, ADiagnosticAtTheTerminalBeginsALineOfItsOwn) {
    {
        Child::Options options;
        options.args = {"-c", R"(printf 'x\n' | "$0")", path()};
        options.input = Child::TerminalInput{true};
        Child child("/bin/bash", options);
        EXPECT_EQ(child.finish(10s), 1);
        EXPECT_EQ(child.out(), prompt() + "\r\n" + name() + ": invalid count 'x'\r\n");
    }
    // The shim cannot come before a sanitizer's runtime, which takes the
    // program's writes first.
#if !defined(TREE_ADDRESS_SANITIZER)
    {
        Child::Options options;
        options.input = Child::TerminalInput{true};
        options.environment = {"LD_PRELOAD=" FAULT_SHIM_PATH, "TREES_FAULT=write:1:errno:5",
                               "ASAN_OPTIONS=verify_asan_link_order=0"};
        Child child(path(), options);
        EXPECT_EQ(child.finish(10s), 1);
        EXPECT_EQ(child.out(), "\r\n" + name() + ": write error: Input/output error\r\n");
    }
#endif
}

// --pause waits for Enter at the controlling terminal before each step.
TEST_P(BothPrograms, PausesBeforeEachStep) {
    Child::Options options;
    options.args = {"--pause"};
    options.input = Child::TerminalInput{false, 0, true};
    Child child(path(), options);
    ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("2\n");
    ASSERT_TRUE(child.waitForOutput(askFor("2"), 10s));
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("5 3\n");
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    EXPECT_EQ(child.out().find("Insert 5"), std::string::npos) << "did not wait";
    child.type("\n");
    ASSERT_TRUE(child.waitForOutput("ROOT: 5\n", 10s));
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    // The blank line that parts the steps is shown while it waits.
    EXPECT_TRUE(child.waitForOutput("ROOT: 5\n\n", 1s));
    EXPECT_FALSE(child.waitForOutput("Insert 3", 1s)) << "did not wait";
    child.type("\n");
    EXPECT_EQ(child.finish(10s), 0);
    const std::string& out = child.out();
    EXPECT_EQ(out.substr(out.size() - render({5, 3}).size()), render({5, 3}));
    EXPECT_EQ(child.err(), "");
}

// A closed standard descriptor stays what it was, whatever the program
// opens: the terminal that --pause opens never becomes standard input, so
// what is typed there is never read as numbers.
TEST_P(BothPrograms, AClosedStandardDescriptorStaysClosed) {
    struct Case {
        const char* redirect;
        const char* out;  // what reaches the standard output
        int status;
        const char* err;  // what the program says of it
    };
    const std::string tree = render({3, 1, 2});
    const Case cases[] = {
        {"<&-", "header", 1, "read error: Bad file descriptor"},
        {">&-", "", 1, "write error: Bad file descriptor"},
        {"2>&-", "tree", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redirect);
        Child::Options options;
        options.args = {"-c", "printf '3 1 2' | \"$0\" -a " + std::string(c.redirect), path()};
        const RunResult result = runChild("/bin/sh", "", options);
        EXPECT_EQ(result.status, c.status);
        const std::string out = c.out == std::string("tree")     ? tree
                                : c.out == std::string("header") ? header
                                                                 : "";
        EXPECT_EQ(result.out, out);
        EXPECT_EQ(result.err, *c.err == '\0' ? "" : name() + ": " + c.err + "\n");
    }
    // With --pause at a terminal: the numbers typed there are not read.
    Child::Options options;
    options.args = {"-c", "exec \"$0\" -a -s -P <&-", path()};
    options.input = Child::TerminalInput{false, 0, true};
    Child child("/bin/sh", options);
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("5 3\n\n\n");
    EXPECT_EQ(child.finish(10s), 1);
    EXPECT_EQ(child.err(), name() + ": read error: Bad file descriptor\n");
    EXPECT_EQ(child.out().find("Insert"), std::string::npos) << child.out();
    // With standard error closed, the terminal that --pause opens never
    // becomes it: no diagnostic shows there.
    Child::Options closedError;
    closedError.args = {"-c", "printf x | exec \"$0\" -a -P 2>&-", path()};
    closedError.input = Child::TerminalInput{true, 0, true};
    Child quiet("/bin/sh", closedError);
    // It waits before drawing the empty tree.
    ASSERT_TRUE(quiet.waitForOutput("Enter: next step, q: quit\r\n", 10s));
    ASSERT_TRUE(quiet.waitUntilAsleep(10s));
    quiet.type("\n");
    EXPECT_EQ(quiet.finish(10s), 1);
    EXPECT_EQ(quiet.out().find("invalid"), std::string::npos) << quiet.out();
}

// Whether the open file of descriptor `fd` of process `pid` has `flag`
// among its flags, as /proc tells them; nullopt when it is not open.
std::optional<int> flagsOf(pid_t pid, int fd) {
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(fd));
    for (std::string word; info >> word;) {
        if (word == "flags:") {
            std::string octal;
            info >> octal;
            return static_cast<int>(std::stol(octal, nullptr, 8));
        }
    }
    return std::nullopt;
}

// The descriptors a run opens, the terminal of --pause and each FILE, are
// closed on exec, so that nothing started later would inherit them; a
// closed standard descriptor is opened on /dev/null for reading (0) or
// writing (1, 2), as it would be used. The programs start no process, so
// only the flags show this.
TEST_P(BothPrograms, OpensItsFilesCloseOnExec) {
    const std::string fifo = ::testing::TempDir() + "fifo-" + name();
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    Child::Options options;
    options.args = {"-c", R"(exec "$0" -a -P "$1" <&- 2>&-)", path(), fifo};
    options.input = Child::TerminalInput{false, 0, true};
    Child child("/bin/sh", options);
    // Asleep opening the FIFO, which waits for a writer.
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    const pid_t pid = child.pid();
    EXPECT_EQ(flagsOf(pid, 0).value_or(-1) & O_ACCMODE, O_RDONLY);
    EXPECT_EQ(flagsOf(pid, 2).value_or(-1) & O_ACCMODE, O_WRONLY);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    // Beyond the standard three: the terminal, then the FIFO.
    int opened = 0;
    for (int fd = 3; fd < 64; ++fd) {
        const std::optional<int> flags = flagsOf(pid, fd);
        if (!flags) {
            continue;
        }
        char target[256] = {};
        const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
        ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
        SCOPED_TRACE(target);
        if (std::string(target) == fifo || std::string(target) == "/dev/tty") {
            ++opened;
            EXPECT_NE(*flags & O_CLOEXEC, 0);
        }
    }
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(::write(writer, "5\n", 2), 2);
    ::close(writer);
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("\x04");
    EXPECT_EQ(child.finish(10s), 0);
    EXPECT_NE(child.out().find("ROOT: 5"), std::string::npos) << child.out();
    ::unlink(fifo.c_str());
}

// The end-of-file key in the middle of a line echoes no line break, so what
// follows the input begins a line of its own: the drawing, a step, the
// orders and the facts, a diagnostic. At the end of a line, no blank line.
TEST_P(BothPrograms, WhatFollowsAnEndInTheMiddleOfALineBeginsALineOfItsOwn) {
    struct Case {
        std::vector<std::string> args;
        const char* typed;    // before the last end-of-file key
        const char* follows;  // what the program writes first after the input
        int status;
    };
    const std::string diagnostic = name() + ": invalid number 'x'";
    const Case cases[] = {
        {{"-a"}, "1 2", "The tree is rotated", 0},
        {{"-a", "-n", "-i"}, "1 2", "size: 2", 0},
        {{"-a", "-n", "-o", "in"}, "1 2", "in-order: ", 0},
        {{"-a", "-s"}, "1 2", "Insert 1: ", 0},
        {{"-a", "-n"}, "1 x", diagnostic.c_str(), 1},
    };
    for (const Case& c : cases) {
        for (const bool midLine : {true, false}) {
            SCOPED_TRACE(c.args.back() + (midLine ? ", in the middle of a line" : ", at its end"));
            Child::Options options;
            options.args = c.args;
            options.input = Child::TerminalInput{true};
            Child child(path(), options);
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            child.type(std::string(c.typed) + (midLine ? "\x04" : "\n"));
            // Unless a bad number ended the run already.
            if (child.waitUntilAsleep(10s)) {
                child.type("\x04");
            }
            EXPECT_EQ(child.finish(10s), c.status);
            const std::string shown = child.out();
            EXPECT_EQ(shown.find(std::string(c.typed) + "\r\n" + c.follows), 0u) << shown;
        }
    }
}

// At a terminal, a step line is broken at its spaces to fit the width, the
// lines after its first indented by two; joined again, it is the line that
// a pipe gets whole.
TEST_P(BothPrograms, StepLinesFitTheTerminal) {
    const std::string numbers = "50 30 70 20 40 60 80 35 45 65 30 30";
    const std::vector<std::string> args{"-a", "-s", "--color=never",
                                        name() == "heaptree" ? "--pop=2" : "--delete=30"};
    Child::Options piped;
    piped.args = args;
    const RunResult whole = runChild(path(), numbers, piped);
    std::vector<std::string> expected;
    std::istringstream lines(whole.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Insert ", 0) == 0 || line.rfind("Pop: ", 0) == 0 ||
            line.rfind("Delete ", 0) == 0) {
            expected.push_back(line);
        }
    }
    ASSERT_GT(expected.size(), 10u);
    constexpr std::size_t columns = 40;
    Child::Options options;
    options.args = args;
    options.input = Child::TerminalInput{true, columns};
    Child child(path(), options);
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type(numbers + "\n\x04");
    EXPECT_EQ(child.finish(10s), 0);
    std::vector<std::string> shown;
    std::vector<std::string> screen;
    const std::string& out = child.out();
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = std::min(out.find("\r\n", start), out.size());
        screen.push_back(out.substr(start, end - start));
        start = end + 2;
    }
    // The drawings' lines are "ROOT: ..." or indented by eight or more: a
    // line indented by two alone goes on the step line before it.
    for (std::size_t at = 1; at < screen.size(); ++at) {  // past the echo
        const std::string& line = screen[at];
        const bool step = line.rfind("Insert ", 0) == 0 || line.rfind("Pop: ", 0) == 0 ||
                          line.rfind("Delete ", 0) == 0;
        const bool continued = line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ';
        if (step) {
            shown.push_back(line);
        } else if (continued) {
            ASSERT_FALSE(shown.empty()) << line;
            shown.back() += " " + line.substr(2);
        }
        if (step || continued) {
            EXPECT_LE(line.size(), columns) << line;
        }
    }
    EXPECT_EQ(shown, expected);
}

// --width stands for the terminal's own width: at a terminal of 100
// columns, the step lines wrap at 30 and a drawing 11 columns wide is told
// of at 8, as without it they are not.
TEST_P(BothPrograms, AGivenWidthStandsForTheTerminals) {
    struct Row {
        std::vector<std::string> args;
        std::size_t longest;  // of the lines shown, at most
        bool told;            // that the drawing is wider
    };
    const Row rows[] = {
        {{"-a", "-s", "--color=never", "--width=30"}, 30, false},
        {{"-a", "-s", "--color=never"}, 100, false},
        {{"-a", "-t", "-X8"}, 11, true},
        {{"-a", "-t"}, 11, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.back());
        Child::Options options;
        options.args = row.args;
        options.input = Child::TerminalInput{true, 100};
        Child child(path(), options);
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        child.type("50 30 70 20\n\x04");
        EXPECT_EQ(child.finish(10s), 0);
        const std::string& out = child.out();
        std::size_t longest = 0;
        bool wrapped = false;
        for (std::size_t start = out.find("\r\n") + 2; start < out.size();) {  // past the echo
            const std::size_t end = std::min(out.find("\r\n", start), out.size());
            const std::string line = out.substr(start, end - start);
            // With steps, their lines and what goes on from them, indented
            // by two; else the drawing.
            const bool steps = row.args[1] == "-s";
            const bool continued = line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ';
            if (steps ? line.rfind("Insert ", 0) == 0 || continued
                      : line.find(": ") == std::string::npos) {
                longest = std::max(longest, line.size());
                wrapped = wrapped || (steps && continued);
            }
            start = end + 2;
        }
        EXPECT_LE(longest, row.longest) << out;
        // Wrapped at the width given, or at the terminal's, past 30.
        EXPECT_TRUE(row.args[1] != "-s" || (wrapped && (row.longest == 30) == (longest <= 30)))
            << out;
        EXPECT_EQ(out.find("columns wide, and the terminal 8") != std::string::npos, row.told)
            << out;
    }
}

// Box drawing at a terminal as narrow as the drawing: its width is counted
// in columns, not in the bytes of its marks, so nothing is told and no
// line is wider than the terminal.
TEST_P(BothPrograms, UnicodeLinesFitATerminalOfTheirWidth) {
    for (const unsigned short columns : {11, 10}) {
        Child::Options options;
        options.args = {"-a", "-t", "--style=unicode"};
        options.input = Child::TerminalInput{true, columns};
        Child child(path(), options);
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        child.type("50 30 70 20\n\x04");
        EXPECT_EQ(child.finish(10s), 0);
        const std::string& out = child.out();
        EXPECT_EQ(out.find("this drawing is 11 columns wide") != std::string::npos, columns < 11)
            << out;
        EXPECT_NE(out.find("\u250c\u2500\u2500\u2534"), std::string::npos) << out;
        for (std::size_t start = 0; start < out.size() && columns == 11;) {
            const std::size_t end = std::min(out.find("\r\n", start), out.size());
            const std::string line = out.substr(start, end - start);
            // UTF-8's columns: every byte but those that go on a character.
            EXPECT_LE(std::count_if(
                          line.begin(), line.end(),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }),
                      11)
                << line;
            start = end + 2;
        }
    }
}

// A picture's step lines are comments of its language, one line each even
// at a narrow terminal: a broken one would leave its rest outside them.
TEST_P(BothPrograms, APicturesStepCommentsAreNotBrokenAtATerminal) {
    const std::string numbers = "50 30 70 20 40";
    Child::Options piped;
    piped.args = {"-a", "-s", "--dot"};
    const RunResult whole = runChild(path(), numbers, piped);
    std::vector<std::string> expected;
    for (const std::string& line : linesOf(whole.out)) {
        if (line.rfind("//", 0) == 0) {
            expected.push_back(line.substr(0, line.size() - 1));
        }
    }
    ASSERT_EQ(expected.size(), 5u) << whole.out;
    Child::Options options;
    options.args = piped.args;
    options.input = Child::TerminalInput{true, 30};
    Child child(path(), options);
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type(numbers + "\n\x04");
    EXPECT_EQ(child.finish(10s), 0);
    std::vector<std::string> shown;
    const std::string& out = child.out();
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = std::min(out.find("\r\n", start), out.size());
        const std::string line = out.substr(start, end - start);
        if (line.rfind("//", 0) == 0) {
            shown.push_back(line);
        }
        start = end + 2;
    }
    EXPECT_EQ(shown, expected);
}

// Whether two settings of a terminal are the same in what a program changes.
bool sameSettings(const termios& one, const termios& other) {
    return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
           one.c_cflag == other.c_cflag && one.c_lflag == other.c_lflag &&
           std::equal(std::begin(one.c_cc), std::end(one.c_cc), std::begin(other.c_cc));
}

// --pause reads single keys, unechoed, while it waits, and says once how to
// go on; the terminal's settings are given back whichever way the run ends:
// through, at q (which ends it as a normal end does, with the facts asked
// for, and leaves the step it was asked before undone and unshown), at
// Ctrl-D (no more waiting), at Ctrl-C, and on going on after Ctrl-Z.
TEST_P(BothPrograms, APauseGivesTheTerminalBackOnEveryWayOut) {
    // Each key is typed once the program shows what the one before did and
    // waits again, so that none is typed between two waits.
    struct Key {
        const char* key;
        const char* then;  // what the program shows next, or "" at its end
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;  // after the numbers
        int status;
        const char* facts;  // the size that --info told, or "" for none
        std::size_t shown;  // steps
    };
    const Case cases[] = {
        {"through", {{"\n", "Insert 5"}, {"\n", "Insert 3"}, {"\x04", ""}}, 0, "size: 2", 2},
        {"q", {{"\n", "Insert 5"}, {"q", ""}}, 0, "size: 1", 1},
        {"q first", {{"q", ""}}, 0, "size: 0", 0},
        {"Ctrl-D", {{"\x04", "Insert 3"}, {"\x04", ""}}, 0, "size: 2", 2},
        {"Ctrl-C", {{"\n", "Insert 5"}, {"\x03", ""}}, 128 + SIGINT, "", 1},
        {"Ctrl-Z",
         {{"\n", "Insert 5"}, {"\x1a", ""}, {"\n", "Insert 3"}, {"\x04", ""}},
         0,
         "size: 2",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Child::Options options;
        options.args = {"-a", "-P", "-i"};
        options.input = Child::TerminalInput{true, 0, true};
        Child child(path(), options);
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        const termios before = child.terminalSettings();
        child.type("5 3\n");
        ASSERT_TRUE(child.waitForOutput("Enter: next step, q: quit\r\n", 10s));
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        const termios waiting = child.terminalSettings();
        EXPECT_EQ(waiting.c_lflag & (ICANON | ECHO), 0u) << "keys, unechoed";
        for (const Key& key : c.keys) {
            if (std::string(key.key) == "\x1a") {
                // Ctrl-Z as the terminal sends it, but at once: a typed one
                // is signalled from a queue of the kernel's, some time after
                // the typing. Here no stop follows, the group being orphaned;
                // going on, as after fg, it waits in the keys' mode again:
                // else q would be echoed and wait for Enter.
                // A SIGCONT sent before the SIGTSTP is taken would take it
                // away.
                child.signal(SIGTSTP);
                ASSERT_TRUE(child.waitUntilAsleep(10s));
                child.signal(SIGCONT);
                ASSERT_TRUE(child.waitUntilAsleep(10s));
                EXPECT_EQ(child.terminalSettings().c_lflag & (ICANON | ECHO), 0u)
                    << "keys again after fg";
                continue;
            }
            child.type(key.key);
            if (*key.then != '\0') {
                ASSERT_TRUE(child.waitForOutput(key.then, 10s));
            }
            ASSERT_TRUE(child.waitUntilAsleep(10s) || *key.then == '\0');
        }
        EXPECT_EQ(child.finish(10s), c.status);
        EXPECT_TRUE(sameSettings(child.terminalSettings(), before)) << "not given back";
        const std::string& out = child.out();
        EXPECT_EQ(out.find("Enter: next step"), out.rfind("Enter: next step")) << "said twice";
        if (*c.facts != '\0') {
            EXPECT_NE(out.find(std::string(c.facts) + "\r\n"), std::string::npos) << out;
        } else {
            EXPECT_EQ(out.find("size: "), std::string::npos) << out;
        }
        // Each step was shown after its key, and none after q.
        std::size_t shown = 0;
        for (std::size_t at = out.find("Insert "); at != std::string::npos;
             at = out.find("Insert ", at + 1)) {
            ++shown;
        }
        EXPECT_EQ(shown, c.shown) << out;
        // An Enter echoes nothing: no blank line that the program did not write.
        EXPECT_EQ(out.find("\r\n\r\n\r\n"), std::string::npos) << out;
    }
}

// After q, no step is shown and no operation begins: the run ends as the
// last step left the tree, with the facts of it. An operation already under
// way when q is pressed between its steps goes on to its end unseen, so that
// the heap stays a heap.
TEST(Pause, AfterQNothingMoreIsShownOrBegun) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<const char*> shown;  // what each Enter shows, then q
        std::vector<const char*> facts;  // lines of --info after q
        const char* never;               // what is never shown
    };
    const Case cases[] = {
        {"between insertions", {}, {"Insert 5", "Insert 3"}, {"size: 2"}, "Insert 1"},
        {"in a sort",
         {"--sort"},
         {"Insert 5", "Insert 3", "Insert 1", "Pop: 1"},
         {"size: 2", "smallest: 3"},
         "Pop: 3"},
        {"before a heapify",
         {"-H"},
         {"Insert 5", "Insert 3", "Insert 1"},
         {"size: 3", "array[1] = 5, children 2 and 3"},
         "Heapify"},
        {"between swaps",
         {"-ss"},
         {"Insert 5", "Insert 3: 3 goes in"},
         {"size: 2", "array[1] = 3, child 2"},
         "so they swap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string command = R"(printf '5 3 1' > "$1" && exec "$0" -a -P -i --color=never)";
        for (const std::string& arg : c.args) {
            command += " " + arg;
        }
        Child::Options options;
        options.args = {"-c", command + " \"$1\"", heaptree, ::testing::TempDir() + "quit-numbers"};
        options.input = Child::TerminalInput{true, 0, true};
        Child child("/bin/sh", options);
        ASSERT_TRUE(child.waitForOutput("Enter: next step, q: quit\r\n", 10s));
        for (const char* then : c.shown) {
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            child.type("\n");
            ASSERT_TRUE(child.waitForOutput(then, 10s)) << child.out();
        }
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        child.type("q");
        EXPECT_EQ(child.finish(10s), 0);
        // The facts follow the last step shown, and no drawing follows them.
        const std::size_t facts = child.out().find("size: ");
        ASSERT_NE(facts, std::string::npos) << child.out();
        const std::string after = child.out().substr(facts);
        EXPECT_EQ(after.find("The tree is rotated"), std::string::npos) << after;
        for (const char* fact : c.facts) {
            EXPECT_NE(after.find(std::string(fact) + "\r\n"), std::string::npos) << after;
        }
        EXPECT_EQ(child.out().find(c.never), std::string::npos) << child.out();
    }
}

// While --pause waits, a signal that ends a program gives the terminal back
// and then ends it, as it would have; one that was ignored when the program
// began (nohup, a script's trap '' HUP) stays ignored, and the run goes on.
TEST_P(BothPrograms, APauseLeavesIgnoredSignalsIgnored) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (ignored ? ", ignored" : ""));
            const std::string trap = ignored ? "trap '' " + std::to_string(signal) + " && " : "";
            Child::Options options;
            options.args = {"-c", trap + R"(printf '5 3' > "$1" && exec "$0" -a -P -i "$1")",
                            path(), ::testing::TempDir() + "signalled-" + name()};
            options.input = Child::TerminalInput{true, 0, true};
            Child child("/bin/sh", options);
            ASSERT_TRUE(child.waitForOutput("Enter: next step, q: quit\r\n", 10s));
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            const termios waiting = child.terminalSettings();
            ASSERT_EQ(waiting.c_lflag & (ICANON | ECHO), 0u);
            child.signal(signal);
            if (ignored) {
                // Still waiting, in the keys' mode.
                ASSERT_TRUE(child.waitUntilAsleep(10s));
                EXPECT_EQ(child.terminalSettings().c_lflag & (ICANON | ECHO), 0u);
                child.type("\n");
                ASSERT_TRUE(child.waitForOutput("Insert 5", 10s));
                ASSERT_TRUE(child.waitUntilAsleep(10s));
                child.type("q");
                EXPECT_EQ(child.finish(10s), 0);
                EXPECT_NE(child.out().find("size: 1\r\n"), std::string::npos) << child.out();
            } else {
                EXPECT_EQ(child.finish(10s), 128 + signal);
                EXPECT_EQ(child.out().find("Insert"), std::string::npos) << child.out();
            }
            EXPECT_NE(child.terminalSettings().c_lflag & ICANON, 0u) << "not given back";
            EXPECT_NE(child.terminalSettings().c_lflag & ECHO, 0u) << "not given back";
        }
    }
}

// Enter is a carriage return where the terminal does not make it a line
// feed (stty -icrnl), as it is to a program that reads keys.
TEST_P(BothPrograms, APauseTakesACarriageReturnAsEnter) {
    Child::Options options;
    options.args = {"-c", R"(stty -icrnl && printf '5 3' > "$1" && exec "$0" -a -P "$1")", path(),
                    ::testing::TempDir() + "numbers-" + name()};
    options.input = Child::TerminalInput{true, 0, true};
    Child child("/bin/sh", options);
    ASSERT_TRUE(child.waitForOutput("Enter: next step, q: quit\r\n", 10s));
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("\r");
    EXPECT_TRUE(child.waitForOutput("Insert 5", 10s)) << child.out();
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("\x04");
    EXPECT_EQ(child.finish(10s), 0);
    EXPECT_NE(child.out().find("Insert 3"), std::string::npos) << child.out();
}

#if !defined(TREE_ADDRESS_SANITIZER)  // the shim, which a sanitizer's runtime comes before
// A wait for Enter that a signal interrupts waits again: the second read,
// after the number's, is the wait before its step.
TEST_P(BothPrograms, APauseThatIsInterruptedWaitsAgain) {
    Child::Options options;
    options.args = {"-a", "-P"};
    options.input = Child::TerminalInput{false, 0, true};
    options.environment = {"LD_PRELOAD=" FAULT_SHIM_PATH, "TREES_FAULT=read:2:eintr",
                           "ASAN_OPTIONS=verify_asan_link_order=0"};
    Child child(path(), options);
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.type("5\n");
    EXPECT_FALSE(child.waitForOutput("Insert 5", 1s)) << "did not wait";
    child.type("\n");
    ASSERT_TRUE(child.waitForOutput("ROOT: 5\n", 10s));
    child.type("\x04");
    EXPECT_EQ(child.finish(10s), 0) << child.out();
}
#endif

TEST_P(BothPrograms, KeepsWhatWasReadBeforeAReadError) {
    // A terminal that hangs up fails the next read with EIO.
    Child::Options options;
    options.input = Child::TerminalInput{};
    Child child(path(), options);
    ASSERT_TRUE(child.waitForOutput(prompt(), 10s));
    const std::uint64_t before = child.bytesRead();
    const std::string typed = "3\n1 2\n";
    child.type(typed);
    // Once it has read all that was typed and sleeps, it waits for more:
    // only then may the hang-up come, which would drop unread input.
    ASSERT_TRUE(child.waitUntilRead(before, typed.size(), 10s));
    ASSERT_TRUE(child.waitUntilAsleep(10s));
    child.hangUp();
    EXPECT_EQ(child.finish(10s), 1);
    EXPECT_EQ(child.out(), prompt() + askFor("3") + render({1, 2}));
    EXPECT_EQ(child.err(), name() + ": read error: Input/output error\n");
}

TEST_P(BothPrograms, ReportsAFullDevice) {
    // A bad count after the first prompt failed: the dialogue ends at the
    // failure, so the count is never read.
    for (const char* input : {"3\n1 2 3\n", "x\n"}) {
        Child::Options options;
        options.stdoutPath = "/dev/full";
        const RunResult result = runChild(path(), input, options);
        EXPECT_EQ(result.err, name() + ": write error: No space left on device\n") << input;
        EXPECT_EQ(result.status, 1);
    }
}

// Standard input or output left non-blocking, as another program may leave
// a shared pipe: a read or a write that would block waits instead.
TEST_P(BothPrograms, WaitsOnANonBlockingInputFromASlowWriter) {
    std::vector<std::int32_t> values;
    std::string input = "300\n";
    for (int i = 0; i < 300; ++i) {
        values.push_back((i * 7919) % 1000 - 500);
        input += std::to_string(values.back()) + " ";
    }
    Child::Options options;
    options.input = Child::PipeInput{std::nullopt, true, true};
    const RunResult result = runChild(path(), input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out == prompt() + askFor("300") + render(values));
}

TEST_P(BothPrograms, WaitsOnANonBlockingOutputToASlowReader) {
    // Lines deeper than one piece of the output, so that a write that the
    // pipe takes only in part ends in the middle of a piece.
    std::vector<std::int32_t> values;
    std::string input;
    for (int i = 0; i < 1'200; ++i) {
        values.push_back(name() == "heaptree" ? 1'200 - i : i);
        input += std::to_string(values.back()) + "\n";
    }
    Child::Options options;
    options.args = {"--all", "--top-down"};
    options.slowNonBlockingOutput = true;
    for (const Format layout : {Format::sideways, Format::topDown}) {
        options.args = {"--all"};
        if (layout == Format::topDown) {
            options.args.emplace_back("--top-down");
        }
        const RunResult result = runChild(path(), input, options);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        const std::string expected = GetParam().render(values, layout);
        EXPECT_TRUE(result.out == expected) << result.out.size() << " bytes of " << expected.size();
    }
}

// The end of a file that was read ends the number at its end, as white
// space would: it is kept whatever follows, another file or one that cannot
// be read, in every form of the input (with --all, the dialogue, the count
// itself, and standard input among the files). The file that could not be
// read is told by its name, and standard input as standard input always is.
TEST(Files, TheEndOfAFileEndsItsLastNumber) {
    Folder folder;
    ASSERT_FALSE(folder.path().empty());
    struct Case {
        const char* name;
        const std::string* program;
        std::vector<std::pair<std::string, std::string>> files;  // name, text
        std::vector<std::string> args;  // a name of `files` stands for its path
        std::string input;              // standard input; "<dir" for a folder, "<&-" closed
        std::string out;
        std::string err;  // after "program: "
        int status;
    };
    const std::string& hp = heapPrompt;
    const std::string& bp = bstPrompt;
    const Case cases[] = {
        {"all",
         &heaptree,
         {{"a", "7 12"}},
         {"-a", "a", "missing", "-o", "level"},
         "",
         header + "ROOT: 7\n        LEFT: 12\nlevel-order: 7 12\n",
         "missing: No such file or directory",
         1},
        {"dialogue",
         &heaptree,
         {{"a", "3 5 6"}},
         {"a", "missing"},
         "",
         hp + askFor("3") + header + "ROOT: 5\n        LEFT: 6\n",
         "missing: No such file or directory",
         1},
        {"count",
         &searchtree,
         {{"a", "3"}},
         {"a", "."},
         "",
         bp + askFor("3") + header,
         ".: Is a directory",
         1},
        {"standard input",
         &heaptree,
         {},
         {"-a", "-", "nope"},
         "500 -71",
         header + "ROOT: -71\n        LEFT: 500\n",
         "nope: No such file or directory",
         1},
        {"standard input closed",
         &heaptree,
         {{"a", "7 12"}},
         {"-a", "a", "-"},
         "<&-",
         header + "ROOT: 7\n        LEFT: 12\n",
         "read error: Bad file descriptor",
         1},
        {"standard input a folder",
         &searchtree,
         {{"a", "7 12"}},
         {"-a", "a", "-"},
         "<dir",
         header + "        RIGHT: 12\nROOT: 7\n",
         "read error: Is a directory",
         1},
        {"numbers apart",
         &heaptree,
         {{"a", "2"}, {"b", "1"}, {"c", "-3"}},
         {"-a", "-n", "-o", "level", "a", "b", "c"},
         "",
         "level-order: -3 2 1\n",
         "",
         0},
        {"the count apart",
         &searchtree,
         {{"a", "1"}, {"b", "2 4 9"}},
         {"a", "b"},
         "",
         bp + askFor("1") + header + "ROOT: 2\n",
         "",
         0},
        {"a sign alone",
         &heaptree,
         {{"a", "4 -"}, {"b", "5"}},
         {"-a", "a", "b"},
         "",
         header + "ROOT: 4\n",
         "invalid number '-' (the 2nd number)",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (const auto& [name, text] : c.files) {
            names.push_back(name);
            folder.file(name, text);
        }
        std::string command = "exec \"$0\"";
        for (const std::string& arg : c.args) {
            const bool file = std::find(names.begin(), names.end(), arg) != names.end();
            command += " '" + (file ? folder.path() + "/" + arg : arg) + "'";
        }
        std::string input = c.input;
        if (input == "<&-") {
            command += " <&-";
            input.clear();
        } else if (input == "<dir") {
            command += " < '" + folder.path() + "'";
            input.clear();
        }
        Child::Options options;
        options.args = {"-c", command, *c.program};
        const RunResult result = runChild("/bin/sh", input, options);
        EXPECT_EQ(result.out, c.out);
        const std::string name = c.program == &heaptree ? "heaptree" : "searchtree";
        EXPECT_EQ(result.err, c.err.empty() ? "" : name + ": " + c.err + "\n");
        EXPECT_EQ(result.status, c.status);
    }
}

// Each file is closed once it is read: many more files than a process may
// hold open at once are read all the same.
TEST(Files, EachIsClosedOnceRead) {
    Folder folder;
    ASSERT_FALSE(folder.path().empty());
    std::string command = "ulimit -n 16 && exec \"$0\" -a -n -o in";
    std::string expected = "in-order:";
    for (int i = 1; i <= 40; ++i) {
        command += " '" + folder.file("n" + std::to_string(i), std::to_string(i) + "\n") + "'";
        expected += " " + std::to_string(i);
    }
    Child::Options options;
    options.args = {"-c", command, searchtree};
    const RunResult result = runChild("/bin/sh", "", options);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected + "\n");
    EXPECT_EQ(result.status, 0);
}

// A write that fails in the middle of a long line, with more than a
// thousand long runs of the line still to come: nothing more is queued.
TEST(LongLines, AWriteThatFailsInTheMiddleEndsTheDrawing) {
    // A complete search tree of twelve levels, seven digits a value, whose
    // 2,048 leaves each have a chain of 140 to their right: on the leaves'
    // line, more than a thousand columns lie between each leaf and the next,
    // and more leaves than a line has pieces for fit the buffer.
    constexpr int levels = 12;
    constexpr int chain = 140;
    constexpr int nodes = (1 << levels) - 1;
    auto valueAt = [](int inOrder) { return 1'000'000 + inOrder * 200; };
    std::vector<std::int32_t> values;
    for (int level = 0; level < levels; ++level) {
        // In-order positions of a level of the complete tree.
        const int step = 1 << (levels - level);
        for (int at = step / 2 - 1; at < nodes; at += step) {
            values.push_back(valueAt(at));
        }
    }
    for (int leaf = 0; leaf < nodes; leaf += 2) {
        for (int i = 1; i <= chain; ++i) {
            values.push_back(valueAt(leaf) + i);
        }
    }
    std::string input;
    for (const std::int32_t value : values) {
        input += std::to_string(value) + "\n";
    }
    // What comes before the leaves' line, and a little of it.
    StringOutput drawn(std::size_t{80} << 20);
    printAfter<Bst>(drawn, values, Format::topDown);
    std::size_t leaves = 0;
    for (int line = 0; line < 2 * (levels - 1); ++line) {
        leaves = drawn.text().find('\n', leaves) + 1;
    }
    const std::size_t limit = leaves + 100;
    ASSERT_GT(drawn.text().size(), limit);

    const TempFile file;
    ASSERT_FALSE(file.path().empty());
    Child::Options options;
    options.args = {"--all", "--top-down"};
    options.stdoutPath = file.path();
    options.fileSizeLimit = limit;
    const RunResult result = runChild(searchtree, input, options);
    const std::string written = file.text();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "searchtree: write error: File too large\n");
    EXPECT_TRUE(written == drawn.text().substr(0, limit));
}

// Under an address space so small that not even the first block of nodes
// fits, nothing may need memory to say so: no exception, no abort. Below
// some size, the program cannot even be loaded.
#if !defined(TREE_ADDRESS_SANITIZER)
TEST_P(BothPrograms, SaysMemoryRanOutUnderAnyLimit) {
    int loaded = 0;
    int exhausted = 0;
    for (rlim_t kib = 4'000; kib <= 9'000; kib += 10) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        Child::Options options;
        options.args = {"--all"};
        options.addressSpaceLimit = kib * 1024;
        const RunResult result = runChild(path(), "3 1 2\n", options);
        if (result.status == 127) {
            continue;  // the dynamic loader could not map the program
        }
        ++loaded;
        if (result.status == 0) {
            EXPECT_EQ(result.out, render({3, 1, 2}));
            EXPECT_EQ(result.err, "");
        } else {
            ++exhausted;
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, render({}));
            EXPECT_EQ(result.err, name() + ": memory exhausted\n");
        }
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(exhausted, 0);
}
#endif

// A file-size limit hit in the middle of a line: what fits is written, and
// the failure is reported even when it strikes in the last line.
TEST_P(BothPrograms, StopsWritingAtTheFileSizeLimit) {
    const std::vector<std::int32_t> values{40, 20, 60, 10, 30, 50, 70};
    std::string input = "7\n";
    for (const std::int32_t value : values) {
        input += std::to_string(value) + " ";
    }
    const std::string whole = prompt() + askFor("7") + render(values);
    const std::size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    for (const std::size_t limit : {whole.size() / 2, lastLine + 3}) {
        SCOPED_TRACE("limit " + std::to_string(limit) + " of " + std::to_string(whole.size()));
        const TempFile file;
        ASSERT_FALSE(file.path().empty());
        Child::Options options;
        options.stdoutPath = file.path();
        options.fileSizeLimit = limit;
        const RunResult result = runChild(path(), input, options);
        const std::string written = file.text();
        EXPECT_EQ(written, whole.substr(0, limit));
        EXPECT_EQ(result.err, name() + ": write error: File too large\n");
        EXPECT_EQ(result.status, 1);
    }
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

#if !defined(TREE_ADDRESS_SANITIZER)
TEST_P(BothPrograms, PrintsWhatWasInsertedWhenMemoryRunsOut) {
    // A million nodes need 32 MiB; the limit leaves far less.
    constexpr int count = 1'000'000;
    std::string input = std::to_string(count) + "\n";
    std::vector<std::int32_t> values;
    // Scattered values, so that the search tree stays shallow.
    std::uint32_t value = 1;
    for (int i = 0; i < count; ++i) {
        value = value * 1664525u + 1013904223u;
        values.push_back(static_cast<std::int32_t>(value >> 8));
        input += std::to_string(values.back()) + " ";
    }
    Child::Options options;
    options.addressSpaceLimit = 32 << 20;
    const RunResult result = runChild(path(), input, options);
    EXPECT_EQ(result.err, name() + ": memory exhausted\n");
    EXPECT_EQ(result.status, 1);
    // The tree of the values inserted before memory ran out, one line each.
    const std::string start = prompt() + askFor(std::to_string(count));
    ASSERT_EQ(result.out.rfind(start, 0), 0u);
    const std::string tree = result.out.substr(start.size());
    const auto inserted = static_cast<std::size_t>(std::count(tree.begin(), tree.end(), '\n')) - 1;
    // 32-byte nodes in blocks that hold only their own address space: what
    // the program's start leaves of the limit, some 24 MiB, holds over
    // 700,000 nodes, and half that were each block to keep the twice that it
    // maps to find its boundary.
    EXPECT_GT(inserted, 600'000u);
    EXPECT_LT(inserted, values.size());
    values.resize(inserted);
    EXPECT_TRUE(tree == render(values)) << "not the tree of the first " << inserted << " values";
}
#endif

// The top-down drawing needs no memory either: it falls back to the columns
// when the layout's cannot be had. Its output is too large to
// keep, so it is compared by its fingerprint, and the values inserted are
// counted as they stream: one run of digits each, on every other line.
#if !defined(TREE_ADDRESS_SANITIZER)
TEST_P(BothPrograms, DrawsWhatWasInsertedTopDownWhenMemoryRunsOut) {
    constexpr int count = 1'000'000;
    std::string input;
    std::vector<std::int32_t> values;
    std::uint32_t value = 7;
    for (int i = 0; i < count; ++i) {
        value = value * 1664525u + 1013904223u;
        values.push_back(static_cast<std::int32_t>(value >> 8) - (1 << 23));
        input += std::to_string(values.back()) + "\n";
    }
    Fingerprint seen;
    std::size_t drawn = 0;
    std::size_t line = 0;
    bool inValue = false;
    Child::Options options;
    options.args = {"--all", "--top-down"};
    options.addressSpaceLimit = 16 << 20;
    options.outputSink = [&](std::string_view bytes) {
        seen.add(bytes);
        for (const char c : bytes) {
            const bool valueByte = line % 2 == 0 && c != ' ' && c != '_' && c != '\n';
            drawn += valueByte && !inValue ? 1 : 0;
            inValue = valueByte;
            line += c == '\n' ? 1 : 0;
        }
    };
    const RunResult result = runChild(path(), input, options);
    EXPECT_EQ(result.err, name() + ": memory exhausted\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_GT(drawn, 20'000u);
    EXPECT_LT(drawn, values.size());
    values.resize(drawn);
    // Tidy when the layout's memory could still be had, else in columns.
    EXPECT_TRUE(seen.value() == GetParam().drawing(values, true) ||
                seen.value() == GetParam().drawing(values, false))
        << "not the drawing of the first " << drawn << " values";
}
#endif

INSTANTIATE_TEST_SUITE_P(, BothPrograms, testing::ValuesIn(bothPrograms()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

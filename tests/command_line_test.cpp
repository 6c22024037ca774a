// The option table against what the user reads: --help, both manual pages
// and the README list each option of a program, and only its own.
#include <gtest/gtest.h>

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bst_operations.h"
#include "child.h"
#include "command_line.h"
#include "heap_operations.h"
#include "programs.h"
#include "quiz.h"

using namespace trees;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// How a page of roff source writes a text: every '-' as "\-".
std::string roff(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return escaped;
}

struct Documented {
    const char* program;
    const Program* table;
    const std::string* path;
    std::string page;
};

TEST(OptionTable, EveryOptionIsInTheHelpThePagesAndTheReadme) {
    const std::string readme = readFile(SOURCE_DIR "/README.md");
    const Documented programs[] = {
        {"heaptree", &heapProgram, &heaptree, readFile(BUILD_DIR "/heap/heaptree.1")},
        {"searchtree", &searchProgram, &searchtree, readFile(BUILD_DIR "/bst/searchtree.1")},
    };
    const std::vector<OptionEntry> table = everyOption();
    for (const Documented& program : programs) {
        EXPECT_EQ(program.table->name, program.program);
        Child::Options options;
        options.args = {"--help"};
        const RunResult help = runChild(*program.path, "", options);
        ASSERT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(
                      std::string("Usage: ") + program.program + " [OPTION]... [FILE]...\n", 0),
                  0u);
        EXPECT_NE(help.out.find("\nExit status: 0"), std::string::npos);
        ASSERT_FALSE(program.page.empty()) << "no configured page for " << program.program;
        for (const OptionEntry& option : table) {
            const std::string name = option.name;
            SCOPED_TRACE(std::string(program.program) + " --" + name);
            const bool takes = takesOption(*program.table, option);
            std::string spelled = "  -" + std::string(1, option.letter) + ", --" + name;
            if (option.argument == optional_argument) {
                spelled += std::string("[=") + option.argumentName + "]";
            } else if (option.argument == required_argument) {
                spelled += std::string("=") + option.argumentName;
            }
            EXPECT_EQ(help.out.find("\n" + spelled + " ") != std::string::npos ||
                          help.out.find("\n" + spelled + "\n") != std::string::npos,
                      takes)
                << help.out;
            EXPECT_EQ(program.page.find(roff("--" + name)) != std::string::npos, takes);
            EXPECT_EQ(program.page.find(roff("-" + std::string(1, option.letter)) + " ") !=
                          std::string::npos,
                      takes);
            EXPECT_NE(readme.find("| `-" + std::string(1, option.letter) + "`, `--" + name),
                      std::string::npos);
        }
    }
}

}  // namespace

namespace {

// The help of every option starts two columns past the widest option that
// is no wider than 20 columns, on its first line and on every line after
// it; a wider option has its help on the next line.
TEST(OptionTable, EveryHelpLineStartsInOneColumn) {
    for (const Program* program : {&heapProgram, &searchProgram}) {
        SCOPED_TRACE(std::string(program->name));
        std::size_t widest = 0;
        for (const OptionEntry& entry : *program) {
            std::string spelled = std::string("  -") + entry.letter + ", --" + entry.name;
            if (entry.argument == optional_argument) {
                spelled += std::string("[=") + entry.argumentName + "]";
            } else if (entry.argument == required_argument) {
                spelled += std::string("=") + entry.argumentName;
            }
            if (spelled.size() <= 20) {
                widest = std::max(widest, spelled.size());
            }
        }
        const std::size_t column = widest + 2;
        Child::Options options;
        options.args = {"--help"};
        const RunResult help =
            runChild(program == &heapProgram ? heaptree : searchtree, "", options);
        std::istringstream lines(help.out);
        int optionsSeen = 0;
        bool inOptions = false;
        for (std::string line; std::getline(lines, line);) {
            const bool endOfOptions = line.rfind("      -- ", 0) == 0;
            if (line.rfind("  -", 0) == 0 || endOfOptions) {
                inOptions = true;
                ++optionsSeen;
                const std::size_t gap = line.find("  ", endOfOptions ? 8 : 3);
                if (gap == std::string::npos) {
                    EXPECT_GT(line.size() + 2, column) << "alone, but fits beside";
                    continue;  // its help on the next line
                }
                EXPECT_EQ(line.find_first_not_of(' ', gap), column) << line;
            } else if (inOptions && !line.empty()) {
                EXPECT_EQ(line.find_first_not_of(' '), column) << line;
            } else {
                inOptions = false;
            }
        }
        EXPECT_EQ(optionsSeen,
                  static_cast<int>(program->end() - program->begin()) + 1);  // and "--"
    }
}

// Whole runs of the command line's corners.
TEST(CommandLine, CornersOfTheParse) {
    struct Case {
        const char* shell;  // run by bash, with $0 the program
        const char* input;
        const char* out;
        const char* err;
        int status;
    };
    const Case cases[] = {
        // Two long options begin so: ambiguous, not unknown.
        {"\"$0\" -a --s=x", "", "",
         "heaptree: option '--s' is ambiguous\nTry 'heaptree --help' for more information.\n", 2},
        // A word that names no option, and abbreviations told by their names.
        {"\"$0\" --=x", "", "",
         "heaptree: unrecognized option '--=x'\nTry 'heaptree --help' for more information.\n", 2},
        {"\"$0\" --=", "", "",
         "heaptree: unrecognized option '--='\nTry 'heaptree --help' for more information.\n", 2},
        {"\"$0\" --al=3", "", "",
         "heaptree: option '--all' doesn't allow an argument\nTry 'heaptree --help' for more "
         "information.\n",
         2},
        {"\"$0\" --or", "", "",
         "heaptree: option '--order' requires an argument\nTry 'heaptree --help' for more "
         "information.\n",
         2},
        // -c takes no value when grouped: -acs is -a -c -s.
        {"\"$0\" -acs", "2",
         "Insert 2: 2 goes in as the root.\nThe tree is rotated side-ways to the left:\n"
         "ROOT: \x1b[1;32m2\x1b[0m\n",
         "", 0},
        // After "--", a word that spells an optional option and the word
        // after it are files, with no hint of a value.
        {"d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && cd \"$d\" && echo 5 > --pop && "
         "\"$0\" -a -- --pop 3",
         "", "The tree is rotated side-ways to the left:\nROOT: 5\n",
         "heaptree: 3: No such file or directory\n", 1},
        // The name a program is started under is no option, whatever it is.
        {"exec -a --all \"$0\" -a", "2 1",
         "The tree is rotated side-ways to the left:\nROOT: 1\n        LEFT: 2\n", "", 0},
        {"exec -a --all \"$0\" --bogus", "", "",
         "heaptree: unrecognized option '--bogus'\nTry 'heaptree --help' for more "
         "information.\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shell);
        Child::Options options;
        options.args = {"-c", c.shell, heaptree};
        const RunResult result = runChild("/bin/bash", c.input, options);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
    }
}

}  // namespace

namespace {

// The configured pages: every shared part spliced in whole, with no blank
// line outside an example (which man shows as extra space) and every
// option's own entry, headed as OPTIONS heads them, once, and its letter in
// the SYNOPSIS; and what a page says of a status is the status.
TEST(ManualPages, EveryPartSplicedAndEveryEntryThere) {
    for (const Program* program : {&heapProgram, &searchProgram}) {
        const std::string name(program->name);
        SCOPED_TRACE(name);
        const std::string page = readFile(
            BUILD_DIR + std::string(program == &heapProgram ? "/heap/" : "/bst/") + name + ".1");
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder left";
        std::istringstream lines(page);
        bool example = false;
        for (std::string line; std::getline(lines, line);) {
            example = line == ".EX" || (example && line != ".EE");
            EXPECT_TRUE(example || !line.empty()) << "a blank line outside an example";
        }
        const std::size_t synopsisAt = page.find("\n.SH SYNOPSIS\n");
        ASSERT_NE(synopsisAt, std::string::npos);
        const std::string synopsis =
            page.substr(synopsisAt, page.find("\n.SH ", synopsisAt + 1) + 1 - synopsisAt);
        for (const OptionEntry& entry : *program) {
            const std::string heading = ".BR " + roff(std::string("-") + entry.letter) +
                                        " \", \" " + roff(std::string("--") + entry.name);
            const std::size_t at = page.find("\n" + heading);
            EXPECT_NE(at, std::string::npos) << heading;
            EXPECT_EQ(page.find("\n" + heading, at + 1), std::string::npos) << "twice: " << heading;
            const std::string letter = roff(std::string("-") + entry.letter);
            EXPECT_TRUE(synopsis.find(letter + " ") != std::string::npos ||
                        synopsis.find(letter + "\n") != std::string::npos)
                << letter << " not in the synopsis";
        }
        EXPECT_NE(page.find("without a terminal it is an error (exit status 2)"),
                  std::string::npos);
        Child::Options options;
        options.args = {"--pause"};
        options.newSession = true;  // no controlling terminal
        EXPECT_EQ(runChild(program == &heapProgram ? heaptree : searchtree, "", options).status, 2);
    }
}

}  // namespace

namespace {

// The grain of --steps is the last word's: a value says it, and a second
// -s with no value since means each swap, in whatever order.
TEST(CommandLine, TheLastWordSaysTheGrainOfTheSteps) {
    struct Case {
        std::vector<std::string> args;
        bool eachSwap;
    };
    const Case cases[] = {
        {{"-s"}, false},
        {{"-ss"}, true},
        {{"-s", "-s"}, true},
        {{"-ss", "--steps=insertion"}, false},
        {{"--steps=insertion", "-ss"}, true},
        {{"--steps=insertion", "--steps"}, false},
        {{"--steps", "--steps=insertion"}, false},
        {{"--steps=swap", "-s"}, true},
        {{"-s", "--steps=swap"}, true},
        {{"--steps=swap", "--steps=insertion"}, false},
        // A value begins the count of bare ones again.
        {{"-s", "--steps=insertion", "-s"}, false},
        {{"-s", "--steps=insertion", "-s", "-s"}, true},
    };
    for (const Case& c : cases) {
        std::string spelled;
        for (const std::string& arg : c.args) {
            spelled += " " + arg;
        }
        SCOPED_TRACE(spelled);
        Child::Options options;
        options.args = c.args;
        options.args.emplace_back("-a");
        const RunResult result = runChild(heaptree, "3 2 1", options);
        EXPECT_EQ(result.status, 0);
        // With each swap a step, a swap ends its line.
        EXPECT_EQ(result.out.find("so they swap.\n") != std::string::npos, c.eachSwap)
            << result.out;
    }
}

}  // namespace

namespace {

// A search tree has no swaps: a second -s is refused as --steps=swap is.
TEST(CommandLine, ASearchTreeRefusesEachSwapInEitherSpelling) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-a", "-ss"}, {"-a", "--steps=swap"}, {"-a", "-s", "--steps"}}) {
        Child::Options options;
        options.args = args;
        const RunResult result = runChild(searchtree, "1", options);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "searchtree: invalid value 'swap' for --steps: insertion\n"
                  "Try 'searchtree --help' for more information.\n");
    }
}

}  // namespace

namespace {

// A command line parsed in this process, with each program's own options.
struct Parsed {
    ParsedCommandLine line;
    HeapOptions heap;
    SearchOptions search;
    std::string err;
};

Parsed parse(const Program& program, std::vector<std::string> words) {
    Parsed parsed;
    std::string name(program.name);
    std::vector<char*> argv{name.data()};
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    OwnOptions& own = &program == &heapProgram ? static_cast<OwnOptions&>(parsed.heap)
                                               : static_cast<OwnOptions&>(parsed.search);
    TextOutput out;
    TextOutput err;
    parsed.line =
        parseCommandLine(static_cast<int>(argv.size() - 1), argv.data(), program, own, out, err);
    err.flush();
    parsed.err = err.text();
    return parsed;
}

// Each word that an option takes stands for its own value, which the parse
// stores where the option's effect is read; with no word, the first one's.
TEST(OptionWords, EachWordGivesItsValue) {
    ::setenv("TERM", "dumb", 1);  // auto colours nothing
    using Check = bool (*)(const Parsed&);
    struct Case {
        const Program* program;
        std::vector<std::string> words;
        Check holds;
    };
    auto firstOrder = [](const Parsed& parsed) { return parsed.line.operations.begin()->order; };
    const Case cases[] = {
        {&heapProgram,
         {"--color=always"},
         [](const Parsed& p) { return p.line.options.colour && p.line.options.marks; }},
        {&heapProgram,
         {"--color"},
         [](const Parsed& p) { return p.line.options.colour && p.line.options.marks; }},
        {&heapProgram,
         {"--color=never"},
         [](const Parsed& p) { return !p.line.options.colour && !p.line.options.marks; }},
        {&heapProgram,
         {"--color=auto"},
         [](const Parsed& p) { return !p.line.options.colour && p.line.options.marks; }},
        {&searchProgram,
         {"--layout=inorder"},
         [](const Parsed& p) { return p.line.options.look.placement == Placement::inOrder; }},
        {&searchProgram,
         {"--layout=inorder", "--layout=tidy"},
         [](const Parsed& p) { return p.line.options.look.placement == Placement::tidy; }},
        {&heapProgram,
         {"--style=unicode"},
         [](const Parsed& p) { return p.line.options.look.lines == LineStyle::unicode; }},
        {&heapProgram,
         {"--style=unicode", "--style=ascii"},
         [](const Parsed& p) { return p.line.options.look.lines == LineStyle::ascii; }},
        {&heapProgram,
         {"--steps=swap"},
         [](const Parsed& p) { return p.line.options.steps && p.line.options.eachSwap; }},
        {&heapProgram,
         {"--steps=swap", "--steps=insertion"},
         [](const Parsed& p) { return p.line.options.steps && !p.line.options.eachSwap; }},
        {&searchProgram,
         {"--steps=insertion"},
         [](const Parsed& p) { return p.line.options.steps && !p.line.options.eachSwap; }},
        {&searchProgram,
         {"--delete-with=predecessor"},
         [](const Parsed& p) { return p.search.deleteWith == Replacement::predecessor; }},
        {&searchProgram,
         {"--delete-with=predecessor", "--delete-with=successor"},
         [](const Parsed& p) { return p.search.deleteWith == Replacement::successor; }},
        {&heapProgram,
         {"--quiz=array", "--answers=/dev/null"},
         [](const Parsed& p) {
             return p.line.options.quiz && p.heap.question == HeapQuestion::array;
         }},
        {&heapProgram,
         {"--quiz=array", "--quiz", "--answers=/dev/null"},
         [](const Parsed& p) { return p.heap.question == HeapQuestion::position; }},
        {&searchProgram,
         {"--quiz=level", "--answers=/dev/null"},
         [](const Parsed& p) { return p.search.question == SearchQuestion::level; }},
        {&searchProgram,
         {"--answers=/dev/null"},
         [](const Parsed& p) {
             return p.line.options.quiz && p.search.question == SearchQuestion::path;
         }},
        {&heapProgram,
         {"--max", "--heapify"},
         [](const Parsed& p) { return p.heap.max && p.heap.heapify && !p.heap.array; }},
        {&heapProgram,
         {"--array"},
         [](const Parsed& p) { return !p.heap.max && !p.heap.heapify && p.heap.array; }},
    };
    for (const Case& c : cases) {
        std::string given;
        for (const std::string& word : c.words) {
            given += word + " ";
        }
        SCOPED_TRACE(std::string(c.program->name) + " " + given);
        const Parsed parsed = parse(*c.program, c.words);
        ASSERT_FALSE(parsed.line.exitStatus.has_value()) << parsed.err;
        EXPECT_TRUE(c.holds(parsed));
        if (parsed.line.options.answers > 0) {
            ::close(parsed.line.options.answers);
        }
    }
    const std::pair<const char*, TreeOrder> orders[] = {{"in", TreeOrder::in},
                                                        {"pre", TreeOrder::pre},
                                                        {"post", TreeOrder::post},
                                                        {"level", TreeOrder::level}};
    for (const auto& [word, order] : orders) {
        const Parsed parsed = parse(searchProgram, {std::string("--order=") + word});
        ASSERT_FALSE(parsed.line.exitStatus.has_value()) << parsed.err;
        EXPECT_EQ(firstOrder(parsed), order) << word;
    }
}

// Every word of every option is found again at its own place; the help of
// the option names it, the message for a word that is none lists the
// words in order, and so does the completion, all from the one table.
TEST(OptionWords, HelpMessagesAndCompletionListTheTablesWords) {
    for (const Program* program : {&heapProgram, &searchProgram}) {
        const std::string completion =
            readFile(BUILD_DIR "/completions/" + std::string(program->name));
        for (const OptionEntry& entry : *program) {
            if (entry.takes != Takes::word) {
                continue;
            }
            SCOPED_TRACE(std::string(program->name) + " --" + entry.name);
            ASSERT_GT(entry.choices.size(), 0u);
            std::string listed;
            std::string message;
            for (std::size_t at = 0; at < entry.choices.size(); ++at) {
                const std::string word = entry.choices[at];
                EXPECT_EQ(entry.choices.find(word), std::optional<std::size_t>(at));
                EXPECT_NE(std::string(entry.help).find(word), std::string::npos);
                listed += (at == 0 ? "" : " ") + word;
                message += (at == 0 ? "" : at + 1 == entry.choices.size() ? " or " : ", ") + word;
            }
            EXPECT_NE(completion.find(std::string("--") + entry.name +
                                      ") COMPREPLY=($(compgen -W '" + listed + "'"),
                      std::string::npos);
            const Parsed wrong = parse(*program, {std::string("--") + entry.name + "=nothing"});
            EXPECT_EQ(wrong.line.exitStatus, std::optional<int>(2));
            EXPECT_EQ(wrong.err.substr(0, wrong.err.find('\n')),
                      std::string(program->name) + ": invalid value 'nothing' for --" + entry.name +
                          ": " + message);
        }
    }
}

}  // namespace

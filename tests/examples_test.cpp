// The examples of the README and of the manual pages, run as they are
// written and compared with what they show.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child.h"

namespace {

struct Example {
    std::string where;    // file and line
    std::string command;  // after "$ "
    std::string input;    // typed at the terminal
    std::string output;   // what the terminal shows
};

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// In a transcript of a session at a terminal, what the user typed follows a
// question on the same line; the program itself wrote no line break there.
void splitTranscript(Example& example, const std::vector<std::string>& shown) {
    for (const std::string& line : shown) {
        std::size_t answer = std::string::npos;
        for (const char* question : {"? ", "separate them by space: "}) {
            const std::size_t at = line.find(question);
            if (at != std::string::npos) {
                answer = at + std::string(question).size();
            }
        }
        if (answer == std::string::npos) {
            example.output += line + "\n";
        } else {
            example.output += line.substr(0, answer);
            example.input += line.substr(answer) + "\n";
        }
    }
}

// Fenced blocks of the README: ```console shows a command and its output,
// ```terminal a session at a terminal.
std::vector<Example> readmeExamples(const std::string& path) {
    std::vector<Example> examples;
    const std::vector<std::string> lines = readLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool console = lines[i] == "```console";
        if (!console && lines[i] != "```terminal") {
            continue;
        }
        Example example{path + ":" + std::to_string(i + 2), "", "", ""};
        std::vector<std::string> shown;
        for (++i; i < lines.size() && lines[i] != "```"; ++i) {
            shown.push_back(lines[i]);
        }
        if (shown.empty() || shown[0].rfind("$ ", 0) != 0) {
            ADD_FAILURE() << example.where << ": an example begins with its command";
            continue;
        }
        example.command = shown[0].substr(2);
        shown.erase(shown.begin());
        if (console) {
            for (const std::string& line : shown) {
                example.output += line + "\n";
            }
        } else {
            splitTranscript(example, shown);
        }
        examples.push_back(example);
    }
    return examples;
}

std::string unescapeRoff(std::string line) {
    const std::pair<std::string, std::string> escapes[] = {
        {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\-", "-"}, {"\\e", "\\"}};
    for (const auto& [escape, text] : escapes) {
        for (std::size_t at = line.find(escape); at != std::string::npos;
             at = line.find(escape, at + text.size())) {
            line.replace(at, escape.size(), text);
        }
    }
    return line;
}

// Examples of a manual page: .EX blocks that begin with a command and show
// its output.
std::vector<Example> pageExamples(const std::string& path) {
    std::vector<Example> examples;
    const std::vector<std::string> lines = readLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != ".EX" || i + 2 >= lines.size() || lines[i + 1].rfind("$ ", 0) != 0 ||
            lines[i + 2] == ".EE") {
            continue;
        }
        Example example{path + ":" + std::to_string(i + 2), unescapeRoff(lines[i + 1].substr(2)),
                        "", ""};
        for (i += 2; i < lines.size() && lines[i] != ".EE"; ++i) {
            example.output += unescapeRoff(lines[i]) + "\n";
        }
        examples.push_back(example);
    }
    return examples;
}

// A folder of the build where build/release/bin holds the programs under
// test, as after the README's build; their names alone find them too.
std::string workplace() {
    static const std::string folder = [] {
        std::string path;
        for (const char* part : {"", "/build", "/release", "/bin"}) {
            path += part;
            ::mkdir((EXAMPLES_DIR + path).c_str(), 0755);
        }
        for (const auto& [name, target] :
             {std::pair{"/heaptree", HEAPTREE_PATH}, std::pair{"/searchtree", SEARCHTREE_PATH}}) {
            // Replaced in one step, since tests that run at the same time
            // use the same links.
            const std::string link = EXAMPLES_DIR + path + name;
            const std::string fresh = link + "." + std::to_string(::getpid());
            if (::symlink(target, fresh.c_str()) != 0 ||
                ::rename(fresh.c_str(), link.c_str()) != 0) {
                ADD_FAILURE() << "cannot link " << link;
            }
        }
        return std::string(EXAMPLES_DIR);
    }();
    return folder;
}

void check(const std::vector<Example>& examples, std::size_t atLeast) {
    EXPECT_GE(examples.size(), atLeast);
    const std::string& top = workplace();
    for (const Example& example : examples) {
        SCOPED_TRACE(example.where);
        std::string script = "cd '";
        script += top;
        script += "' && PATH='";
        script += top;
        script += "/build/release/bin':\"$PATH\" && exec 2>&1 && ";
        script += example.command;
        Child::Options options;
        options.args = {"-c", script};
        const RunResult result = runChild("/bin/sh", example.input, options);
        EXPECT_EQ(result.out, example.output) << example.command;
        EXPECT_EQ(result.status, 0) << example.command;
    }
}

TEST(Examples, OfTheReadme) {
    check(readmeExamples(SOURCE_DIR "/README.md"), 10);
}

// The examples of a manual page that show lines of output without their
// command: each comes after a comment that gives one, `.\" run: COMMAND`,
// and each line it shows (a line and those after it indented by two, which
// fold one line to fit the page) is a whole line of what that prints.
// Every example is one or the other.
TEST(Examples, OfTheManualPagesShownWithoutTheirCommand) {
    int checked = 0;
    for (const char* page : {BUILD_DIR "/heap/heaptree.1", BUILD_DIR "/bst/searchtree.1"}) {
        const std::vector<std::string> lines = readLines(page);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != ".EX" || i + 1 >= lines.size() || lines[i + 1].rfind("$ ", 0) == 0) {
                continue;
            }
            SCOPED_TRACE(std::string(page) + ":" + std::to_string(i + 2));
            if (i > 0 && lines[i - 1].rfind(".\\\" shown: ", 0) == 0) {
                continue;  // a command line alone, which prints nothing to compare
            }
            const std::string mark = ".\\\" run: ";
            ASSERT_TRUE(i > 0 && lines[i - 1].rfind(mark, 0) == 0)
                << "an example that nothing runs";
            const std::string command = unescapeRoff(lines[i - 1].substr(mark.size()));
            std::vector<std::string> shown;
            for (++i; i < lines.size() && lines[i] != ".EE"; ++i) {
                const std::string line = unescapeRoff(lines[i]);
                if (line.rfind("  ", 0) == 0 && !shown.empty()) {
                    shown.back() += " " + line.substr(2);
                } else {
                    shown.push_back(line);
                }
            }
            const std::string& top = workplace();
            Child::Options options;
            std::string script = "cd '";
            script += top;
            script += "' && PATH='";
            script += top;
            script += "/build/release/bin':\"$PATH\" && exec 2>&1 && ";
            script += command;
            options.args = {"-c", script};
            const RunResult result = runChild("/bin/sh", "", options);
            for (const std::string& line : shown) {
                EXPECT_NE(("\n" + result.out).find("\n" + line + "\n"), std::string::npos)
                    << line << "\nnot in what " << command << " prints:\n"
                    << result.out;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 6);
}

TEST(Examples, OfTheManualPages) {
    // As configured, with the parts that both share.
    check(pageExamples(BUILD_DIR "/heap/heaptree.1"), 6);
    check(pageExamples(BUILD_DIR "/bst/searchtree.1"), 6);
}

}  // namespace

namespace {

// A form of STEP SENTENCES as a pattern: each italic placeholder stands for
// a number (one letter), a side, or any words without a semicolon.
std::string formPattern(const std::string& form) {
    std::string pattern;
    std::size_t at = 0;
    while (at < form.size()) {
        const std::size_t italic = form.find("\\fI", at);
        const std::string plain = unescapeRoff(form.substr(at, italic - at));
        for (const char c : plain) {
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
                pattern += '\\';
            }
            pattern += c;
        }
        if (italic == std::string::npos) {
            break;
        }
        const std::size_t end = form.find("\\fR", italic);
        const std::string placeholder = form.substr(italic + 3, end - italic - 3);
        pattern += placeholder.size() == 1 ? "-?[0-9]+"
                   : placeholder == "side" ? "(?:left|right)"
                                           : "[^;]+?";
        at = end == std::string::npos ? form.size() : end + 3;
    }
    return pattern;
}

// The forms that a configured page lists under STEP SENTENCES, the tag of
// each entry: a beginning ends in " ...", every other form is a clause.
struct Forms {
    std::vector<std::string> beginnings;
    std::vector<std::string> clauses;
};

Forms formsOf(const std::string& page) {
    Forms forms;
    const std::vector<std::string> lines = readLines(page);
    bool in = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind(".SH ", 0) == 0) {
            in = lines[i] == ".SH STEP SENTENCES";
        } else if (in && lines[i] == ".TP") {
            const std::string& tag = lines[i + 1];
            const std::string more = " ...";
            if (tag.size() > more.size() &&
                tag.compare(tag.size() - more.size(), more.size(), more) == 0) {
                forms.beginnings.push_back(formPattern(tag.substr(0, tag.size() - more.size())));
            } else {
                forms.clauses.push_back(formPattern(tag));
            }
        }
    }
    return forms;
}

std::string anyOf(const std::vector<std::string>& patterns, const std::string& after = "") {
    std::string any = "(?:";
    for (const std::string& pattern : patterns) {
        if (any.size() > 3) {
            any += '|';
        }
        any += pattern;
        any += after;
    }
    return any + ")";
}

// A max-heap's line, its comparisons turned back as its page says.
std::string asMinHeap(const std::string& line) {
    const std::pair<std::string, std::string> turned[] = {
        {" < ", " > "},
        {" > ", " < "},
        {" <= ", " >= "},
        {" >= ", " <= "},
        {"the larger child", "the smaller child"}};
    std::string result;
    for (std::size_t at = 0; at < line.size();) {
        bool done = false;
        for (const auto& [from, to] : turned) {
            if (line.compare(at, from.size(), from) == 0) {
                result += to;
                at += from.size();
                done = true;
                break;
            }
        }
        if (!done) {
            result += line[at++];
        }
    }
    return result;
}

// Every step line that runs over many inputs and options write is one of
// the forms that the program's page lists, and every form listed is
// written by some run: the list can neither miss a sentence nor keep one
// that the program no longer writes.
TEST(StepSentences, EveryLineIsAFormOfItsPageAndEveryFormIsWritten) {
    const std::string values[] = {"5 3 8 1 4 7 9 2 6 3 8 0 -1 5",
                                  "1 2 2 5 5 5 1",
                                  "9 8 7 6 5 4 3 2 1",
                                  "1 2 3 4 5 6 7",
                                  "4",
                                  ""};
    std::vector<std::string> operations;
    for (const char* value : {"5", "3", "8", "1", "4", "7", "9", "2", "6", "0", "-1", "10"}) {
        operations.push_back(std::string("--find=") + value);
        operations.push_back(std::string("--delete=") + value);
    }
    const std::vector<std::vector<std::string>> heapRuns = {{"-as"},
                                                            {"-a", "-ss"},
                                                            {"-as", "--pop=3"},
                                                            {"-as", "--sort"},
                                                            {"-a", "-ss", "--sort"},
                                                            {"-as", "-H"},
                                                            {"-a", "-ss", "-H", "--sort"},
                                                            {"-as", "--pop=20"},
                                                            {"-as", "-M", "--sort"},
                                                            {"-as", "-M", "-H", "--pop=2"}};
    std::vector<std::string> deleting = {"-as"};
    deleting.insert(deleting.end(), operations.begin(), operations.end());
    std::vector<std::string> byPredecessor = deleting;
    byPredecessor.emplace_back("--delete-with=predecessor");
    const std::vector<std::vector<std::string>> searchRuns = {{"-as"}, deleting, byPredecessor};
    const struct {
        const char* path;
        const char* page;
        const std::vector<std::vector<std::string>>* runs;
    } programs[] = {{HEAPTREE_PATH, BUILD_DIR "/heap/heaptree.1", &heapRuns},
                    {SEARCHTREE_PATH, BUILD_DIR "/bst/searchtree.1", &searchRuns}};
    for (const auto& program : programs) {
        SCOPED_TRACE(program.page);
        const Forms forms = formsOf(program.page);
        ASSERT_FALSE(forms.clauses.empty()) << "no STEP SENTENCES";
        const std::string clause = anyOf(forms.clauses);
        // A beginning, then clauses parted by semicolons, and a period; or a
        // clause alone, a line of its own.
        std::string whole = "(?:";
        whole += anyOf(forms.beginnings, " ");
        whole += "?";
        whole += clause;
        whole += "(?:; ";
        whole += clause;
        whole += ")*\\.|";
        whole += clause;
        whole += ")";
        const std::regex sentence(whole);
        std::vector<std::string> lines;
        for (const std::vector<std::string>& args : *program.runs) {
            const bool max = std::find(args.begin(), args.end(), "-M") != args.end();
            for (const std::string& input : values) {
                Child::Options options;
                options.args = args;
                const RunResult result = runChild(program.path, input, options);
                EXPECT_EQ(result.status, 0);
                // A step is its line, then its drawing if it drew one, and a
                // blank line parts it from the next.
                std::istringstream out(result.out);
                bool first = true;
                for (std::string line; std::getline(out, line);) {
                    if (first && line != "The tree is rotated side-ways to the left:") {
                        lines.push_back(max ? asMinHeap(line) : line);
                    }
                    first = line.empty();
                }
            }
        }
        for (const std::string& line : lines) {
            EXPECT_TRUE(std::regex_match(line, sentence)) << "not a form of the page: " << line;
        }
        std::vector<std::string> every = forms.beginnings;
        every.insert(every.end(), forms.clauses.begin(), forms.clauses.end());
        for (const std::string& form : every) {
            const std::regex pattern(form);
            EXPECT_TRUE(std::any_of(
                lines.begin(), lines.end(),
                [&](const std::string& line) { return std::regex_search(line, pattern); }))
                << "a form that no run writes: " << form;
        }
    }
}

}  // namespace

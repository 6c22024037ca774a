// The examples of the README and of the manual pages, run as they are
// written and compared with what they show.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

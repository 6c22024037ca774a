// The bash completion, in bash itself: every option of each program's table
// completes, and only that program's.
#include <gtest/gtest.h>

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child.h"
#include "command_line.h"
#include "missing_tool.h"
#include "programs.h"
#include "temp_files.h"

using namespace trees;

using namespace std::chrono_literals;

namespace {

// What bash offers for `word` typed after `program`.
std::vector<std::string> completions(const std::string& program, const std::string& word) {
    // compopt, which only a completion in progress may call, is recorded.
    const std::string script =
        "compopt() { echo \"compopt $*\"; }; source '" BUILD_DIR "/completions/" + program +
        "' && COMP_WORDS=(" + program + " '" + word + "') && COMP_CWORD=1 && _" + program + " " +
        program + R"( && printf '%s\n' "${COMPREPLY[@]}")";
    Child::Options options;
    options.args = {"-c", script};
    options.environment = {"PATH=" BUILD_DIR "/bin:/usr/bin:/bin"};
    const RunResult result = runChild("/bin/bash", "", options);
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> words;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            words.push_back(line);
        }
    }
    return words;
}

bool has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(Completion, OffersEveryOptionOfTheProgramAndNoOther) {
    const std::vector<OptionEntry> table = everyOption();
    for (const auto& [program, which] :
         {std::pair{"heaptree", &heapProgram}, std::pair{"searchtree", &searchProgram}}) {
        const std::vector<std::string> shorts = completions(program, "-");
        const std::vector<std::string> longs = completions(program, "--");
        for (const OptionEntry& option : table) {
            SCOPED_TRACE(std::string(program) + " --" + option.name);
            const bool takes = takesOption(*which, option);
            const std::string name = std::string("--") + option.name;
            EXPECT_EQ(has(shorts, std::string("-") + option.letter), takes);
            EXPECT_EQ(has(longs, option.argument == required_argument ? name + "=" : name), takes);
            if (option.argument == optional_argument) {
                EXPECT_EQ(has(longs, name + "="), takes);
            }
        }
    }
    EXPECT_EQ(completions("heaptree", "--to"), std::vector<std::string>{"--top-down"});
    EXPECT_EQ(completions("searchtree", "--fin"),
              (std::vector<std::string>{"compopt -o nospace", "--find="}));
    EXPECT_EQ(completions("searchtree", "--find=3"), std::vector<std::string>{});
    // The fixed values of the options that take them.
    EXPECT_EQ(completions("heaptree", "--color="),
              (std::vector<std::string>{"always", "never", "auto"}));
    EXPECT_EQ(completions("searchtree", "--order="),
              (std::vector<std::string>{"in", "pre", "post", "level"}));
    EXPECT_EQ(completions("searchtree", "--order=p"), (std::vector<std::string>{"pre", "post"}));
    EXPECT_EQ(completions("heaptree", "--steps="), (std::vector<std::string>{"insertion", "swap"}));
    EXPECT_EQ(completions("searchtree", "--steps="), std::vector<std::string>{"insertion"});
    // A word that is no option is a file: bash's own completion of names.
    EXPECT_EQ(completions("heaptree", "numbers"), std::vector<std::string>{"compopt -o default"});
    EXPECT_EQ(completions("heaptree", ""), std::vector<std::string>{"compopt -o default"});
    // A value follows its '=' straight away; an option alone, after a space.
    EXPECT_EQ(completions("searchtree", "--fin"),
              (std::vector<std::string>{"compopt -o nospace", "--find="}));
    EXPECT_EQ(completions("searchtree", "--de"),
              (std::vector<std::string>{"--delete=", "--delete-with="}));
    EXPECT_EQ(completions("searchtree", "--delete-w"),
              (std::vector<std::string>{"compopt -o nospace", "--delete-with="}));
    EXPECT_EQ(completions("searchtree", "--delete-with=p"),
              std::vector<std::string>{"predecessor"});
}

// Named for the package, as the other tools' are.
TEST(RequiredPackage, bash_completion) {
    if (::access("/usr/share/bash-completion/bash_completion", R_OK) != 0) {
        SKIP_WITHOUT_TOOL("bash-completion's loader", "bash-completion");
    }
}

// In an interactive shell, as a user has it once bash-completion is
// loaded: Tab twice after '=' lists the option's values.
TEST(Completion, OffersTheValuesInAnInteractiveShell) {
    const char* const loader = "/usr/share/bash-completion/bash_completion";
    if (::access(loader, R_OK) != 0) {
        SKIP_WITHOUT_TOOL("bash-completion's loader", "bash-completion");
    }
    // A home of its own, where bash-completion finds a user's completions.
    const Folder home;
    ASSERT_FALSE(home.path().empty());
    const std::string folder = home.path() + "/.local/share/bash-completion/completions";
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    for (const char* program : {"heaptree", "searchtree"}) {
        ASSERT_EQ(::symlink((BUILD_DIR "/completions/" + std::string(program)).c_str(),
                            (folder + "/" + program).c_str()),
                  0);
    }
    struct Case {
        const char* typed;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"heaptree --order=", {"in", "level", "post", "pre"}},
        {"searchtree --color=", {"always", "auto", "never"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Child::Options options;
        options.args = {"--norc", "--noprofile", "-i"};
        const std::string path = "PATH=" BUILD_DIR "/bin:/usr/bin:/bin";
        options.environment = {"HOME=" + home.path(), path, "PS1=$ ", "TERM=dumb",
                               "INPUTRC=/dev/null"};
        options.input = Child::TerminalInput{true, 200, true};
        Child shell("/bin/bash", options);
        shell.type(std::string("source ") + loader + "\n");
        ASSERT_TRUE(shell.waitUntilAsleep(10s));
        shell.type(std::string(c.typed) + "\t\t");
        ASSERT_TRUE(shell.waitUntilAsleep(10s));
        std::string listed;
        for (const std::string& value : c.offered) {
            listed += (listed.empty() ? "" : " ") + value;
        }
        const std::string killLine = "\x15";
        shell.type(killLine + "exit\n");  // the line killed, then the shell left
        shell.finish(10s);
        const std::string& shown = shell.out();
        const std::size_t at = shown.find(c.typed);
        ASSERT_NE(at, std::string::npos) << shown;
        // The values, in bash's columns, after what was typed.
        std::string words;
        std::istringstream rest(shown.substr(at + std::string(c.typed).size()));
        for (std::string word; rest >> word;) {
            if (word != "\a") {  // the bell of a first Tab with more than one choice
                words += (words.empty() ? "" : " ") + word;
            }
        }
        EXPECT_EQ(words.find(listed), 0u) << shown;
    }
}

}  // namespace

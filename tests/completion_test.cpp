// The bash completion, in bash itself: every option of each program's table
// completes, and only that program's.
#include <gtest/gtest.h>

#include <getopt.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child.h"
#include "command_line.h"
#include "programs.h"

using namespace trees;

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
    EXPECT_EQ(completions("searchtree", "--f"),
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
    EXPECT_EQ(completions("heaptree", "numbers"), std::vector<std::string>{});
    EXPECT_EQ(completions("heaptree", ""), std::vector<std::string>{});
    // A value follows its '=' straight away; an option alone, after a space.
    EXPECT_EQ(completions("searchtree", "--fi"),
              (std::vector<std::string>{"compopt -o nospace", "--find="}));
    EXPECT_EQ(completions("searchtree", "--de"),
              (std::vector<std::string>{"compopt -o nospace", "--delete="}));
}

}  // namespace

// The option table against what the user reads: --help, both manual pages
// and the README list each option of a program, and only its own.
#include <gtest/gtest.h>

#include <getopt.h>

#include <fstream>
#include <string>

#include "child.h"
#include "command_line.h"
#include "programs.h"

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
    Program which;
    const std::string* path;
    std::string page;
};

TEST(OptionTable, EveryOptionIsInTheHelpThePagesAndTheReadme) {
    const std::string readme = readFile(SOURCE_DIR "/README.md");
    const Documented programs[] = {
        {"heaptree", Program::heap, &heaptree, readFile(BUILD_DIR "/heap/heaptree.1")},
        {"searchtree", Program::searchTree, &searchtree, readFile(BUILD_DIR "/bst/searchtree.1")},
    };
    std::size_t count = 0;
    const OptionEntry* const table = optionTable(count);
    for (const Documented& program : programs) {
        Child::Options options;
        options.args = {"--help"};
        const RunResult help = runChild(*program.path, "", options);
        ASSERT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program.program + " [OPTION]...\n", 0),
                  0u);
        EXPECT_NE(help.out.find("\nExit status: 0"), std::string::npos);
        ASSERT_FALSE(program.page.empty()) << "no configured page for " << program.program;
        for (std::size_t i = 0; i < count; ++i) {
            const OptionEntry& option = table[i];
            const std::string name = option.name;
            SCOPED_TRACE(std::string(program.program) + " --" + name);
            const bool takes = (option.programs & bits(program.which)) != 0;
            std::string spelled = "  -" + std::string(1, option.letter) + ", --" + name;
            if (option.argument == optional_argument) {
                spelled += std::string("[=") + option.argumentName + "]";
            } else if (option.argument == required_argument) {
                spelled += std::string("=") + option.argumentName;
            }
            EXPECT_EQ(help.out.find("\n" + spelled + " ") != std::string::npos, takes) << help.out;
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

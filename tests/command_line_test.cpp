// The option table against what the user reads: --help, both manual pages
// and the README list each option of a program, and only its own.
#include <gtest/gtest.h>

#include <getopt.h>

#include <fstream>
#include <string>

#include "child.h"
#include "command_line.h"
#include "programs.h"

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
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program.program + " [OPTION]...\n", 0),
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

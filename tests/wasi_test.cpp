// Random runs of both programs by the WebAssembly build under Node's WASI,
// against the native build: a few options at a time from each program's own
// table, every option but those that need a terminal, on random numbers.
#include <getopt.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "command_line.h"
#include "programs.h"
#include "quiz.h"
#include "wasi.h"

using namespace trees;

namespace {

// Each test runs a block of runs, numbered from `first`; the run number
// starts the generator, so that a failing run is run again by its number.
struct Block {
    ProgramUnderTest program;
    unsigned first;
};

void PrintTo(const Block& block, std::ostream* os) {
    *os << block.program.name << " from run " << block.first;
}

constexpr unsigned runsInABlock = 25;
constexpr unsigned blocks = 4;

struct RandomRun {
    std::vector<std::string> args;
    std::string input;
};

// The numbers of a run: few or none, from a narrow range (many equal) or the
// whole range, sometimes sorted (a search tree's chain); sometimes a word
// that is no number, or one out of range, ends them.
std::vector<std::string> randomNumbers(std::mt19937& random, std::vector<std::int32_t>& values) {
    const auto count = std::uniform_int_distribution<int>(0, 24)(random);
    const bool narrow = random() % 2 == 0;
    std::uniform_int_distribution<std::int32_t> value(narrow ? -9 : INT32_MIN,
                                                      narrow ? 9 : INT32_MAX);
    for (int i = 0; i < count; ++i) {
        values.push_back(value(random));
    }
    if (random() % 5 == 0) {
        std::sort(values.begin(), values.end());
    }
    std::vector<std::string> words;
    words.reserve(values.size() + 1);
    for (const std::int32_t v : values) {
        words.push_back(std::to_string(v));
    }
    if (random() % 8 == 0) {
        words.emplace_back(random() % 2 == 0 ? "x7" : "-2147483649");
    }
    return words;
}

RandomRun randomRun(const Program& table, unsigned number) {
    std::mt19937 random(number);
    const auto chance = [&random](unsigned in) { return random() % in == 0; };
    std::vector<std::int32_t> values;
    const std::vector<std::string> words = randomNumbers(random, values);
    RandomRun run;
    const bool all = chance(2);
    if (all) {
        run.args.emplace_back("--all");
    } else {
        // The count said, or one more than there are, or one fewer.
        const auto said = static_cast<long>(words.size()) + static_cast<long>(random() % 3) - 1;
        run.input = std::to_string(said) + "\n";
    }
    for (const std::string& word : words) {
        run.input += word + (chance(6) ? "\n" : " ");
    }
    // One drawing at most, as a run draws one; none half the time.
    std::vector<const OptionEntry*> drawings;
    for (const OptionEntry& entry : table) {
        if (entry.does == Does::draw) {
            drawings.push_back(&entry);
        }
    }
    const OptionEntry* const drawing =
        chance(2) || drawings.empty() ? nullptr : drawings[random() % drawings.size()];
    const char* const captions[] = {"A <b> & \"c\"", "50% {x}_y #1 \\end", "caf\xc3\xa9 'q'"};
    for (const OptionEntry& entry : table) {
        // A caption is for a drawing, which a usage error would say.
        const bool never = entry.does == Does::all || entry.does == Does::help ||
                           entry.does == Does::version || entry.does == Does::pause ||
                           // The quiz asks at a terminal, which WASI has not.
                           entry.does == Does::quiz || entry.does == Does::answers ||
                           (entry.does == Does::caption && drawing == nullptr);
        if (never || (entry.does == Does::draw ? &entry != drawing : !chance(4))) {
            continue;
        }
        std::string arg = std::string("--") + entry.name;
        switch (entry.takes) {
            case Takes::nothing:
                if (entry.argument == required_argument) {
                    arg += std::string("=") + captions[random() % 3];
                }
                break;
            case Takes::word: {
                arg += std::string("=") + entry.choices[random() % entry.choices.size()];
                break;
            }
            case Takes::count:
                if (entry.argument == required_argument || !chance(3)) {
                    arg += "=" + std::to_string(random() % 5);
                }
                break;
            case Takes::number:
            case Takes::numbers:
                arg += "=" + std::to_string(!values.empty() && !chance(4)
                                                ? values[random() % values.size()]
                                                : static_cast<std::int32_t>(random() % 21) - 10);
                if (entry.takes == Takes::numbers && chance(2)) {
                    arg += "," + std::to_string(static_cast<std::int32_t>(random() % 21) - 10);
                }
                break;
            case Takes::draw:
                // Always with a run number: one taken would differ.
                arg += "=" + std::to_string(random() % 6) + "," + std::to_string(random() % 100);
                break;
            case Takes::span: {
                const auto low = static_cast<std::int32_t>(random() % 21) - 10;
                arg += "=" + std::to_string(low) + ".." +
                       std::to_string(low + static_cast<std::int32_t>(random() % 30));
                break;
            }
        }
        run.args.push_back(arg);
        // An operation may come again, with another value.
        if (entry.does == Does::runOwn && chance(3)) {
            run.args.push_back(run.args.back());
        }
    }
    return run;
}

// Named for the package, as the other tools' are.
TEST(RequiredPackage, nodejs) {
    if (::access("/usr/bin/node", X_OK) != 0) {
        SKIP_WITHOUT_TOOL("node", "nodejs");
    }
}

// The quiz of a grader's script, and the values of a run number, are the
// native program's under WASI too.
TEST(Wasi, GradesAndDrawsAsTheNativeProgram) {
    SKIP_WITHOUT_WASI();
    for (const ProgramUnderTest& program : bothPrograms()) {
        SCOPED_TRACE(program.name);
        Child::Options options;
        options.args = {"--random=6,1", "--order=in", "--answers=-"};
        const BothRuns both = runBoth(*program.path, "2\nx\nR\n3\nq\n", options);
        EXPECT_EQ(both.wasi.out, both.native.out);
        EXPECT_EQ(both.wasi.err, both.native.err);
        EXPECT_EQ(both.wasi.status, both.native.status);
        EXPECT_NE(both.native.out.find("score: "), std::string::npos);
    }
}

// What a quiz page's engine says of an answer typed into the page: the
// terminal's own reading of it, or the terminal's hint; the native program
// knows no such variable.
TEST(Wasi, ReadsAnAnswerTypedIntoAPageAsTheTerminalDoes) {
    SKIP_WITHOUT_WASI();
    struct Typed {
        AnswerForm form;
        std::uint64_t most;
        std::string text;
        std::string read;  // empty for none
    };
    const Typed cases[] = {
        {AnswerForm::position, 5, "Position 3", "3"},
        {AnswerForm::position, 5, "6", ""},
        {AnswerForm::values, 0, "[1] 3, [2] 5", "3 5"},
        {AnswerForm::values, 0, "empty", ""},
        {AnswerForm::path, 0, "left Right", "LR"},
        {AnswerForm::path, 0, "the right child of 50", "50 R"},
        {AnswerForm::path, 0, "up", ""},
        {AnswerForm::depth, 0, "Not Found", "not found"},
        {AnswerForm::giver, 0, "leaf", "none"},
        {AnswerForm::giver, 0, "-x", ""},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text);
        Child::Options options;
        options.environment = {"TREES_PAGE_ANSWER=" + c.text,
                               "TREES_PAGE_FORM=" + std::string(formName(c.form)),
                               "TREES_PAGE_MOST=" + std::to_string(c.most)};
        const BothRuns both = runBoth(*bothPrograms()[0].path, "", options);
        const std::optional<std::string> read = readAnswer(c.form, c.text, c.most);
        EXPECT_EQ(read.value_or(""), c.read);
        if (read) {
            EXPECT_EQ(both.wasi.out, *read + "\n");
            EXPECT_EQ(both.wasi.status, 0);
        } else {
            TextOutput hint;
            writeHint(hint, c.form, c.most);
            EXPECT_EQ(both.wasi.out, hint.text() + "\n");
            EXPECT_EQ(both.wasi.status, 1);
        }
        EXPECT_EQ(both.wasi.err, "");
        // The native program asks for its count, as ever.
        EXPECT_EQ(both.native.out.rfind("How many numbers", 0), 0U);
    }
}

class WasiRandomRuns : public testing::TestWithParam<Block> {};

TEST_P(WasiRandomRuns, PrintWhatTheNativeProgramPrints) {
    SKIP_WITHOUT_WASI();
    const Block& block = GetParam();
    const Program& table =
        std::string(block.program.name) == "heaptree" ? heapProgram : searchProgram;
    for (unsigned number = block.first; number < block.first + runsInABlock; ++number) {
        const RandomRun run = randomRun(table, number);
        std::string spelled = block.program.name;
        for (const std::string& arg : run.args) {
            spelled += " '" + arg + "'";
        }
        SCOPED_TRACE("run " + std::to_string(number) + ": " + spelled + " <<< '" + run.input + "'");
        Child::Options options;
        options.args = run.args;
        const BothRuns both = runBoth(*block.program.path, run.input, options);
        EXPECT_EQ(both.wasi.out, both.native.out);
        EXPECT_EQ(both.wasi.err, both.native.err);
        EXPECT_EQ(both.wasi.status, both.native.status);
        if (HasFailure()) {
            return;
        }
    }
}

std::vector<Block> everyBlock() {
    std::vector<Block> every;
    for (const ProgramUnderTest& program : bothPrograms()) {
        for (unsigned block = 0; block < blocks; ++block) {
            every.push_back({program, block * runsInABlock});
        }
    }
    return every;
}

std::string blockName(const testing::TestParamInfo<Block>& info) {
    return std::string(info.param.program.name) + "From" + std::to_string(info.param.first);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WasiRandomRuns, testing::ValuesIn(everyBlock()), blockName);

}  // namespace

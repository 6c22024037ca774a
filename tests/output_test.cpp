#include "output.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "string_output.h"

using namespace trees;

namespace {

TEST(Output, HoldsEverythingUntilFlushed) {
    StringOutput out;
    out.write("ROOT");
    out.write(": ");
    out.writeNumber(-2147483648LL);
    out.writeSpaces(3);
    out.writeUnderscores(2);
    EXPECT_EQ(out.writes().size(), 0u);
    EXPECT_TRUE(out.endLine());
    EXPECT_EQ(out.writes(), std::vector<std::string>{"ROOT: -2147483648   __\n"});
}

TEST(Output, ALineOfAnyLengthIsOneWrite) {
    // Longer than the buffer and than one block of spaces, up to the most
    // that one write can take.
    for (const std::size_t spaces : {std::size_t{65}, std::size_t{5000}, std::size_t{2'000'000}}) {
        StringOutput out;
        out.write("a");
        out.writeSpaces(spaces);
        out.write("b");
        out.writeUnderscores(spaces);
        out.endLine();
        EXPECT_EQ(out.writes().size(), 1u) << spaces;
        EXPECT_EQ(out.text(),
                  "a" + std::string(spaces, ' ') + "b" + std::string(spaces, '_') + "\n");
    }
}

// A value of any width lands whole at every fill of the buffer, its last
// free bytes included, and what follows it too.
TEST(Output, AValueLandsWholeAtEveryFillOfTheBuffer) {
    constexpr std::size_t buffer = 8192;
    for (std::size_t fill = buffer - 24; fill <= buffer + 2; ++fill) {
        for (const std::int32_t value : {-2147483647 - 1, 2147483647, -7, 0}) {
            StringOutput out;
            out.write(std::string(fill, 'x'));
            std::string expected(fill, 'x');
            for (int i = 0; i < 40; ++i) {
                out.writeNumber(value);
                out.write(' ');
                expected += std::to_string(value) + " ";
            }
            out.endLine();
            out.write("next");
            out.endLine();
            EXPECT_EQ(out.text(), expected + "\nnext\n") << "fill " << fill << ", " << value;
        }
    }
}

// Up to the most pieces that one write takes, a line is one write: long
// runs of spaces, each a piece, between short texts, each another.
TEST(Output, ALineOfTheMostPiecesIsOneWrite) {
    for (std::size_t runs = 505; runs <= 512; ++runs) {
        StringOutput out;
        std::string expected;
        for (std::size_t i = 0; i < runs; ++i) {
            out.writeSpaces(2000);
            out.write("a");
            expected += std::string(2000, ' ') + "a";
        }
        out.endLine();
        EXPECT_EQ(out.writes().size(), 1u) << 2 * runs << " pieces";
        EXPECT_EQ(out.text(), expected + "\n");
    }
}

TEST(Output, ALineLongerThanOneWriteTakesStaysExact) {
    StringOutput out;
    const std::size_t spaces = 10'000'000;
    out.writeSpaces(spaces);
    out.write("x");
    out.endLine();
    EXPECT_GT(out.writes().size(), 1u);
    EXPECT_EQ(out.text(), std::string(spaces, ' ') + "x\n");
}

TEST(Output, KeepsTheFirstFailureAndDropsTheRest) {
    StringOutput out(5);
    out.write("abc");
    EXPECT_TRUE(out.flush());
    out.write("defg");
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), ENOSPC);
    out.write("h");
    EXPECT_FALSE(out.endLine());
    EXPECT_EQ(out.text(), "abcde");
    EXPECT_EQ(out.writes().size(), 2u);
}

TEST(Output, HoldsNothingOnceFailedHoweverLongTheLine) {
    // A line longer than one write takes fails in its first part; the rest
    // of it, a thousand runs and more, is dropped without a trace.
    StringOutput out(100);
    for (int run = 0; run < 5'000; ++run) {
        out.write("x");
        out.writeSpaces(2'000);
        out.writeNumber(run);
        out.writeUnderscores(1'500);
    }
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.writes().size(), 1u);
    EXPECT_FALSE(out.endLine());
    EXPECT_EQ(out.writes().size(), 1u);
    EXPECT_EQ(out.text(), "x" + std::string(99, ' '));
}

// Whatever lines come, with indentation kept from the line before or not,
// text over it, runs long and short, lines longer than the buffer, what is
// written is what was asked, one write a line.
TEST(Output, WritesWhatWasAskedWhateverTheLinesBefore) {
    std::mt19937 random(11);
    StringOutput out;
    std::string expected;
    std::size_t lines = 0;
    for (int line = 0; line < 3000; ++line) {
        const unsigned shape = random() % 8;
        if (shape < 5) {
            // Indented, as a sideways drawing's lines are; now and then
            // deeper than a short run, or deeper than the buffer.
            const std::size_t depth = shape == 0   ? random() % 2000
                                      : shape == 1 ? random() % 9000
                                                   : random() % 300;
            out.writeSpaces(depth);
            expected += std::string(depth, ' ');
        }
        for (unsigned piece = random() % 4; piece > 0; --piece) {
            switch (random() % 4) {
                case 0: {
                    const std::string text(random() % 40, static_cast<char>('a' + random() % 26));
                    out.write(text);
                    expected += text;
                    break;
                }
                case 1: {
                    const auto value = static_cast<std::int32_t>(random());
                    out.writeNumber(value);
                    expected += std::to_string(value);
                    break;
                }
                case 2: {
                    const std::size_t count = random() % 1500;
                    out.writeSpaces(count);
                    expected += std::string(count, ' ');
                    break;
                }
                default: {
                    const std::size_t count = random() % 1500;
                    out.writeUnderscores(count);
                    expected += std::string(count, '_');
                    break;
                }
            }
        }
        ASSERT_TRUE(out.endLine());
        expected += '\n';
        ++lines;
    }
    EXPECT_EQ(out.text(), expected);
    EXPECT_EQ(out.writes().size(), lines);
}

// The text of a value, and its width, as the standard library gives them,
// at every number of digits and both ends of each.
TEST(Decimal, WritesEveryValueAsTheStandardLibraryDoes) {
    std::vector<std::int64_t> values = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1};
    for (std::int64_t power = 1; power <= 1'000'000'000; power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            values.push_back(near);
            values.push_back(-near);
        }
    }
    std::mt19937 random(3);
    for (int i = 0; i < 100'000; ++i) {
        values.push_back(static_cast<std::int32_t>(random()) >> (random() % 32));
    }
    for (const std::int64_t wide : values) {
        const auto value = static_cast<std::int32_t>(wide);
        char expected[16];
        const char* const expectedEnd = std::to_chars(expected, expected + 16, value).ptr;
        char written[16];
        const char* const end = decimal::write(written, value);
        ASSERT_EQ(std::string_view(written, static_cast<std::size_t>(end - written)),
                  std::string_view(expected, static_cast<std::size_t>(expectedEnd - expected)));
        ASSERT_EQ(decimal::width(value), static_cast<unsigned>(expectedEnd - expected)) << value;
    }
}

TEST(Output, ReportsTheCauseOfAFailedWrite) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    Output out(full);
    out.write("x");
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), ENOSPC);
    ::close(full);
}

TEST(WriteQuoted, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string text;
        bool truncated;
        std::string quoted;
    };
    const Case cases[] = {
        {"abc", false, "'abc'"},
        {"it's", false, R"('it\'s')"},
        {R"(a\b)", false, R"('a\\b')"},
        {"\x1b[2J", false, R"('\x1b[2J')"},
        {std::string("\0\x1f ~\x7f", 5), false, R"('\x00\x1f ~\x7f')"},
        {"\x80\xff\xc3\xa9", false, R"('\x80\xff\xc3\xa9')"},
        {"long", true, "'long...'"},
    };
    for (const Case& c : cases) {
        StringOutput out;
        writeQuoted(out, c.text, c.truncated);
        out.flush();
        EXPECT_EQ(out.text(), c.quoted);
    }
}

}  // namespace

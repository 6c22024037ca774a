#include "output.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "string_output.h"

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

#include "reader.h"

using namespace trees;

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Status = NumberReader::Status;

TEST(NumberReader, ReadsWholeTokens) {
    struct Case {
        std::string input;
        Status status;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", Status::Number, 0},
        {"-0", Status::Number, 0},
        {"+7", Status::Number, 7},
        {"007", Status::Number, 7},
        {" \n\t 12 ", Status::Number, 12},
        {"2147483647", Status::Number, INT32_MAX},
        {"-2147483648", Status::Number, INT32_MIN},
        {"-0000000000000000000000000002147483648", Status::Number, INT32_MIN},
        {"000000000000000000000000000042", Status::Number, 42},
        // Longer than the excerpt, and still a number.
        {std::string(60, '0') + "1", Status::Number, 1},
        {std::string(60, '0'), Status::Number, 0},
        {"2147483648", Status::OutOfRange, 0},
        {"-2147483649", Status::OutOfRange, 0},
        {"4294967296", Status::OutOfRange, 0},  // 0 in 32 bits
        {"4294967295", Status::OutOfRange, 0},  // -1 in 32 bits
        {"9999999999", Status::OutOfRange, 0},
        {"10000000000", Status::OutOfRange, 0},
        {"-21474836480", Status::OutOfRange, 0},
        {"9223372036854775808", Status::OutOfRange, 0},   // past 64 signed bits
        {"18446744073709551617", Status::OutOfRange, 0},  // 1 in 64 bits
        {"12345678901234567890", Status::OutOfRange, 0},  // twenty digits
        {std::string(100, '9'), Status::OutOfRange, 0},
        {"", Status::EndOfInput, 0},
        {" \r\n\v\f", Status::EndOfInput, 0},
        {"-", Status::Invalid, 0},
        {"+", Status::Invalid, 0},
        {"--1", Status::Invalid, 0},
        {"+-1", Status::Invalid, 0},
        {"1-", Status::Invalid, 0},
        {"12abc", Status::Invalid, 0},
        {"99999999999x", Status::Invalid, 0},
        {"1e3", Status::Invalid, 0},
        {"0x10", Status::Invalid, 0},
        {"4.5", Status::Invalid, 0},
        {"\xef\xbc\x91", Status::Invalid, 0},  // a full-width digit one
        {std::string("1\0", 2), Status::Invalid, 0},
    };
    // A token with white space after it in the buffer takes the quick way;
    // one at the end of the input, or longer than an excerpt, the slow one.
    for (const Case& c : cases) {
        for (const std::string& input : {c.input, c.input + " "}) {
            Input in(input);
            const NumberReader::Token token = NumberReader(in).next();
            EXPECT_EQ(token.status, c.status) << '"' << input << '"';
            EXPECT_EQ(token.value, c.value) << '"' << input << '"';
        }
    }
}

// With room after it in the buffer, a token is read a word at a time: it
// must read as it does at the end of the input, byte by byte, wherever it
// lies against the words, and leave what follows it.
TEST(NumberReader, ReadsAWordAtATimeAsByteByByte) {
    std::vector<std::string> tokens = {
        "0",
        "7",
        "-0",
        "+5",
        "-",
        "+",
        "x",
        "1x",
        "--1",
        "1-",
        "+-1",
        ":",
        "/",
        "1:",
        "9/",
        "12345678",
        "123456789",
        "1234567890",
        "12345678x",
        "123456789x",
        "1234567890x",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "4294967296",
        "9999999999",
        "99999999999",
        "00000000001",
        "0000000000",
        "000000000000000000042",
        "0000000002147483648",
        "1\xb0",
        "\xb1",
        "12\x80",
        "1234567\xff",
        "123456789\xb9",
    };
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const auto value = static_cast<std::int32_t>(random());
        const std::string zeros(random() % 4 == 0 ? random() % 12 : 0, '0');
        const std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value)
                                                            : static_cast<std::int64_t>(value));
        std::string token = value < 0 ? "-" : random() % 8 == 0 ? "+" : "";
        token += zeros;
        token += digits;
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        Input alone(token);
        const NumberReader::Token expected = NumberReader(alone).next();
        for (const char* separator : {" ", "\n", "\t", "\r\n", "\v", "\f"}) {
            // At every offset from the words, with room after it; and
            // nearer and nearer the end of what is buffered, where a word
            // read past the token would read past the buffer too.
            std::vector<std::pair<std::size_t, std::size_t>> places;  // spaces before, after
            for (std::size_t lead = 0; lead < 9; ++lead) {
                places.emplace_back(lead, 32);
            }
            for (std::size_t tail = 0; tail < 24; ++tail) {
                places.emplace_back(1, tail);
            }
            for (const auto& [lead, tail] : places) {
                const std::string input =
                    std::string(lead, ' ') + token + separator + std::string(tail, ' ') + "5";
                // An exact copy, with nothing after it (a string has its
                // terminator), so that AddressSanitizer sees a read past it.
                const std::unique_ptr<char[]> exact(new char[input.size()]);
                std::memcpy(exact.get(), input.data(), input.size());
                Input in(std::string_view(exact.get(), input.size()));
                NumberReader reader(in);
                const NumberReader::Scan scanned = reader.scan();
                ASSERT_EQ(scanned.status, expected.status) << '"' << input << '"';
                if (expected.status == Status::Number) {
                    ASSERT_EQ(scanned.value, expected.value) << '"' << input << '"';
                    ASSERT_EQ(in.buffered().substr(0, 1), std::string_view(separator, 1))
                        << '"' << input << '"';
                    ASSERT_EQ(reader.scan().value, 5);
                }
            }
        }
    }
}

TEST(NumberReader, LeavesWhatFollowsTheTokenUnread) {
    Input in("5 rest");
    NumberReader reader(in);
    EXPECT_EQ(reader.next().value, 5);
    EXPECT_EQ(in.peek(), ' ');
}

TEST(NumberReader, KeepsAnExcerptOfABadToken) {
    struct Case {
        std::string input;
        std::string excerpt;
        bool truncated;
    };
    const Case cases[] = {
        {"abc def", "abc", false},
        {std::string(40, 'x'), std::string(40, 'x'), false},
        {std::string(41, 'x'), std::string(40, 'x'), true},
        {std::string(100, '9') + " 1", std::string(40, '9'), true},
    };
    for (const Case& c : cases) {
        for (const std::string& input : {c.input, c.input + "\n"}) {
            Input in(input);
            const NumberReader::Token token = NumberReader(in).next();
            EXPECT_EQ(std::string(token.text.bytes.data(), token.text.length), c.excerpt);
            EXPECT_EQ(token.text.truncated, c.truncated);
        }
    }
}

TEST(NumberReader, StopsInABadTokenOnceItsExcerptIsComplete) {
    // An endless token must end the reading: /dev/zero has no white space.
    const int zeros = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zeros, 0);
    Input in(zeros);
    const NumberReader::Token token = NumberReader(in).next();
    ::close(zeros);
    EXPECT_EQ(token.status, Status::Invalid);
    EXPECT_EQ(token.text.length, 40u);
    EXPECT_TRUE(token.text.truncated);
}

TEST(NumberReader, ReportsAReadErrorWithItsCause) {
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    Input in(directory);
    const NumberReader::Token token = NumberReader(in).next();
    ::close(directory);
    EXPECT_EQ(token.status, Status::ReadError);
    EXPECT_EQ(in.error(), EISDIR);
}

TEST(Input, OneEndOfFileAtATerminalIsFinal) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    Input in(slave);
    NumberReader reader(in);
    // "5 3", then the end-of-file key twice: the first ends the line without
    // a newline, the second is a read of nothing, which is the end.
    ASSERT_EQ(::write(master, "5 3\x04", 4), 4);
    EXPECT_EQ(reader.next().value, 5);
    ASSERT_EQ(::write(master, "\x04", 1), 1);
    EXPECT_EQ(reader.next().value, 3);
    // What is typed after the end is never read.
    ASSERT_EQ(::write(master, "7\n", 2), 2);
    EXPECT_EQ(reader.next().status, Status::EndOfInput);
    EXPECT_EQ(in.peek(), Input::end);
    ::close(master);
    ::close(slave);
}

}  // namespace

namespace {

// A token longer than its excerpt is still judged by all of it: a byte that
// is no digit anywhere makes it invalid, and digits alone are out of range;
// an endless run of digits ends the reading all the same.
TEST(NumberReader, JudgesALongTokenByAllOfIt) {
    const std::string ones(41, '1');
    struct Case {
        std::string input;
        Status status;
    };
    const Case cases[] = {
        {ones + "x", Status::Invalid},
        {ones + ones + ones + "-", Status::Invalid},
        {ones + ones, Status::OutOfRange},
        {ones + " 5", Status::OutOfRange},
        {"x" + ones, Status::Invalid},
        {std::string(3 << 20, '7') + "x", Status::OutOfRange},  // past the farthest looked at
    };
    for (const Case& c : cases) {
        Input in(c.input);
        NumberReader reader(in);
        const NumberReader::Token token = reader.next();
        EXPECT_EQ(token.status, c.status) << c.input.substr(0, 60);
        EXPECT_TRUE(token.text.truncated);
        EXPECT_EQ(std::string(token.text.bytes.data(), token.text.length), c.input.substr(0, 40));
    }
}

// A token that may be a number is read whole, however long: leading zeros
// past any length, a sign before them, and then the next token; a token cut
// short would be read as two numbers.
TEST(NumberReader, ReadsANumberWholeWhateverItsLength) {
    const std::string zeros(3 << 20, '0');
    struct Case {
        std::string input;
        Status status;
        std::int32_t value;
    };
    const Case cases[] = {
        {zeros + "5 7", Status::Number, 5},
        {"-" + zeros + "9 7", Status::Number, -9},
        {"+" + zeros + "2147483647 7", Status::Number, INT32_MAX},
        {"-" + zeros + "2147483648 7", Status::Number, INT32_MIN},
        {zeros + " 7", Status::Number, 0},
        {zeros + "2147483648 7", Status::OutOfRange, 0},
        {zeros + "12345678901 7", Status::OutOfRange, 0},
        {zeros + "5x 7", Status::Invalid, 0},
    };
    for (const Case& c : cases) {
        Input in(c.input);
        NumberReader reader(in);
        const NumberReader::Token token = reader.next();
        EXPECT_EQ(token.status, c.status) << c.input.substr(c.input.size() - 16);
        EXPECT_EQ(token.value, c.value) << c.input.substr(c.input.size() - 16);
        if (c.status == Status::Number) {
            const NumberReader::Token after = reader.next();
            EXPECT_EQ(after.status, Status::Number);
            EXPECT_EQ(after.value, 7);
            EXPECT_EQ(reader.next().status, Status::EndOfInput);
        }
    }
}

}  // namespace

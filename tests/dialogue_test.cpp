#include "tree/dialogue.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Status = NumberReader::Status;

TEST(NumberReader, ReadsWholeTokens) {
    struct Case {
        const char* input;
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
        {"000000000000000000000000000042", Status::Number, 42},
        {"2147483648", Status::OutOfRange, 0},
        {"-2147483649", Status::OutOfRange, 0},
        {"99999999999999999999999999999999999999999999999999", Status::OutOfRange, 0},
        {"", Status::EndOfInput, 0},
        {" \r\n\v\f", Status::EndOfInput, 0},
        {"-", Status::Invalid, 0},
        {"+", Status::Invalid, 0},
        {"--1", Status::Invalid, 0},
        {"1-", Status::Invalid, 0},
        {"12abc", Status::Invalid, 0},
        {"1e3", Status::Invalid, 0},
        {"0x10", Status::Invalid, 0},
        {"4.5", Status::Invalid, 0},
        {"\xef\xbc\x91", Status::Invalid, 0},  // a full-width digit one
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        const NumberReader::Token token = NumberReader(in).next();
        EXPECT_EQ(token.status, c.status) << '"' << c.input << '"';
        EXPECT_EQ(token.value, c.value) << '"' << c.input << '"';
    }
}

TEST(NumberReader, LeavesWhatFollowsTheTokenUnread) {
    std::istringstream in("5 rest");
    NumberReader reader(in);
    EXPECT_EQ(reader.next().value, 5);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, " rest");
}

// Records what the dialogue does with it, and runs out of memory on request.
struct FakeContainer {
    std::vector<std::int32_t> inserted;
    std::size_t failAt = SIZE_MAX;
    mutable int printed = 0;

    void insert(std::int32_t value) {
        if (inserted.size() == failAt) {
            throw std::bad_alloc();
        }
        inserted.push_back(value);
    }
    void print(std::ostream& out) const {
        ++printed;
        out << "<tree>";
    }
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome converse(FakeContainer& container, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runDialogue(container, "count? ", Console{in, out, err, "prog"});
    return {status, out.str(), err.str()};
}

TEST(RunDialogue, InsertsInInputOrderThenPrintsOnce) {
    FakeContainer container;
    const Outcome outcome = converse(container, "3 30 -10 20 99");
    EXPECT_EQ(container.inserted, (std::vector<std::int32_t>{30, -10, 20}));
    EXPECT_EQ(container.printed, 1);
    EXPECT_EQ(
        outcome.out,
        "count? Enter 3 number(s) to be inserted to the tree, separate them by space: <tree>");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(RunDialogue, NothingIsPrintedWithoutAPositiveCount) {
    for (const char* input : {"0 1 2", "-1", "", "x"}) {
        FakeContainer container;
        const Outcome outcome = converse(container, input);
        EXPECT_EQ(outcome.out, "count? ") << input;
        EXPECT_TRUE(container.inserted.empty()) << input;
        EXPECT_EQ(container.printed, 0) << input;
    }
}

TEST(RunDialogue, RunningOutOfMemoryKeepsWhatWasInserted) {
    FakeContainer container;
    container.failAt = 2;
    const Outcome outcome = converse(container, "4 1 2 3 4");
    EXPECT_EQ(container.inserted, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(container.printed, 1);
    EXPECT_EQ(outcome.err, "prog: memory exhausted\n");
    EXPECT_EQ(outcome.status, 1);
}

TEST(RunDialogue, AFailedOutputEndsTheDialogue) {
    FakeContainer container;
    std::istringstream in("2 1 2");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(runDialogue(container, "count? ", Console{in, out, err, "prog"}), 1);
    EXPECT_TRUE(container.inserted.empty());
    EXPECT_EQ(err.str().rfind("prog: write error", 0), 0u) << err.str();
}

}  // namespace

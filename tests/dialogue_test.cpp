#include "dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bst.h"
#include "bst_operations.h"
#include "heap_operations.h"
#include "min_heap.h"
#include "model.h"
#include "string_output.h"

using namespace trees;

namespace {

// Records what the dialogue does with it, and runs out of memory on request.
// Its tree is always the empty one.
struct FakeContainer {
    std::vector<std::int32_t> inserted;
    std::size_t failAt = SIZE_MAX;
    mutable int printed = 0;  // drawings, as its hooks count them
    static const Node* rootNode() { return nullptr; }
    static std::size_t size() { return 0; }

    bool insert(std::int32_t value) {
        if (inserted.size() == failAt) {
            return false;
        }
        inserted.push_back(value);
        return true;
    }
};

// The drawing of the empty tree.
const std::string drawn = "The tree is rotated side-ways to the left:\n";

// Tells each insertion as a line of its own.
class FakeSteps : public StepTeller {
public:
    using StepTeller::StepTeller;
    void inserted(std::int32_t value) {
        part().write("Insert ");
        out_.writeNumber(value);
        out_.write(": ");
        out_.writeNumber(value);
        out_.write(" goes in as the root");
        changed();
    }
};

// Tells each insertion, and counts the drawings.
template <typename Container>
class FakeHooks final : public ProgramHooks<Container> {
public:
    bool insertTold(Container& container, std::int32_t value, StepLog& log) override {
        if (!container.insert(value)) {
            return false;
        }
        FakeSteps steps(log);
        steps.inserted(value);
        steps.finish();
        return true;
    }
    void prepareInput(Container&) override {}
    void drawnBeside(const Container& container, Document&, const Options&,
                     const Highlight*) const override {
        ++container.printed;
    }
    void finishInput(Container&, StepLog&) override {}
    void runOperation(Container&, const Operation&, StepLog&) override {}
    void tellMore(const Container&, const Facts&, Output&) const override {}
};

// One that takes its insertions in groups of three once it holds two values.
struct GroupingContainer : FakeContainer {
    static constexpr std::size_t group = 3;
    std::vector<std::size_t> groups;  // the size of each group given

    bool groupsPay() const { return inserted.size() >= 2; }
    std::size_t insertGroup(const std::int32_t* values, std::size_t count) {
        groups.push_back(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!insert(values[i])) {
                return i;
            }
        }
        return count;
    }
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The hooks of each container's program.
template <typename Container>
struct HooksOf {
    using Type = FakeHooks<Container>;
};
template <>
struct HooksOf<MinHeap> {
    using Type = HeapHooks;
};
template <>
struct HooksOf<Bst> {
    using Type = SearchHooks;
};

template <typename Container>
Outcome converse(Container& container, const std::string& input, Options options = {},
                 std::size_t outputCapacity = SIZE_MAX) {
    Input in(input);
    StringOutput out(outputCapacity);
    StringOutput err;
    typename HooksOf<Container>::Type hooks;
    const int status =
        runDialogue(container, hooks, "count? ", Console{in, out, err, "prog"}, options);
    return {status, out.text(), err.text()};
}

const std::string ask = "Enter 3 number(s) to be inserted to the tree, separate them by space: ";

TEST(RunDialogue, InsertsInInputOrderThenPrintsOnce) {
    FakeContainer container;
    const Outcome outcome = converse(container, "3 30 -10 20 99");
    EXPECT_EQ(container.inserted, (std::vector<std::int32_t>{30, -10, 20}));
    EXPECT_EQ(container.printed, 1);
    EXPECT_EQ(outcome.out, "count? " + ask + drawn);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(RunDialogue, NothingIsPrintedWithoutAPositiveCount) {
    struct Case {
        const char* input;
        const char* err;
        int status;
    };
    const Case cases[] = {
        {"0 1 2", "", 0},
        {"-1", "", 0},
        {"", "prog: missing count\n", 1},
        {"x", "prog: invalid count 'x'\n", 1},
        {"99999999999", "prog: count '99999999999' is out of range\n", 1},
    };
    for (const Case& c : cases) {
        FakeContainer container;
        const Outcome outcome = converse(container, c.input);
        EXPECT_EQ(outcome.out, "count? ") << c.input;
        EXPECT_EQ(outcome.err, c.err) << c.input;
        EXPECT_EQ(outcome.status, c.status) << c.input;
        EXPECT_TRUE(container.inserted.empty()) << c.input;
        EXPECT_EQ(container.printed, 0) << c.input;
    }
}

TEST(RunDialogue, AllTakesEveryNumberWithoutQuestions) {
    struct Case {
        const char* input;
        std::vector<std::int32_t> inserted;
        const char* err;
        int status;
    };
    const Case cases[] = {
        {"", {}, "", 0},
        {" 3\n1\t2 ", {3, 1, 2}, "", 0},
        {"1 2 x 4", {1, 2}, "prog: invalid number 'x' (the 3rd number)\n", 1},
        {"7 2147483648", {7}, "prog: number '2147483648' is out of range (the 2nd number)\n", 1},
        {"1 2 3 4 5 6 7 8 9 10 11 12 x",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         "prog: invalid number 'x' (the 13th number)\n",
         1},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 x",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         "prog: invalid number 'x' (the 22nd number)\n",
         1},
    };
    for (const Case& c : cases) {
        FakeContainer container;
        Options options;
        options.all = true;
        const Outcome outcome = converse(container, c.input, options);
        EXPECT_EQ(container.inserted, c.inserted) << c.input;
        EXPECT_EQ(outcome.out, drawn) << c.input;
        EXPECT_EQ(outcome.err, c.err) << c.input;
        EXPECT_EQ(outcome.status, c.status) << c.input;
    }
}

TEST(RunDialogue, RunningOutOfMemoryKeepsWhatWasInserted) {
    for (const bool steps : {false, true}) {
        FakeContainer container;
        container.failAt = 2;
        Options options;
        options.steps = steps;
        const Outcome outcome = converse(container, "4 1 2 3 4", options);
        EXPECT_EQ(container.inserted, (std::vector<std::int32_t>{1, 2}));
        // With steps, the tree as it stands was shown after the last step.
        EXPECT_EQ(container.printed, steps ? 2 : 1);
        EXPECT_EQ(outcome.err, "prog: memory exhausted\n");
        EXPECT_EQ(outcome.status, 1);
    }
}

// Reading a group ahead changes nothing that is seen: not the order, not
// the diagnostics, even when memory runs out for a number before a bad one
// that only reading ahead reached, and not the steps, which go one by one.
TEST(RunDialogue, InsertingInGroupsIsSeenAsOneAtATime) {
    struct Case {
        const char* input;
        std::size_t failAt;
        bool steps;
        std::vector<std::size_t> groups;
    };
    const Case cases[] = {
        {"8 1 2 3 4 5 6 7 8", SIZE_MAX, false, {3, 3}},
        {"6 1 2 3 4 5 6", SIZE_MAX, false, {3, 1}},
        {"5 1 2 3 4 5", SIZE_MAX, false, {3}},
        {"4 1 2 3 x", SIZE_MAX, false, {1}},
        {"4 1 2 3 4", SIZE_MAX, true, {}},
        {"5 1 2 3 4 x", 3, false, {2}},
        {"9 1 2 3 4", 3, false, {2}},
        {"9 1 2 3", 2, false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        GroupingContainer grouping;
        FakeContainer single;
        grouping.failAt = c.failAt;
        single.failAt = c.failAt;
        Options options;
        options.steps = c.steps;
        const Outcome expected = converse(single, c.input, options);
        const Outcome outcome = converse(grouping, c.input, options);
        EXPECT_EQ(grouping.inserted, single.inserted);
        EXPECT_EQ(grouping.groups, c.groups);
        EXPECT_EQ(outcome.out, expected.out);
        EXPECT_EQ(outcome.err, expected.err);
        EXPECT_EQ(outcome.status, expected.status);
    }
}

TEST(RunDialogue, AFailedOutputEndsTheDialogue) {
    // Full at once, and full in the middle of the second question.
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{20}}) {
        FakeContainer container;
        const Outcome outcome = converse(container, "2 1 2", {}, capacity);
        EXPECT_TRUE(container.inserted.empty()) << capacity;
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "prog: write error: No space left on device\n");
    }
}

TEST(RunDialogue, CountsNumbersPastThirtyTwoBits) {
    // The count of numbers read under --all is 64 bits wide: a far larger
    // input than a test can feed is reached through the seam.
    Input in("5 x");
    StringOutput out;
    StringOutput err;
    Options options;
    options.all = true;
    Dialogue dialogue(Console{in, out, err, "prog"}, options);
    dialogue.countAsRead(2'147'483'647);
    ASSERT_TRUE(dialogue.start(""));
    EXPECT_EQ(dialogue.nextNumber(), std::optional<std::int32_t>(5));
    EXPECT_EQ(dialogue.nextNumber(), std::nullopt);
    EXPECT_EQ(dialogue.finish(), 1);
    EXPECT_EQ(err.text(), "prog: invalid number 'x' (the 2147483649th number)\n");
}

// With steps, each insertion is followed by its line and the tree as it then
// stands, which must be the tree of that prefix of the input.
template <typename Container>
void checkSteps(const std::vector<std::int32_t>& values) {
    if (values.size() > 100) {
        return;  // the output grows with the square of the input
    }
    std::string input;
    for (const std::int32_t value : values) {
        input += std::to_string(value) + " ";
    }
    for (const Format layout : {Format::sideways, Format::topDown}) {
        Container container;
        Options options;
        options.all = true;
        options.steps = true;
        options.format = layout;
        const Outcome outcome = converse(container, input, options);
        ASSERT_EQ(outcome.status, 0);

        std::string expected;
        Container prefix;
        for (const std::int32_t value : values) {
            EXPECT_TRUE(prefix.insert(value));
            StringOutput tree;
            render(tree, prefix.rootNode(), layout);
            // A blank line parts each step from the one before.
            expected += std::string(expected.empty() ? "" : "\n") + "Insert " +
                        std::to_string(value) + ": ...\n" + tree.text();
        }
        if (values.empty()) {
            StringOutput tree;
            render(tree, prefix.rootNode(), layout);
            expected = tree.text();
        }
        // The step lines are checked on their own; here they only must be
        // where they belong.
        std::string actual;
        std::size_t start = 0;
        while (start < outcome.out.size()) {
            std::size_t end = outcome.out.find('\n', start) + 1;
            std::string line = outcome.out.substr(start, end - start);
            if (line.rfind("Insert ", 0) == 0) {
                line = line.substr(0, line.find(':') + 1) + " ...\n";
            }
            actual += line;
            start = end;
        }
        ASSERT_EQ(actual, expected);
    }
}

// The text without its escape sequences.
std::string withoutColour(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            i = text.find('m', i);
            continue;
        }
        plain += text[i];
    }
    return plain;
}

// Colour marks what the steps name, and never changes the text.
template <typename Container>
void checkColour(const std::vector<std::int32_t>& values) {
    if (values.size() > 30) {
        return;
    }
    std::string input;
    for (const std::int32_t value : values) {
        input += std::to_string(value) + " ";
    }
    for (const Format layout : {Format::sideways, Format::topDown}) {
        for (const bool eachSwap : {false, true}) {
            Options options;
            options.all = true;
            options.steps = true;
            options.eachSwap = eachSwap;
            options.format = layout;
            Container plain;
            const Outcome without = converse(plain, input, options);
            options.colour = true;
            Container coloured;
            const Outcome with = converse(coloured, input, options);
            ASSERT_EQ(withoutColour(with.out), without.out);
            EXPECT_EQ(with.out.find("\x1b[1;32m") != std::string::npos, !values.empty());
            EXPECT_EQ(without.out.find('\x1b'), std::string::npos);
        }
    }
}

TEST(Steps, ColourChangesNoTextAndMarksWhatTheyName) {
    checkGeneratedInputs(checkColour<MinHeap>);
    checkGeneratedInputs(checkColour<Bst>);
}

TEST(Steps, EachStepShowsTheTreeOfThatPrefix) {
    checkGeneratedInputs(checkSteps<MinHeap>);
    checkGeneratedInputs(checkSteps<Bst>);
}

template <typename Container>
std::vector<std::string> stepLines(const std::string& input) {
    Container container;
    Options options;
    options.all = true;
    options.steps = true;
    const Outcome outcome = converse(container, input, options);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < outcome.out.size();) {
        const std::size_t end = outcome.out.find('\n', start);
        if (outcome.out.compare(start, 7, "Insert ") == 0) {
            lines.push_back(outcome.out.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

TEST(Steps, SayWhatEachInsertionDid) {
    // One line per insertion; each is long, so it is built from its parts.
    // A heap's nodes are named by their level-order positions.
    const std::vector<std::string> heapSteps{
        "Insert 5: 5 goes in as the root.",
        std::string("Insert 3: 3 goes in at position 2, as the left child of 5 (position 1); ") +
            "3 < 5 (position 1), so they swap; 3 is now the root.",
        std::string("Insert 8: 8 goes in at position 3, as the right child of 3 (position 1); ") +
            "8 >= 3 (position 1), so it stays at position 3.",
        std::string("Insert 1: 1 goes in at position 4, as the left child of 5 (position 2); ") +
            "1 < 5 (position 2), so they swap; 1 < 3 (position 1), so they swap; "
            "1 is now the root.",
        std::string("Insert 1: 1 goes in at position 5, as the right child of 3 (position 2); ") +
            "1 < 3 (position 2), so they swap; 1 >= 1 (position 1), so it stays at position 2.",
    };
    EXPECT_EQ(stepLines<MinHeap>("5 3 8 1 1"), heapSteps);
    // A search tree's, by their depths.
    const std::vector<std::string> treeSteps{
        "Insert 5: 5 goes in as the root.",
        "Insert 3: 3 < 5, go left; 3 goes in at depth 1, as the left child of 5 (depth 0).",
        "Insert 8: 8 >= 5, go right; 8 goes in at depth 1, as the right child of 5 (depth 0).",
        std::string("Insert 1: 1 < 5, go left; 1 < 3, go left; ") +
            "1 goes in at depth 2, as the left child of 3 (depth 1).",
        std::string("Insert 5: 5 >= 5, go right; 5 < 8, go left; ") +
            "5 goes in at depth 2, as the left child of 8 (depth 1).",
    };
    EXPECT_EQ(stepLines<Bst>("5 3 8 1 5"), treeSteps);
}

}  // namespace

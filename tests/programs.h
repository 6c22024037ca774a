#ifndef TESTS_PROGRAMS_H
#define TESTS_PROGRAMS_H

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bst_operations.h"
#include "command_line.h"
#include "heap_operations.h"
#include "layout.h"
#include "string_output.h"
#include "top_down.h"

using namespace trees;

// The built programs, and what they print, for the tests that run them.

inline const std::string heaptree = HEAPTREE_PATH;
inline const std::string searchtree = SEARCHTREE_PATH;

inline const std::string heapPrompt =
    "How many numbers do you want to add to the min binary heap? ";
inline const std::string bstPrompt = "How many numbers do you want to add to the bst? ";
inline const std::string header = "The tree is rotated side-ways to the left:\n";

inline std::string askFor(const std::string& count) {
    return "Enter " + count + " number(s) to be inserted to the tree, separate them by space: ";
}

struct ProgramUnderTest {
    const char* name;
    const std::string* path;
    const std::string* prompt;
    // The rendering of `values` as the program's container makes it, and
    // the fingerprint of its top-down drawing in columns.
    std::string (*render)(const std::vector<std::int32_t>& values, Format layout);
    std::uint64_t (*drawing)(const std::vector<std::int32_t>& values, bool tidy);
};

inline void PrintTo(const ProgramUnderTest& program, std::ostream* os) {
    *os << program.name;
}

template <typename Container>
std::string rendering(const std::vector<std::int32_t>& values, Format layout = Format::sideways) {
    StringOutput out;
    printAfter<Container>(out, values, layout);
    return out.text();
}

// The top-down drawing, `tidy` or the one that needs no memory, which a
// program falls back to when the layout's cannot be had.
template <typename Container>
std::uint64_t drawingOf(const std::vector<std::int32_t>& values, bool tidy) {
    Container container;
    for (const std::int32_t value : values) {
        EXPECT_TRUE(container.insert(value));
    }
    Fingerprint out;
    (tidy ? drawTopDown : drawTopDownInColumns)(out, container.rootNode(), nullptr,
                                                LineStyle::ascii, nullptr);
    return out.value();
}

// Every option of either program, each once, in the order of heaptree's
// table and then searchtree's own.
inline std::vector<OptionEntry> everyOption() {
    std::vector<OptionEntry> every;
    for (const Program* program : {&heapProgram, &searchProgram}) {
        for (const OptionEntry& entry : *program) {
            bool seen = false;
            for (const OptionEntry& known : every) {
                seen = seen || std::string_view(known.name) == entry.name;
            }
            if (!seen) {
                every.push_back(entry);
            }
        }
    }
    return every;
}

// Whether `program` takes the option of `entry`'s name.
inline bool takesOption(const Program& program, const OptionEntry& entry) {
    return std::any_of(program.begin(), program.end(), [&entry](const OptionEntry& own) {
        return std::string_view(own.name) == entry.name;
    });
}

// Both programs, for tests that run each.
std::vector<ProgramUnderTest> bothPrograms();

#endif

#ifndef TESTS_PROGRAMS_H
#define TESTS_PROGRAMS_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "layout.h"
#include "string_output.h"
#include "top_down.h"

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
    std::string (*render)(const std::vector<std::int32_t>& values, Layout layout);
    std::uint64_t (*drawing)(const std::vector<std::int32_t>& values);
};

inline void PrintTo(const ProgramUnderTest& program, std::ostream* os) {
    *os << program.name;
}

template <typename Container>
std::string rendering(const std::vector<std::int32_t>& values, Layout layout = Layout::sideways) {
    StringOutput out;
    printAfter<Container>(out, values, layout);
    return out.text();
}

// The top-down drawing that needs no memory, which a program falls back to
// once memory ran out.
template <typename Container>
std::uint64_t drawingOf(const std::vector<std::int32_t>& values) {
    Container container;
    for (const std::int32_t value : values) {
        EXPECT_TRUE(container.insert(value));
    }
    Fingerprint out;
    drawTopDownInColumns<Container::links>(out, const_cast<Node*>(container.rootNode()));
    return out.value();
}

// Both programs, for tests that run each.
std::vector<ProgramUnderTest> bothPrograms();

#endif

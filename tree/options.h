#ifndef TREE_OPTIONS_H
#define TREE_OPTIONS_H

#include <cstdint>

#include "layout.h"

// The two programs, which take options of their own besides the shared.
enum class Program : unsigned { heap = 1, searchTree = 2 };

constexpr unsigned bits(Program program) {
    return static_cast<unsigned>(program);
}

// The orders in which a tree's values can be listed.
enum class TreeOrder { in, pre, post, level };

// What can be done to a tree once all the numbers are in.
enum class OperationKind {
    pop,     // take the minimum out, `count` times (heap)
    sort,    // take every value out, smallest first (heap)
    find,    // look for `value` (search tree)
    remove,  // delete the first node that holds `value` (search tree)
    order,   // after the tree: its values in the order `value` (a TreeOrder)
    info,    // after the tree: its facts
};

struct Operation {
    OperationKind kind;
    std::int32_t value = 0;  // pop: how many times; find, remove: the value
};

// Orders and facts are told after the tree; the rest change it, before.
inline bool isReport(const Operation& operation) {
    return operation.kind == OperationKind::order || operation.kind == OperationKind::info;
}

// How a program runs, as its command line chose.
struct Options {
    bool all = false;       // every number up to the end of input; no prompts, no count
    bool steps = false;     // tell each insertion and operation, and show the tree after it
    bool eachSwap = false;  // with steps: show the tree after each swap of a heap too
    int pause = -1;         // with steps: the terminal to wait on for Enter before each
    bool colour = false;    // with steps: colour what each step names
    bool heapify = false;   // link the numbers in input order, then build the heap bottom-up
    Layout layout = Layout::sideways;
    // The command line, read again for its operations in order (see
    // command_line.h), so that however many it holds, none needs memory.
    int argc = 0;
    char** argv = nullptr;
    bool operations = false;  // whether it holds any that change the tree
    bool reports = false;     // whether it holds any orders or facts
};

#endif

#ifndef TREE_STEPS_H
#define TREE_STEPS_H

#include <cstdint>

#include "node.h"
#include "output.h"

// What an insertion did, as the containers tell it to an observer of their
// `insert`. Each insertion reports, in order, either `becameRoot`, or the
// comparisons on its search path (`passed`, search tree), `linked`, and then
// its rise (`swapped` for each swap, then `stayed` or `reachedRoot`, heap).
// A side is always Side::left or Side::right.

// The observer of an insertion that nobody watches: every call is empty and
// inlined away, so that `insert` compiles to what it would be without one.
struct NoSteps {
    void becameRoot(std::int32_t) {}
    void passed(std::int32_t, const Node&, Side) {}
    void linked(std::int32_t, const Node&, Side) {}
    void swapped(std::int32_t, std::int32_t) {}
    void stayed(std::int32_t, std::int32_t) {}
    void reachedRoot(std::int32_t) {}
};

// Tells one insertion to a learner as one line, for example
//   Insert 1: 1 goes in as the left child of 5; 1 < 5, so they swap; 1 is now the root.
// Writes only into the output's own buffer, so it needs no memory.
class StepWriter {
public:
    StepWriter(Output& out, std::int32_t value) : out_(out), value_(value) {}

    void becameRoot(std::int32_t value);
    void passed(std::int32_t value, const Node& at, Side side);
    void linked(std::int32_t value, const Node& parent, Side side);
    void swapped(std::int32_t value, std::int32_t parentValue);
    void stayed(std::int32_t value, std::int32_t parentValue);
    void reachedRoot(std::int32_t value);

    // Ends the line, when anything was told.
    void finish();

private:
    // Begins the next part of the line.
    void part();

    Output& out_;
    std::int32_t value_;
    bool started_ = false;
};

#endif

#ifndef TREE_STEPS_H
#define TREE_STEPS_H

#include <cstdint>
#include <string_view>

#include "node.h"
#include "output.h"

// What an insertion did, as the containers tell it to an observer of their
// `insert`. Each insertion reports, in order, either `becameRoot`, or the
// comparisons on its search path (`passed`, search tree), `linked`, and then
// its rise (`swapped` for each swap, then `stayed` or `reachedRoot`, heap).
// A side is always Side::left or Side::right.

// The observer of an insertion that nobody watches: every call is empty and
// inlined away, so that `insert` compiles to what it would be without one.
// The same observer serves the operations that take a tree apart: a sink
// (`sank` for each swap down, then `settled` or `reachedBottom`), each sink
// of a bottom-up build between `sinking` and `sunk`, a search (`passed`,
// then `found` or nothing), and a delete: the search, then `removedLeaf`,
// `liftedChild` (the side of the only child) or `tookSuccessor` (its value
// and depth).
struct NoSteps {
    void becameRoot(std::int32_t) {}
    void passed(std::int32_t, const Node&, Side) {}
    void linked(std::int32_t, const Node&, Side) {}
    void swapped(std::int32_t, std::int32_t) {}
    void stayed(std::int32_t, std::int32_t) {}
    void reachedRoot(std::int32_t) {}
    void movedToRoot(std::int32_t) {}
    void sank(std::int32_t, std::int32_t) {}
    void settled(std::int32_t, std::int32_t) {}
    void reachedBottom(std::int32_t) {}
    void sinking(std::int32_t) {}
    void sunk() {}
    void found(std::int32_t, std::int64_t) {}
    void removedLeaf() {}
    void liftedChild(Side) {}
    void tookSuccessor(std::int32_t, std::int64_t) {}
};

// One line of steps: its parts apart by "; ", and a period at its end.
// Writes only into the output's own buffer, so it needs no memory.
class StepLine {
public:
    explicit StepLine(Output& out) : out_(out) {}

    bool started() const { return started_; }
    // Goes on as though nothing was told yet: the next part follows what
    // was written, a heading, with no "; " before it.
    void resume() { started_ = false; }
    // Begins the next part.
    Output& part() {
        out_.write(started_ ? "; " : "");
        started_ = true;
        return out_;
    }
    // Ends the line, when anything was told.
    void finish() {
        if (started_) {
            out_.write('.');
            out_.endLine();
            started_ = false;
        }
    }

private:
    Output& out_;
    bool started_ = false;
};

// The name of a side, "left" or "right".
std::string_view sideName(Side side);

// Tells one insertion to a learner as one line, for example
//   Insert 1: 1 goes in as the left child of 5; 1 < 5, so they swap; 1 is now the root.
// Writes only into the output's own buffer, so it needs no memory.
class StepWriter : public NoSteps {
public:
    StepWriter(Output& out, std::int32_t value) : out_(out), line_(out), value_(value) {}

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
    StepLine line_;
    std::int32_t value_;
};

#endif

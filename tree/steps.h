#ifndef TREE_STEPS_H
#define TREE_STEPS_H

#include <cstdint>
#include <string_view>

#include "highlight.h"
#include "layout.h"
#include "node.h"
#include "options.h"
#include "output.h"

// What an operation of a container did, as the container tells it to an
// observer. An insertion reports either `becameRoot`, or the comparisons on
// its search path (`passed`, search tree), `linked`, and then its rise
// (`swapped` before each swap and `afterChange` after it, then `stayed` or
// `reachedRoot`, heap). A pop reports `movedToRoot` while the last node is
// still linked and `afterChange` once its value is at the root, then its
// sink: `sank` and `afterChange` for each swap down,
// then `settled` or `reachedBottom`; a bottom-up build reports each sink
// between `sinking` and `sunk`. A search reports `passed`, then `found` or
// nothing; a delete, the search, then `removedLeaf`, `liftedChild` (the side
// of the only child) or `tookSuccessor` (its value and depth). A side is
// always Side::left or Side::right; nodes are told as they stand before the
// swap that follows.
//
// The observer that nobody watches: every call is empty and inlined away, so
// that an operation compiles to what it would be without one.
struct NoSteps {
    void becameRoot(std::int32_t) {}
    void passed(std::int32_t, const Node&, Side) {}
    void linked(std::int32_t, const Node&, Side) {}
    void swapped(const Node&, const Node&) {}
    void afterChange() {}
    void stayed(const Node&, const Node&) {}
    void reachedRoot(std::int32_t) {}
    void movedToRoot(const Node&) {}
    void sank(const Node&, const Node&) {}
    void settled(const Node&, const Node&) {}
    void reachedBottom(const Node&) {}
    void sinking(const Node&) {}
    void sunk() {}
    void found(std::int32_t, std::int64_t) {}
    void removedLeaf() {}
    void liftedChild(Side) {}
    void tookSuccessor(std::int32_t, std::int64_t) {}
};

// The level-order position of a node of a heap, whose parent links are all
// set: 1 for the root, and 2k and 2k + 1 for the children of k, as the array
// behind a heap numbers them.
std::uint64_t positionOf(const Node& node);

// The name of a side, "left" or "right".
std::string_view sideName(Side side);

// How a tree is drawn again between steps: `draw(tree, out, layout,
// highlight)`.
struct Redraw {
    void (*draw)(const void* tree, Output& out, Layout layout, const Highlight* highlight);
    const void* tree;

    template <typename Container>
    static Redraw of(const Container& container) {
        return {[](const void* drawn, Output& out, Layout layout, const Highlight* highlight) {
                    static_cast<const Container*>(drawn)->print(out, layout, highlight);
                },
                &container};
    }
};

// Where the steps of a run are told: one step is a line, then the tree as it
// then stands when it changed, and a blank line parts each step from the
// last, so that a script can split them. With --pause, each waits for Enter
// on the terminal first. Writes only into the output's own buffer, so it
// needs no memory.
class StepLog {
public:
    StepLog(Output& out, const Options& options, Redraw redraw)
        : out_(out), options_(options), redraw_(redraw) {}

    Output& out() { return out_; }
    const Options& options() const { return options_; }

    // Begins a step.
    void begin();
    // Begins a step's line: with the graphs of --dot, a comment of DOT.
    void beginLine();
    // Draws the tree, which changed, coloured as `highlight` says when
    // colour is on.
    void draw(const Highlight& highlight = {});
    // Whether the tree was drawn as it stands now.
    bool current() const { return current_; }
    void changed() { current_ = false; }

private:
    Output& out_;
    const Options& options_;
    Redraw redraw_;
    bool told_ = false;
    bool current_ = false;
};

// Tells the steps of one operation, a line at a time: parts apart by "; ",
// a period at the end of each line, the tree after it when it changed. With
// `eachSwap`, a line ends and the tree is drawn at each change of the tree,
// so the placing of a value and each swap are steps of their own.
class StepTeller : public NoSteps {
public:
    explicit StepTeller(StepLog& log) : log_(log), out_(log.out()) {}
    virtual ~StepTeller() = default;
    StepTeller(const StepTeller&) = delete;
    StepTeller& operator=(const StepTeller&) = delete;
    StepTeller(StepTeller&&) = delete;
    StepTeller& operator=(StepTeller&&) = delete;

    void afterChange() { changed(); }

    // Ends the line, and draws the tree when it changed.
    void finish();

protected:
    // Begins the next part; the first of a step follows its heading.
    Output& part();
    // The tree changed: with `eachSwap`, that ends the step.
    void changed();
    // A heap's value, and the position where it stands.
    void named(const Node& node);
    // The next part follows what was just written, with no "; " before it.
    void resume() { fresh_ = true; }
    // What a step begins with, "Insert 5: " say, for the first of an
    // operation; the steps after it, with `eachSwap`, have none.
    virtual void heading() {}

    StepLog& log_;
    Output& out_;
    Highlight highlight_;  // what the next drawing colours

private:
    bool open_ = false;     // a line was begun
    bool fresh_ = false;    // its next part follows without a separator
    bool started_ = false;  // the operation's first line was begun
};

// Tells one insertion to a learner, for example
//   Insert 1: 1 goes in at position 4, as the left child of 5 (position 2);
//   1 < 5 (position 2), so they swap; 1 < 3 (position 1), so they swap;
//   1 is now the root.
// (one line), naming a heap's nodes by their positions and a search tree's
// by their depths.
class StepWriter : public StepTeller {
public:
    StepWriter(StepLog& log, std::int32_t value, Program program)
        : StepTeller(log), value_(value), program_(program) {}

    void becameRoot(std::int32_t value);
    void passed(std::int32_t value, const Node& at, Side side);
    void linked(std::int32_t value, const Node& parent, Side side);
    void swapped(const Node& node, const Node& parent);
    void stayed(const Node& node, const Node& parent);
    void reachedRoot(std::int32_t value);

private:
    void heading() override;

    std::int32_t value_;
    Program program_;
    std::int64_t depth_ = 0;  // of the search tree's node reached
};

// What a sink or a search shows in colour, for the tellers of the
// containers' other operations: the pair that swaps, where a value rests.
inline void swapping(Highlight& highlight, const Node& one, const Node& other) {
    highlight.swapped[0] = &one;
    highlight.swapped[1] = &other;
    highlight.rest = &other;
    highlight.restAtRoot = false;
}

#endif

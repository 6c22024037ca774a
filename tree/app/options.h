#ifndef TREE_OPTIONS_H
#define TREE_OPTIONS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "facts.h"
#include "layout.h"

namespace trees {

// What is done to a tree once all the numbers are in, in the order of the
// command line: one of the program's own operations, which change the tree
// and are done before it is printed, or a report told after it.
struct Operation {
    // insert: one value; random: `value` values from the generator that
    // starts at `run` (random.h).
    enum class Kind { own, order, info, insert, random };
    Kind kind = Kind::own;
    unsigned own = 0;                 // own: which, as the program's table numbers them
    std::int32_t value = 0;           // own and insert: what its option was given
    TreeOrder order = TreeOrder::in;  // order: which
    std::uint64_t run = 0;            // random: the run number
    bool runKnown = false;            // random: given, or taken once the line was good
};

inline bool isReport(const Operation& operation) {
    return operation.kind == Operation::Kind::order || operation.kind == Operation::Kind::info;
}

// The operations of a command line, parsed once at start-up, before any
// node exists. The first few are held here, so that a run with no more
// than that needs no memory even when none is left from the start; more
// go into room for as many as the command line could hold.
class OperationList {
public:
    OperationList() = default;
    // Room for `most`, beyond the few held here, when it can be had.
    explicit OperationList(std::size_t most)
        : more_(most > held ? static_cast<Operation*>(std::malloc(most * sizeof(Operation)))
                            : nullptr),
          most_(most) {}

    // False, with nothing added, when there is no room left.
    bool add(const Operation& operation) {
        if (count_ == (more_ != nullptr ? most_ : std::min(most_, held))) {
            return false;
        }
        if (count_ < held) {
            few_[count_++] = operation;
            return true;
        }
        if (count_ == held) {
            std::copy(few_, few_ + held, more_.get());
        }
        more_.get()[count_++] = operation;
        return true;
    }
    const Operation* begin() const { return items(); }
    const Operation* end() const { return items() + count_; }
    Operation* begin() { return const_cast<Operation*>(items()); }
    Operation* end() { return begin() + count_; }

private:
    static constexpr std::size_t held = 16;
    struct Free {
        void operator()(Operation* items) const { std::free(items); }
    };
    const Operation* items() const { return count_ > held ? more_.get() : few_; }

    Operation few_[held];
    std::unique_ptr<Operation, Free> more_;
    std::size_t most_ = 0;
    std::size_t count_ = 0;
};

// How a program runs, as its command line chose.
struct Options {
    bool all = false;       // every number up to the end of input; no prompts, no count
    bool steps = false;     // tell each insertion and operation, and show the tree after it
    bool eachSwap = false;  // with steps: show the tree after each swap too
    int pause = -1;         // with steps: the terminal to wait on for Enter before each
    bool colour = false;    // with steps: colour what each step names
    bool marks = true;      // with steps: fill what each step names in a picture
    Format format = Format::sideways;
    Look look;  // where the nodes go, and the text drawings' lines
    // The terminal's width to wrap the steps' lines at and to warn of a
    // wider drawing at, for any output; 0 for the terminal's own.
    std::uint64_t width = 0;
    // The numbers come from the command line alone (--insert, --random):
    // nothing is asked and no input is read, unless --all or files say so.
    bool readsNumbers = true;
    // The range that --random draws from, both ends in it.
    std::int32_t low = 10;
    std::int32_t high = 99;
    // The practice mode, its kind of question one of the program's own
    // options.
    bool quiz = false;
    // Where the answers come from: the terminal, or the file of --answers.
    int answers = -1;
    bool answersFromFile = false;
    std::string_view caption;  // of a picture, or a page's heading
    bool operations = false;   // whether the command line holds any that change the tree
    bool noTree = false;       // leave out the drawing of the finished tree
    // The files to read the numbers from, in turn, instead of standard input.
    char* const* files = nullptr;
    std::size_t fileCount = 0;
    // A file named by a word that followed an option whose value is
    // optional, and is one of its values: what to write instead, when the
    // file cannot be read.
    struct Hint {
        const char* file;
        const char* option;
    };
    static constexpr std::size_t mostHints = 4;
    Hint hints[mostHints] = {};
    std::size_t hintCount = 0;
    // The options as the command line gave them, files left out, for the
    // engine of a page to run the same run with.
    char* const* arguments = nullptr;
    std::size_t argumentCount = 0;
    // The engine that a page carries, the program itself as WebAssembly in
    // base64; empty for a page that draws every step in advance, and for
    // every other run than a page of steps.
    std::string_view engine;
};

}  // namespace trees

#endif

#ifndef TREE_COMMAND_LINE_H
#define TREE_COMMAND_LINE_H

#include <getopt.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "options.h"
#include "output.h"

namespace trees {

// A word that an option takes, and the value it stands for: coreutils'
// argmatch pairs of words and values, as one table of pairs.
template <typename Value>
struct Choice {
    const char* word;
    Value value;
};

// The words of an option that takes one, whatever their values' type, for
// the parser, its messages and the completion alike. The values themselves
// are read, typed, by what knows the table: `value<Value>`.
class Choices {
public:
    constexpr Choices() = default;
    template <typename Value, std::size_t count>
    constexpr Choices(const Choice<Value> (&table)[count])  // NOLINT(google-explicit-constructor)
        : table_(table), count_(count), wordAt_(&wordAt<Value>) {}

    std::size_t size() const { return count_; }
    const char* operator[](std::size_t at) const { return wordAt_(table_, at); }
    // The place of `word` in the table, if it is one of its words.
    std::optional<std::size_t> find(std::string_view word) const;
    // The value of the word at `at`, of a table of `Value`s.
    template <typename Value>
    Value value(std::size_t at) const {
        assert(wordAt_ == &wordAt<Value>);
        return static_cast<const Choice<Value>*>(table_)[at].value;
    }

private:
    template <typename Value>
    static const char* wordAt(const void* table, std::size_t at) {
        return static_cast<const Choice<Value>*>(table)[at].word;
    }

    const void* table_ = nullptr;
    std::size_t count_ = 0;
    const char* (*wordAt_)(const void*, std::size_t) = nullptr;
};

// The options that are a program's own, beside those of `Options`: each
// program's struct of them derives from this, so that the parser can hand
// it to the entries that set it and to nothing else.
struct OwnOptions {};

// When --color colours: its words' values.
enum class When { always, never, automatic };

// What an option does when the command line gives it.
enum class Does {
    all,
    steps,   // its words' values: whether each swap is a step too
    colour,  // its words' values: When
    pause,
    draw,     // draws the tree in the layout `view`
    caption,  // its value captions the picture
    place,    // its words' values: Placement
    lines,    // its words' values: LineStyle
    width,    // its value is the terminal's width
    fit,      // its value is the width to scale a picture to
    noTree,
    order,  // its words' values: TreeOrder
    info,
    help,
    version,
    own,      // sets one of the program's own options, as `setOwn` says
    runOwn,   // adds the program's own operation `operation`, once for each value
    insert,   // adds an insertion for each value
    random,   // adds insertions of values from the generator
    range,    // sets the range --random draws from
    quiz,     // its words name the program's kinds of question, which `setOwn` sets
    answers,  // its value names the file of answers
};

// What the value of an option must be.
enum class Takes {
    nothing,
    word,     // one of its `choices`
    count,    // a whole number, 0 or more
    number,   // a whole number
    numbers,  // whole numbers, apart by commas: "30,50"
    draw,     // N[,RUN]: a count, and a run number if given
    span,     // LOW..HIGH: two whole numbers, the first no greater
};

// One option of a program, for the parser, the usage text, the messages and
// the completion alike. Its fields are in the order a reader of a table
// wants them, not packed: there are a dozen a program.
struct OptionEntry {           // NOLINT(clang-analyzer-optin.performance.Padding)
    const char* name;          // long, without the dashes
    char letter;               // short
    int argument;              // no_argument, required_argument or optional_argument
    const char* argumentName;  // null without an argument
    const char* help;          // lines of the usage text, broken with '\n'
    Does does;
    Takes takes = Takes::nothing;
    // With Takes::word, the words it takes.
    Choices choices = {};
    // The short option takes no argument even when the long one may, so
    // that it groups with others, as -ast does.
    bool letterAlone = false;
    // With Does::own and Does::quiz: sets the program's own option in
    // `own`, the program's struct, as given: `word` is the place of the
    // word given in `choices`, 0 for none.
    void (*setOwn)(OwnOptions& own, std::size_t word) = nullptr;
    Format view = Format::sideways;  // with Does::draw
    unsigned operation = 0;          // with Does::runOwn: which, as the program numbers them
    std::int32_t alone = 0;          // the value of an optional one given none
};

// The two options that both programs take with words and help of each
// program's own; the others that both take, OptionTable holds.
namespace sharedOption {
// --steps, with the words its value may be (the first a step for each
// insertion and operation, the second, where there is one, each swap too)
// and the program's own help of it.
template <std::size_t count>
OptionEntry steps(const Choice<bool> (&grains)[count], const char* text) {
    return {"steps", 's', optional_argument, "EACH", text, Does::steps, Takes::word, grains, true};
}
// --quiz, with the words its value may be (the first its default), the
// program's own help of it, and what sets the kind in the program's own
// options.
template <typename Kind, std::size_t count>
OptionEntry quiz(const Choice<Kind> (&kinds)[count], const char* text,
                 void (*setKind)(OwnOptions& own, std::size_t word)) {
    return {"quiz", 'Q',    optional_argument, "KIND", text, Does::quiz, Takes::word, kinds,
            true,   setKind};
}
}  // namespace sharedOption

// The entries of a program's own options.
namespace ownOption {
// Sets one of the program's own options, as `set` says, and takes no value.
constexpr OptionEntry setting(const char* name, char letter, const char* help,
                              void (*set)(OwnOptions& own, std::size_t word)) {
    OptionEntry entry{name, letter, no_argument, nullptr, help, Does::own};
    entry.setOwn = set;
    return entry;
}
// Sets one to the value of a word of `choices`, as `set` says.
constexpr OptionEntry choosing(const char* name, char letter, const char* argumentName,
                               const char* help, Choices choices,
                               void (*set)(OwnOptions& own, std::size_t word)) {
    OptionEntry entry{name, letter,    required_argument, argumentName,
                      help, Does::own, Takes::word,       choices};
    entry.setOwn = set;
    return entry;
}
// Adds the program's own operation `which`, its value as `takes` says, or
// `alone` when it is optional and not given.
template <typename Which>
constexpr OptionEntry operation(const char* name, char letter, int argument,
                                const char* argumentName, const char* help, Takes takes,
                                Which which, std::int32_t alone = 0) {
    OptionEntry entry{name, letter, argument, argumentName, help, Does::runOwn, takes};
    entry.operation = static_cast<unsigned>(which);
    entry.alone = alone;
    return entry;
}
}  // namespace ownOption

// A program's options in the order --help lists them: those that both
// programs take, with its own --steps and --quiz and, after --no-tree, the
// options that are its own alone.
class OptionTable {
public:
    static constexpr std::size_t most = 32;

    OptionTable(const OptionEntry& steps, std::initializer_list<OptionEntry> own,
                const OptionEntry& quiz);

    const OptionEntry* begin() const { return entries_; }
    const OptionEntry* end() const { return entries_ + count_; }

private:
    void add(const OptionEntry& entry);

    OptionEntry entries_[most] = {};
    std::size_t count_ = 0;
};

// What a program is to its user: its name, its first question, what its
// usage text says it does, and its options in the order --help lists them.
struct Program {
    std::string_view name;
    std::string_view prompt;
    std::string_view summary;  // "... insert them one by one into " this
    const OptionTable& options;
    // The first question as the program's own options make it, where they
    // change what it asks for; null for `prompt` always.
    std::string_view (*promptFor)(const OwnOptions& own) = nullptr;

    const OptionEntry* begin() const { return options.begin(); }
    const OptionEntry* end() const { return options.end(); }
};

// Reads the command line once, at start-up, the program's own options into
// `own` (which the program's entries set). Returns the options and the
// operations in order, or the exit status to end with at once: 0 after
// --help or --version (1 when they could not be written), 2 after a usage
// error, which is told on `err` together with a pointer to --help, and 1
// when there was no memory for the operations.
struct ParsedCommandLine {
    Options options;
    OperationList operations;
    std::optional<int> exitStatus;
};
ParsedCommandLine parseCommandLine(int argc, char** argv, const Program& program, OwnOptions& own,
                                   Output& out, Output& err);

// The words of `choices`, as a message lists them: "a, b or c".
void writeChoices(Output& out, const Choices& choices);

// The bash completion of `program`, a script that bash-completion loads.
void writeCompletion(Output& out, const Program& program);

}  // namespace trees

#endif

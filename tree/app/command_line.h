#ifndef TREE_COMMAND_LINE_H
#define TREE_COMMAND_LINE_H

#include <cstddef>
#include <optional>
#include <string_view>

#include "options.h"
#include "output.h"

namespace trees {

// What an option does when the command line gives it.
enum class Does {
    all,
    steps,   // its values: the first is a step for each insertion, the second for each swap too
    colour,  // its values: always, never, auto
    pause,
    draw,     // draws the tree in the layout numbered `code`
    caption,  // its value captions the picture
    place,    // its values: the placements, as Placement has them
    lines,    // its values: the line styles, as LineStyle has them
    width,    // its value is the terminal's width
    fit,      // its value is the width to scale a picture to
    noTree,
    order,  // its values name the orders, as TreeOrder has them
    info,
    help,
    version,
    setOwn,     // sets the program's own switch `code` (a bit)
    chooseOwn,  // sets the switch `code` for its second value, clears it for its first
    runOwn,     // adds the program's own operation `code`, once for each value
    insert,     // adds an insertion for each value
    random,     // adds insertions of values from the generator
    range,      // sets the range --random draws from
    quiz,       // its values name the program's kinds of question
    answers,    // its value names the file of answers
};

// What the value of an option must be.
enum class Takes {
    nothing,
    word,     // one of its `values`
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
    // With Takes::word, the words it takes, ended by a null.
    const char* const* values = nullptr;
    // The short option takes no argument even when the long one may, so
    // that it groups with others, as -ast does.
    bool letterAlone = false;
    unsigned code = 0;       // with Does::setOwn and Does::runOwn
    std::int32_t alone = 0;  // the value of an optional one given none
};

// The options that both programs take, each program's table holding them
// beside its own.
namespace sharedOption {
extern const OptionEntry all;
// --steps, with the words its value may be (the first a step for each
// insertion and operation, the second, where there is one, each swap too)
// and the program's own help of it.
OptionEntry steps(const char* const* values, const char* text);
extern const OptionEntry color;
extern const OptionEntry pause;
extern const OptionEntry topDown;
extern const OptionEntry dot;
extern const OptionEntry svg;
extern const OptionEntry forest;
extern const OptionEntry html;
extern const OptionEntry caption;
extern const OptionEntry layout;
extern const OptionEntry style;
extern const OptionEntry width;
extern const OptionEntry fit;
extern const OptionEntry noTree;
extern const OptionEntry order;
extern const OptionEntry info;
extern const OptionEntry help;
extern const OptionEntry version;
extern const OptionEntry insert;
extern const OptionEntry random;
extern const OptionEntry range;
// --quiz, with the words its value may be (the first its default) and the
// program's own help of it.
OptionEntry quiz(const char* const* values, const char* text);
extern const OptionEntry answers;
}  // namespace sharedOption

// What a program is to its user: its name, its first question, what its
// usage text says it does, and its options in the order --help lists them.
struct Program {
    std::string_view name;
    std::string_view prompt;
    std::string_view summary;  // "... insert them one by one into " this
    const OptionEntry* options;
    std::size_t optionCount;
    // The first question as the options make it, where they change what
    // it asks for; null for `prompt` always.
    std::string_view (*promptFor)(const Options& options) = nullptr;

    const OptionEntry* begin() const { return options; }
    const OptionEntry* end() const { return options + optionCount; }
};

// Reads the command line once, at start-up. Returns the options and the
// operations in order, or the exit status to end with at once: 0 after
// --help or --version (1 when they could not be written), 2 after a usage
// error, which is told on `err` together with a pointer to --help, and 1
// when there was no memory for the operations.
struct ParsedCommandLine {
    Options options;
    OperationList operations;
    std::optional<int> exitStatus;
};
ParsedCommandLine parseCommandLine(int argc, char** argv, const Program& program, Output& out,
                                   Output& err);

// The words of `values`, as a message lists them: "a, b or c".
void writeChoices(Output& out, const char* const* values);

// The bash completion of `program`, a script that bash-completion loads.
void writeCompletion(Output& out, const Program& program);

}  // namespace trees

#endif

#ifndef TREE_COMMAND_LINE_H
#define TREE_COMMAND_LINE_H

#include <cstddef>
#include <optional>
#include <string_view>

#include "options.h"
#include "output.h"

// What a program says of itself: which it is, its name and its first
// question.
struct ProgramInfo {
    Program program;
    std::string_view name;
    std::string_view prompt;
};

// One option, for the parser, the usage text and the tests alike. Its
// fields are in the order a reader of the table wants them, not packed:
// there are a dozen.
struct OptionEntry {           // NOLINT(clang-analyzer-optin.performance.Padding)
    const char* name;          // long, without the dashes
    char letter;               // short
    int argument;              // no_argument, required_argument or optional_argument
    const char* argumentName;  // null without an argument
    unsigned programs;         // the programs that take it, as bits()
    const char* help;          // lines of the usage text, broken with '\n'
    // The short option takes no argument even when the long one may, so
    // that it groups with others, as -ast does.
    bool letterAlone = false;
};

// Every option of either program, in the order --help lists them.
const OptionEntry* optionTable(std::size_t& count);

// Reads the options of `program`. Returns the options, or the exit status
// to end with at once: 0 after --help or --version (1 when they could not
// be written), 2 after a usage error, which is told on `err` together with
// a pointer to --help.
struct ParsedCommandLine {
    Options options;
    std::optional<int> exitStatus;
};
ParsedCommandLine parseCommandLine(int argc, char** argv, const ProgramInfo& program, Output& out,
                                   Output& err);

// The operations of a command line that `parseCommandLine` accepted, one at
// a time and in order, read again from the words themselves.
class Operations {
public:
    explicit Operations(const Options& options);
    std::optional<Operation> next() const;

private:
    const Options& options_;
};

#endif

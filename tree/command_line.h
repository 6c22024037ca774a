#ifndef TREE_COMMAND_LINE_H
#define TREE_COMMAND_LINE_H

#include <optional>
#include <string_view>

#include "options.h"
#include "output.h"

// Reads the options that both programs take. Returns the options, or the
// exit status to end with at once: 0 after --help or --version, 2 after a
// usage error, which is told on `err` together with a pointer to --help.
// `program` is the name that the texts show.
struct ParsedCommandLine {
    Options options;
    std::optional<int> exitStatus;
};
ParsedCommandLine parseCommandLine(int argc, char** argv, std::string_view program, Output& out,
                                   Output& err);

#endif

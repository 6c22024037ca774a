#ifndef TREE_PROGRAM_H
#define TREE_PROGRAM_H

#include <string_view>

#include "command_line.h"
#include "dialogue.h"

// The process's standard input, output and error.
Console standardConsole(std::string_view program);

// The whole of either program: reads the command line, then holds the
// dialogue on the standard streams with `container`. Returns the exit status.
template <typename Container>
int runProgram(Container& container, int argc, char** argv, std::string_view name,
               std::string_view prompt) {
    const Console console = standardConsole(name);
    console.out.tellWidthsOn(console.err, name);
    const ProgramInfo program{Container::program, name, prompt};
    const ParsedCommandLine parsed =
        parseCommandLine(argc, argv, program, console.out, console.err);
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    return runDialogue(container, prompt, console, parsed.options);
}

#endif

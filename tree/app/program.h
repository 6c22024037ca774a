#ifndef TREE_PROGRAM_H
#define TREE_PROGRAM_H

#include "command_line.h"
#include "dialogue.h"

namespace trees {

// The process's standard input, output and error.
Console standardConsole(std::string_view name);

// The whole of either program: reads the command line, its own options into
// `own`, then holds the dialogue on the standard streams with `container`
// and `hooks`, which read `own`; a page carries `engine` (see Options).
// Returns the exit status.
template <typename Container, typename Hooks>
int runProgram(Container& container, Hooks& hooks, OwnOptions& own, int argc, char** argv,
               const Program& program, std::string_view engine = {}) {
    const Console console = standardConsole(program.name);
    // A page's engine asked to read an answer typed into the page.
    if (const std::optional<int> read = pageAnswerAsked(console.out)) {
        return *read;
    }
    ParsedCommandLine parsed = parseCommandLine(argc, argv, program, own, console.out, console.err);
    // Only a page of steps carries it: a page of the finished tree alone has
    // nothing to compute, and its numbers go in faster in groups.
    if (rulesOf(parsed.options.format).carriesEngine && parsed.options.steps) {
        parsed.options.engine = engine;
    }
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    TerminalWidth terminal(console.err, program.name);
    terminal.take(parsed.options.width);
    parsed.options.look.terminal = &terminal;
    if (parsed.options.fileCount > 0) {
        console.in.readFiles(parsed.options.files, parsed.options.fileCount);
    }
    const std::string_view prompt =
        program.promptFor != nullptr ? program.promptFor(own) : program.prompt;
    return runDialogue(container, hooks, prompt, console, parsed.options, parsed.operations);
}

}  // namespace trees

#endif

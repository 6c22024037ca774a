#include "command_line.h"

#include <getopt.h>

#include "diagnostic.h"

namespace {

// One table for the parser and one text for the user; keep them in step.
constexpr char shortOptions[] = "+asthV";
const option longOptions[] = {
    {"all", no_argument, nullptr, 'a'},      {"steps", no_argument, nullptr, 's'},
    {"top-down", no_argument, nullptr, 't'}, {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},  {nullptr, 0, nullptr, 0},
};

constexpr std::string_view usageText =
    " [OPTION]...\n"
    "Ask how many whole numbers to add, read them from standard input, insert\n"
    "them one by one into the tree, and print the tree sideways.\n"
    "\n"
    "  -a, --all       insert every number up to the end of the input, with no\n"
    "                  questions and no count\n"
    "  -s, --steps     after each insertion, tell what it did and print the tree\n"
    "  -t, --top-down  draw the tree top-down instead of sideways\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Numbers are decimal whole numbers within the signed 32-bit range, with an\n"
    "optional sign, separated by any white space.\n"
    "\n"
    "Exit status: 0 when the tree was printed (or the count was 0 or less),\n"
    "1 when the input was bad, memory ran out or the output failed,\n"
    "2 when the command line was wrong.\n";

// Tells what is wrong with the command line, as `before 'word' after`.
int usageError(Output& err, std::string_view program, std::string_view before,
               std::string_view word, std::string_view after = "") {
    beginDiagnostic(err, program).write(before);
    writeQuoted(err, word);
    err.write(after);
    err.endLine();
    err.write("Try '");
    err.write(program);
    err.write(" --help' for more information.");
    err.endLine();
    return 2;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, std::string_view program, Output& out,
                                   Output& err) {
    ParsedCommandLine parsed;
    opterr = 0;  // the messages are ours, with the program's own name
    optind = 1;
    // What --help and --version wrote must have reached the output.
    auto printed = [&] {
        out.flush();
        return reportWriteError(err, program, out) ? 1 : 0;
    };
    for (;;) {
        const int before = optind;
        const int choice = ::getopt_long(argc, argv, shortOptions, longOptions, nullptr);
        if (choice == -1) {
            break;
        }
        switch (choice) {
            case 'a':
                parsed.options.all = true;
                break;
            case 's':
                parsed.options.steps = true;
                break;
            case 't':
                parsed.options.layout = Layout::topDown;
                break;
            case 'h':
                out.write("Usage: ");
                out.write(program);
                out.write(usageText);
                parsed.exitStatus = printed();
                return parsed;
            case 'V':
                out.write(program);
                out.write(" " TREES_VERSION "\n");
                parsed.exitStatus = printed();
                return parsed;
            default: {
                // getopt steps past a long option's word at once, but past a
                // group of short ones only after its last letter, so
                // `argv[optind - 1]` is the word in error only when this
                // call moved on and that word is a long option's.
                const std::string_view word = optind > before ? argv[optind - 1] : "";
                if (word.substr(0, 2) != "--") {
                    const char letter = static_cast<char>(optopt);
                    parsed.exitStatus =
                        usageError(err, program, "invalid option -- ", {&letter, 1});
                } else if (optopt != 0) {
                    parsed.exitStatus =
                        usageError(err, program, "option ", word.substr(0, word.find('=')),
                                   " doesn't allow an argument");
                } else {
                    parsed.exitStatus = usageError(err, program, "unrecognized option ", word);
                }
                return parsed;
            }
        }
    }
    if (optind < argc) {
        parsed.exitStatus = usageError(err, program, "extra operand ", argv[optind]);
    }
    return parsed;
}

/*
 * Describes the options of two programs in one table and derives from it getopt's own tables, the
 * usage text and the checks on a command line. parseCommandLine() goes through the words once,
 * filling in the options or stopping with an exit status at the first error. Of the operations it
 * checks the arguments but keeps just a flag; Operations then runs getopt over the same words
 * again and hands them out in order. Both passes share getopt's global state, so parsing must be
 * over before an Operations is constructed, and nothing else may call getopt while one is in use.
 */
#include "command_line.h"

#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <array>

#include "diagnostic.h"
#include "reader.h"

namespace {

constexpr unsigned heap = bits(Program::heap);
constexpr unsigned searchTree = bits(Program::searchTree);
constexpr unsigned both = heap | searchTree;

// Each letter must be unique, as getopt returns it for the short and the long form alike and
// entryFor() searches by it. A new entry also needs a case in parseCommandLine() and, if it is an
// operation, its letter in isOperation() and a case in Operations::next().
constexpr OptionEntry table[] = {
    {"all", 'a', no_argument, nullptr, both,
     "insert every number up to the end of the input, with no\nquestions and no count"},
    {"steps", 's', optional_argument, "EACH", both,
     "after each insertion and operation, tell what it did and\n"
     "print the tree; with EACH 'swap' (or -ss), after each\n"
     "swap of the heap too",
     true},
    {"color", 'c', optional_argument, "WHEN", both,
     "with --steps, colour what each step names: WHEN is\n"
     "always (the default of --color), never, or auto (the\n"
     "default: at a terminal, unless TERM is dumb or NO_COLOR\n"
     "is set)",
     true},
    {"pause", 'P', no_argument, nullptr, both,
     "with --steps, wait for Enter at the terminal before\neach step"},
    {"top-down", 't', no_argument, nullptr, both, "draw the tree top-down instead of sideways"},
    {"dot", 'D', no_argument, nullptr, both,
     "write the tree as a Graphviz graph instead, for dot to\n"
     "draw (each step's, with --steps)"},
    {"heapify", 'H', no_argument, nullptr, heap,
     "link the numbers in input order, then build the heap\nbottom-up"},
    {"pop", 'p', optional_argument, "N", heap,
     "then take the minimum out N times (once without N)"},
    {"sort", 'S', no_argument, nullptr, heap,
     "then take every value out, smallest first: heap sort"},
    {"find", 'f', required_argument, "V", searchTree, "then look for the value V"},
    {"delete", 'd', required_argument, "V", searchTree,
     "then delete a node that holds the value V"},
    {"order", 'o', required_argument, "WHICH", both,
     "then list the values in-order, pre-order, post-order or\n"
     "level-order, as WHICH is in, pre, post or level"},
    {"info", 'i', no_argument, nullptr, both,
     "then tell the size, height, leaves, smallest and largest\n"
     "value, and what else the tree has to tell"},
    {"help", 'h', no_argument, nullptr, both, "show this help and exit"},
    {"version", 'V', no_argument, nullptr, both, "show the version and exit"},
};
constexpr std::size_t entries = sizeof table / sizeof table[0];

// The table as getopt takes it, for one program: options of the other are
// unknown to it.
struct GetoptTable {
    // Room for the leading ':', at most three characters an entry (the letter and two colons) and
    // the closing null: 1 + 3 * 15 + 1 = 47 for the 15 entries.
    std::array<char, 1 + 3 * entries + 1> letters{};
    // The extra slot stays all zero, which is how getopt_long() finds the end of the list.
    std::array<option, entries + 1> longs{};
};

bool isOperation(const OptionEntry& entry) {
    return std::strchr("pSfdoi", entry.letter) != nullptr;
}

GetoptTable getoptTable(unsigned programs) {
    GetoptTable made;
    // ':': a missing argument is told apart from an unknown option. Options
    // after an operand count too, as GNU programs have it, unless
    // POSIXLY_CORRECT is set, which getopt itself looks at.
    std::size_t letter = 0;
    made.letters[letter++] = ':';
    for (const OptionEntry& entry : table) {
        if ((entry.programs & programs) != 0) {
            made.letters[letter++] = entry.letter;
            // The getopt constants double as colon counts: 0 for no argument, 1 for a required
            // one, 2 for an optional one. So find gives "f:", pop gives "p::", and steps, whose
            // letter stands alone, gives a plain "s", which makes -ss two options instead of -s
            // with the argument "s".
            for (int colon = 0; colon < (entry.letterAlone ? 0 : entry.argument); ++colon) {
                made.letters[letter++] = ':';
            }
        }
    }
    // getopt compares a long option with the names in the table's order, so
    // the operations, which a command line may hold by the thousand, come
    // first.
    std::size_t slot = 0;
    // An entry of the program matches in exactly one of the two passes, so none is listed twice,
    // and within a pass the table's order holds.
    for (const bool operations : {true, false}) {
        for (const OptionEntry& entry : table) {
            if ((entry.programs & programs) != 0 && isOperation(entry) == operations) {
                // With a null flag, getopt_long() returns the letter itself, so --pop and -p reach
                // the same case.
                made.longs[slot++] = {entry.name, entry.argument, nullptr, entry.letter};
            }
        }
    }
    return made;
}

void writeUsage(Output& out, const ProgramInfo& program) {
    out.write("Usage: ");
    out.write(program.name);
    out.write(
        " [OPTION]...\n"
        "Ask how many whole numbers to add, read them from standard input, insert\n"
        "them one by one into ");
    out.write(program.program == Program::heap
                  ? "a min-heap, held as a linked complete binary tree,\nand print"
                  : "an unbalanced binary search tree, and print the\n");
    out.write(" the tree sideways.\n\n");
    // The help of every option starts in one column, two past the widest.
    auto spelled = [](const OptionEntry& entry) {
        const std::size_t argument = entry.argumentName ? std::strlen(entry.argumentName) : 0;
        // The 8 is the width of "  -p, --"; then come the name and the argument's name with "[="
        // and "]", or "=", around it. For pop that makes 8 + 3 + 3 + 1 = 15. This must match what
        // the loop below writes, or the help no longer lines up.
        return 8 + std::strlen(entry.name) +
               (entry.argument == optional_argument   ? 3 + argument
                : entry.argument == required_argument ? 1 + argument
                                                      : 0);
    };
    // The widest entries are --steps[=EACH] and --color[=WHEN] at 20, which puts the help after 22
    // characters.
    std::size_t column = 0;
    for (const OptionEntry& entry : table) {
        if ((entry.programs & bits(program.program)) != 0) {
            column = std::max(column, spelled(entry) + 2);
        }
    }
    for (const OptionEntry& entry : table) {
        if ((entry.programs & bits(program.program)) == 0) {
            continue;
        }
        const std::string_view argument = entry.argumentName ? entry.argumentName : "";
        out.write("  -");
        out.write(entry.letter);
        out.write(", --");
        out.write(entry.name);
        if (entry.argument == optional_argument) {
            out.write("[=");
            out.write(argument);
            out.write("]");
        } else if (entry.argument == required_argument) {
            out.write("=");
            out.write(argument);
        }
        // At least 2, since column was taken over the same entries. Were an entry wider than
        // column, the unsigned difference would wrap round to a huge count.
        out.writeSpaces(column - spelled(entry));
        for (const char c : std::string_view(entry.help)) {
            out.write(c);
            if (c == '\n') {
                // A newline inside the help indents the line after it to the same column; the one
                // written after the loop ends the entry and adds no spaces.
                out.writeSpaces(column);
            }
        }
        out.write('\n');
    }
    out.write("      --");
    // The "      --" just written is itself 8 characters wide.
    out.writeSpaces(column - 8);
    out.write(
        "end the options\n"
        "\n"
        "Numbers are decimal whole numbers within the signed 32-bit range, with an\n"
        "optional sign, separated by any white space.\n"
        "\n"
        "Exit status: 0 when the tree was printed (or the count was 0 or less),\n"
        "1 when the input was bad, memory ran out or the output failed,\n"
        "2 when the command line was wrong.\n");
}

// Tells what is wrong with the command line, as `before 'word' after` and
// `afterName`.
int usageError(Output& err, std::string_view program, std::string_view before,
               std::string_view word, std::string_view after = "",
               std::string_view afterName = "") {
    beginDiagnostic(err, program).write(before);
    writeQuoted(err, word);
    err.write(after);
    err.write(afterName);
    err.endLine();
    err.write("Try '");
    err.write(program);
    err.write(" --help' for more information.");
    err.endLine();
    // Handed back so that a caller can report the error and set its exit status in one statement.
    return 2;
}

const OptionEntry& entryFor(int letter) {
    // The letter must be in the table, as the search has no other end; the caller passes one that
    // getopt has matched.
    const OptionEntry* found = table;
    while (found->letter != letter) {
        ++found;
    }
    return *found;
}

// The order that a value of --order names, if it names one.
std::optional<TreeOrder> orderNamed(std::string_view name) {
    const std::pair<std::string_view, TreeOrder> names[] = {{"in", TreeOrder::in},
                                                            {"pre", TreeOrder::pre},
                                                            {"post", TreeOrder::post},
                                                            {"level", TreeOrder::level}};
    // The whole word must match: "in" is taken, "In" and "inorder" are not.
    for (const auto& [word, order] : names) {
        if (word == name) {
            return order;
        }
    }
    return std::nullopt;
}

// Whether `word`, "--" and a name perhaps with "=value", begins more than
// one long option of `programs`, which getopt reports as an unknown one.
bool ambiguous(std::string_view word, unsigned programs) {
    // Without a '=', find() gives npos, and npos - 2 is still longer than any word, so the rest of
    // the word is taken. "--he" and "--he=3" both give "he".
    const std::string_view given = word.substr(2, word.find('=') - 2);
    int matches = 0;
    // For the heap, "he" begins both heapify and help, which makes two matches; the search tree
    // has just help, so there getopt itself takes "--he" as --help.
    for (const OptionEntry& entry : table) {
        matches += (entry.programs & programs) != 0 &&
                           std::string_view(entry.name).substr(0, given.size()) == given
                       ? 1
                       : 0;
    }
    return matches > 1;
}

}  // namespace

const OptionEntry* optionTable(std::size_t& count) {
    count = entries;
    return table;
}

// Where exitStatus is set, the options may be filled in only up to the word that ended the
// parsing, so a caller must look at exitStatus first.
ParsedCommandLine parseCommandLine(int argc, char** argv, const ProgramInfo& program, Output& out,
                                   Output& err) {
    ParsedCommandLine parsed;
    bool pause = false;
    std::string_view colour = "auto";
    parsed.options.argc = argc;
    parsed.options.argv = argv;
    const GetoptTable options = getoptTable(bits(program.program));
    // What --help and --version wrote must have reached the output.
    auto printed = [&] {
        // Flushed before asking, as a failing write may show only once the buffer goes out.
        out.flush();
        return reportWriteError(err, program.name, out) ? 1 : 0;
    };
    opterr = 0;  // the messages are ours, with the program's own name
    optind = 0;  // the whole of getopt's state begins again
    for (;;) {
        // An optind of 0 makes getopt begin at argv[1], so 1 is the position to compare with after
        // the first call.
        const int before = optind == 0 ? 1 : optind;
        const int choice =
            ::getopt_long(argc, argv, options.letters.data(), options.longs.data(), nullptr);
        if (choice == -1) {
            break;
        }
        switch (choice) {
            case 'a':
                parsed.options.all = true;
                break;
            case 's': {
                // A second -s, or --steps=swap, for each swap of a heap.
                const std::string_view each = optarg != nullptr ? optarg : "";
                // With -ss on the heap, the first -s finds steps unset and the second finds it
                // set, which asks for swaps. On the search tree a repeated -s changes nothing, and
                // --steps=swap is refused below.
                const bool swaps = program.program == Program::heap &&
                                   (each == "swap" || (optarg == nullptr && parsed.options.steps));
                if (optarg != nullptr && !swaps && each != "insertion") {
                    parsed.exitStatus = usageError(err, program.name, "invalid value ", each,
                                                   program.program == Program::heap
                                                       ? " for --steps: insertion or swap"
                                                       : " for --steps: insertion");
                    return parsed;
                }
                // Once set, eachSwap stays set, even when --steps=insertion follows.
                parsed.options.eachSwap = parsed.options.eachSwap || swaps;
                parsed.options.steps = true;
                break;
            }
            case 'P':
                parsed.options.steps = true;
                pause = true;
                break;
            case 'c': {
                const std::string_view when = optarg != nullptr ? optarg : "always";
                if (when != "always" && when != "never" && when != "auto") {
                    parsed.exitStatus = usageError(err, program.name, "invalid value ", when,
                                                   " for --color: always, never or auto");
                    return parsed;
                }
                // The last --color wins; what auto comes to is worked out after the loop.
                colour = when;
                break;
            }
            case 't':
                parsed.options.layout = Layout::topDown;
                break;
            case 'D':
                parsed.options.layout = Layout::dot;
                break;
            case 'H':
                parsed.options.heapify = true;
                break;
            case 'p':
            case 'S':
            case 'f':
            case 'd': {
                // Just the fact that there are operations is kept. The argument is checked here,
                // so that a bad one is told before any operation is handed out, and
                // Operations::next() converts it again.
                parsed.options.operations = true;
                if (optarg == nullptr) {
                    break;  // --pop alone, or --sort
                }
                const std::optional<std::int32_t> value = wholeNumber(optarg);
                // A count of 0 passes. A negative number is refused for --pop alone, since --find
                // and --delete may name a negative value.
                if (!value || (choice == 'p' && *value < 0)) {
                    parsed.exitStatus = usageError(
                        err, program.name, choice == 'p' ? "invalid count " : "invalid value ",
                        optarg, " for --", entryFor(choice).name);
                    return parsed;
                }
                break;
            }
            case 'o':
                if (!orderNamed(optarg != nullptr ? optarg : "")) {
                    parsed.exitStatus = usageError(err, program.name, "invalid value ",
                                                   optarg != nullptr ? optarg : "",
                                                   " for --order: in, pre, post or level");
                    return parsed;
                }
                parsed.options.reports = true;
                break;
            case 'i':
                parsed.options.reports = true;
                break;
            case 'h':
                writeUsage(out, program);
                parsed.exitStatus = printed();
                return parsed;
            case 'V':
                out.write(program.name);
                out.write(" (trees) " TREES_VERSION
                          "\n"
                          "Copyright (c) 2026 The trees developers\n"
                          "License: MIT, in the file LICENSE of the source and in\n"
                          "/usr/share/doc/trees/copyright of the Debian package.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
                parsed.exitStatus = printed();
                return parsed;
            default: {
                // getopt steps past a long option's word at once, but past a
                // group of short ones only after its last letter, so
                // `argv[optind - 1]` is the word in error only when this
                // call moved on and that word is a long option's.
                const std::string_view word = optind > before ? argv[optind - 1] : "";
                // In -axt with x unknown, getopt has not yet left the word when it reports the x,
                // so `word` is empty and the letter comes from optopt.
                if (word.substr(0, 2) != "--") {
                    const char letter = static_cast<char>(optopt);
                    parsed.exitStatus = usageError(
                        err, program.name,
                        choice == ':' ? "option requires an argument -- " : "invalid option -- ",
                        {&letter, 1});
                } else if (choice == ':') {
                    parsed.exitStatus =
                        usageError(err, program.name, "option ", word, " requires an argument");
                } else if (optopt != 0) {
                    // getopt sets optopt to the option's letter when a known long option was given
                    // a value it does not take, and to 0 when the name is unknown or ambiguous.
                    // For --all=3 the message names --all, without the value.
                    parsed.exitStatus =
                        usageError(err, program.name, "option ", word.substr(0, word.find('=')),
                                   " doesn't allow an argument");
                } else if (ambiguous(word, bits(program.program))) {
                    parsed.exitStatus = usageError(err, program.name, "option ",
                                                   word.substr(0, word.find('=')), " is ambiguous");
                } else {
                    parsed.exitStatus = usageError(err, program.name, "unrecognized option ", word);
                }
                return parsed;
            }
        }
    }
    // By now getopt has moved the operands behind the options or, under POSIXLY_CORRECT, stopped
    // at the first one. Either way argv[optind] is the first operand, and neither program takes
    // any.
    if (optind < argc) {
        parsed.exitStatus = usageError(err, program.name, "extra operand ", argv[optind]);
        return parsed;
    }
    if (colour == "auto") {
        // As ls and grep have it, and the NO_COLOR convention.
        const char* const term = std::getenv("TERM");
        const char* const noColour = std::getenv("NO_COLOR");
        // This asks about descriptor 1, whatever `out` writes to. An unset TERM does not forbid
        // colour, and an empty NO_COLOR counts as unset.
        parsed.options.colour = ::isatty(1) == 1 &&
                                (term == nullptr || std::strcmp(term, "dumb") != 0) &&
                                (noColour == nullptr || *noColour == '\0');
    } else {
        parsed.options.colour = colour == "always";
    }
    if (pause) {
        // The terminal itself, so that the numbers may come from a file.
        parsed.options.pause = ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
        // The terminal is opened after the other checks, so none of their errors leaves a
        // descriptor open. On success it stays open in options.pause for the caller. The errno
        // text is fetched before usageError() runs, whose writing could change errno.
        if (parsed.options.pause < 0) {
            parsed.exitStatus =
                usageError(err, program.name, "--pause needs a terminal: ", "/dev/tty", ": ",
                           std::strerror(errno));
        }
    }
    return parsed;
}

// Starts getopt over at the first word. The position is getopt's and not this object's, so
// constructing a second Operations sends the first one back to the start too.
Operations::Operations(const Options& options) : options_(options) {
    opterr = 0;
    optind = 0;
}

// Runs getopt on from where the last call stopped until an operation turns up. Abbreviations are
// matched against the options of both programs here, so a new option's name matters to the other
// program too: a heap option beginning with "f" would make --f, short for --find, ambiguous and
// have it passed over.
std::optional<Operation> Operations::next() const {
    // Either program's table reads the other's operations as errors, so the
    // table of both serves: the line was checked against the program's own.
    static const GetoptTable options = getoptTable(both);
    for (;;) {
        const int choice = ::getopt_long(options_.argc, options_.argv, options.letters.data(),
                                         options.longs.data(), nullptr);
        // No argument counts as 1, so --pop alone takes out one value. The argument of --order is
        // a word and is read in its own case. Arguments of other options, as in --color=auto, come
        // through here as well, but their result goes unused.
        const std::int32_t value =
            optarg != nullptr && choice != 'o' ? wholeNumber(optarg).value_or(0) : 1;
        switch (choice) {
            case -1:
                return std::nullopt;
            case 'p':
                return Operation{OperationKind::pop, value};
            case 'S':
                return Operation{OperationKind::sort};
            case 'f':
                return Operation{OperationKind::find, value};
            case 'd':
                return Operation{OperationKind::remove, value};
            case 'o':
                // The order travels as a number in the field that holds the count or the value for
                // other kinds, so whoever reads it must convert it back to a TreeOrder.
                return Operation{
                    OperationKind::order,
                    static_cast<std::int32_t>(
                        orderNamed(optarg != nullptr ? optarg : "in").value_or(TreeOrder::in))};
            case 'i':
                return Operation{OperationKind::info};
            // Options that are not operations, such as --steps, end up here, and the loop goes on
            // to the next word.
            default:
                break;
        }
    }
}

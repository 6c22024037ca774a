#include "command_line.h"

#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "diagnostic.h"
#include "document.h"
#include "random.h"
#include "reader.h"

namespace trees {

namespace {

namespace shared {

constexpr Choice<When> colours[] = {
    {"always", When::always}, {"never", When::never}, {"auto", When::automatic}};
constexpr Choice<TreeOrder> orders[] = {{"in", TreeOrder::in},
                                        {"pre", TreeOrder::pre},
                                        {"post", TreeOrder::post},
                                        {"level", TreeOrder::level}};
constexpr Choice<Placement> placements[] = {{"tidy", Placement::tidy},
                                            {"inorder", Placement::inOrder}};
constexpr Choice<LineStyle> lineStyles[] = {{"ascii", LineStyle::ascii},
                                            {"unicode", LineStyle::unicode}};

// The options that both programs take, in the order --help lists them
// around each program's own.
constexpr OptionEntry all{"all",
                          'a',
                          no_argument,
                          nullptr,
                          "insert every number up to the end of the input, with no\n"
                          "questions and no count",
                          Does::all};
constexpr OptionEntry color{"color",
                            'c',
                            optional_argument,
                            "WHEN",
                            "with --steps, colour what each step names: WHEN is\n"
                            "always (the default of --color), never, or auto (the\n"
                            "default: at a terminal, unless TERM is dumb or NO_COLOR\n"
                            "is set and not empty); a picture marks them unless\n"
                            "never, even through a pipe",
                            Does::colour,
                            Takes::word,
                            colours,
                            true};
constexpr OptionEntry pause{"pause",
                            'P',
                            no_argument,
                            nullptr,
                            "turn on --steps, and wait at the terminal before each\n"
                            "step: Enter for the next, q to end there, Ctrl-D to\n"
                            "stop waiting",
                            Does::pause};
// Draws the tree in `format`.
constexpr OptionEntry view(const char* name, char letter, const char* help, Format format) {
    OptionEntry entry{name, letter, no_argument, nullptr, help, Does::draw};
    entry.view = format;
    return entry;
}
constexpr OptionEntry topDown =
    view("top-down", 't', "draw the tree top-down instead of sideways", Format::topDown);
constexpr OptionEntry dot = view("dot", 'D',
                                 "write the tree as a Graphviz graph instead, for dot to\n"
                                 "draw (each step's, with --steps)",
                                 Format::dot);
constexpr OptionEntry svg =
    view("svg", 'G', "draw the tree as one SVG picture instead", Format::svg);
constexpr OptionEntry forest = view("forest", 'L',
                                    "write the tree as a forest environment of LaTeX instead\n"
                                    "(each step's, with --steps)",
                                    Format::forest);
constexpr OptionEntry html = view("html", 'w',
                                  "write a page of HTML instead, to step through in a\n"
                                  "browser (a step each, with --steps)",
                                  Format::page);
constexpr OptionEntry caption{
    "caption",    'C', required_argument, "TEXT", "caption the picture with TEXT (a page: head it)",
    Does::caption};
constexpr OptionEntry layout{"layout",
                             'l',
                             required_argument,
                             "HOW",
                             "with --top-down or a picture, place the nodes: HOW is\n"
                             "tidy (the default: subtrees as close as they go, each\n"
                             "parent centred) or inorder (a column each, in in-order,\n"
                             "so that left to right reads the in-order)",
                             Does::place,
                             Takes::word,
                             placements};
constexpr OptionEntry style{"style",
                            'U',
                            required_argument,
                            "LINES",
                            "draw the text drawings' lines in LINES: ascii (the\n"
                            "default) or unicode (box drawing, for a UTF-8 terminal)",
                            Does::lines,
                            Takes::word,
                            lineStyles};
constexpr OptionEntry width{"width",
                            'X',
                            required_argument,
                            "N",
                            "take the terminal to be N columns wide, for a pipe or a\n"
                            "file too: the steps' lines wrap at N, and a drawing\n"
                            "wider than N is told of",
                            Does::width,
                            Takes::count};
constexpr OptionEntry fit{"fit",
                          'F',
                          required_argument,
                          "WIDTH",
                          "scale the picture of --forest or --svg to WIDTH, a\n"
                          "length: 10cm or 0.9\\textwidth for forest, 800px or\n"
                          "12cm for SVG",
                          Does::fit};
constexpr OptionEntry noTree{"no-tree",
                             'n',
                             no_argument,
                             nullptr,
                             "leave out the drawing of the finished tree: only the\n"
                             "operations' lines, the orders and the facts",
                             Does::noTree};
constexpr OptionEntry order{"order",
                            'o',
                            required_argument,
                            "WHICH",
                            "then list the values in-order, pre-order, post-order or\n"
                            "level-order, as WHICH is in, pre, post or level",
                            Does::order,
                            Takes::word,
                            orders};
constexpr OptionEntry info{"info",
                           'i',
                           no_argument,
                           nullptr,
                           "then tell the size, height, leaves, smallest and largest\n"
                           "value, and what else the tree has to tell",
                           Does::info};
constexpr OptionEntry help{"help",    'h', no_argument, nullptr, "show this help and exit",
                           Does::help};
constexpr OptionEntry version{"version",    'V', no_argument, nullptr, "show the version and exit",
                              Does::version};
constexpr OptionEntry insert{"insert",
                             'I',
                             required_argument,
                             "V[,V]...",
                             "then insert the values V, in order among the other\n"
                             "operations; with no --all and no FILE, no numbers are\n"
                             "read from the input",
                             Does::insert,
                             Takes::numbers};
constexpr OptionEntry random{"random",
                             'r',
                             required_argument,
                             "N[,RUN]",
                             "then insert N values drawn from the range at random;\n"
                             "the same run number RUN gives the same values always,\n"
                             "and without one a run number is taken and told on\n"
                             "standard error; no input is read, as with --insert",
                             Does::random,
                             Takes::draw};
constexpr OptionEntry range{"range",
                            'R',
                            required_argument,
                            "LOW..HIGH",
                            "draw the values of --random from LOW to HIGH (10..99\n"
                            "without it)",
                            Does::range,
                            Takes::span};
constexpr OptionEntry answers{"answers",
                              'k',
                              required_argument,
                              "FILE",
                              "the quiz without a terminal: take the answers from\n"
                              "FILE, one a line ('-' is standard input, when no\n"
                              "numbers are read from it), and write the graded run",
                              Does::answers};

}  // namespace shared

// The most options a program has.
constexpr std::size_t mostOptions = OptionTable::most;

// A program's table as getopt takes it.
struct GetoptTable {
    std::array<char, 2 + 3 * mostOptions + 1> letters{};
    std::array<option, mostOptions + 1> longs{};
};

bool isOperation(const OptionEntry& entry) {
    return entry.does == Does::runOwn || entry.does == Does::order || entry.does == Does::info ||
           entry.does == Does::insert || entry.does == Does::random;
}

GetoptTable getoptTable(const Program& program) {
    GetoptTable made;
    // ':': a missing argument is told apart from an unknown option. Options
    // after an operand count too, as GNU programs have it, unless
    // POSIXLY_CORRECT is set: then '+', since not every getopt looks at it
    // itself (musl's, which WASI's C library has, does not).
    std::size_t letter = 0;
    if (std::getenv("POSIXLY_CORRECT") != nullptr) {
        made.letters[letter++] = '+';
    }
    made.letters[letter++] = ':';
    for (const OptionEntry& entry : program) {
        made.letters[letter++] = entry.letter;
        for (int colon = 0; colon < (entry.letterAlone ? 0 : entry.argument); ++colon) {
            made.letters[letter++] = ':';
        }
    }
    // getopt compares a long option with the names in the table's order, so
    // the operations, which a command line may hold by the thousand, come
    // first.
    std::size_t slot = 0;
    for (const bool operations : {true, false}) {
        for (const OptionEntry& entry : program) {
            if (isOperation(entry) == operations) {
                made.longs[slot++] = {entry.name, entry.argument, nullptr, entry.letter};
            }
        }
    }
    return made;
}

// Writes the long options of `program` that `chosen` picks, as a sentence
// lists them: "--a, --b or --c", joined by `last`, each quoted when
// `quoted` (as a message names them).
template <typename Chosen>
void writeOptions(Output& out, const Program& program, Chosen chosen, std::string_view last,
                  bool quoted) {
    auto left = std::count_if(program.begin(), program.end(), chosen);
    for (const OptionEntry& entry : program) {
        if (!chosen(entry)) {
            continue;
        }
        --left;
        const std::string name = std::string("--") + entry.name;
        if (quoted) {
            writeQuoted(out, name);
        } else {
            out.write(name);
        }
        out.write(left > 1 ? ", " : left == 1 ? last : "");
    }
}

// Whether `entry` chooses the view of the tree.
bool isView(const OptionEntry& entry) {
    return entry.does == Does::draw;
}

void writeUsage(Output& out, const Program& program) {
    out.write("Usage: ");
    out.write(program.name);
    out.write(
        " [OPTION]... [FILE]...\n"
        "Ask how many whole numbers to add, read them from standard input, insert\n"
        "them one by one into ");
    out.write(program.summary);
    out.write(
        "\n"
        "With FILEs, read the numbers from them in turn instead, the end of each\n"
        "ending its last number; '-' is standard input.\n\n");
    // The help of every option starts in one column, two past the widest.
    auto spelled = [](const OptionEntry& entry) {
        const std::size_t argument = entry.argumentName ? std::strlen(entry.argumentName) : 0;
        return 8 + std::strlen(entry.name) +
               (entry.argument == optional_argument   ? 3 + argument
                : entry.argument == required_argument ? 1 + argument
                                                      : 0);
    };
    // An option spelled wider than this has its help on the line after it,
    // so that the help of the others keeps its room.
    constexpr std::size_t widestBeside = 20;
    std::size_t column = 0;
    for (const OptionEntry& entry : program) {
        if (spelled(entry) <= widestBeside) {
            column = std::max(column, spelled(entry) + 2);
        }
    }
    for (const OptionEntry& entry : program) {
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
        if (spelled(entry) + 2 <= column) {
            out.writeSpaces(column - spelled(entry));
        } else {
            out.write('\n');
            out.writeSpaces(column);
        }
        for (const char c : std::string_view(entry.help)) {
            out.write(c);
            if (c == '\n') {
                out.writeSpaces(column);
            }
        }
        out.write('\n');
    }
    out.write("      --");
    out.writeSpaces(column - 8);
    out.write(
        "end the options\n"
        "\n"
        "Of ");
    writeOptions(out, program, isView, " and ", false);
    out.write(
        ", the last one given\n"
        "wins; without any, the tree is drawn sideways.\n"
        "\n"
        "Numbers are decimal whole numbers within the signed 32-bit range, with an\n"
        "optional sign, separated by any white space.\n"
        "\n"
        "Exit status: 0 when the tree was printed (or the count was 0 or less),\n"
        "1 when the input was bad, memory ran out or the output failed,\n"
        "2 when the command line was wrong,\n"
        "3 when, with --quiz or --answers, an answer was wrong or none was given.\n");
}

// Begins telling what is wrong with the command line; `endUsageError`
// ends it.
Output& beginUsageError(Output& err, std::string_view program) {
    return beginDiagnostic(err, program);
}

int endUsageError(Output& err, std::string_view program) {
    err.endLine();
    err.write("Try '");
    err.write(program);
    err.write(" --help' for more information.");
    err.endLine();
    return 2;
}

// Tells what is wrong with the command line, as `before 'word' after` and
// `afterName`.
int usageError(Output& err, std::string_view program, std::string_view before,
               std::string_view word, std::string_view after = "",
               std::string_view afterName = "") {
    beginUsageError(err, program).write(before);
    writeQuoted(err, word);
    err.write(after);
    err.write(afterName);
    return endUsageError(err, program);
}

// Tells that `word` is no value of `entry`, and which are.
int invalidValue(Output& err, const Program& program, const OptionEntry& entry,
                 std::string_view word) {
    beginUsageError(err, program.name).write("invalid value ");
    writeQuoted(err, word);
    err.write(" for --");
    err.write(entry.name);
    err.write(": ");
    writeChoices(err, entry.choices);
    return endUsageError(err, program.name);
}

// Whether `word`, "--" and a name perhaps with "=value", begins more than
// one long option of `program`, which getopt reports as an unknown one.
bool ambiguous(std::string_view word, const Program& program) {
    const std::string_view given = word.substr(2, word.find('=') - 2);
    if (given.empty()) {
        return false;  // "--=x" names no option at all
    }
    int matches = 0;
    for (const OptionEntry& entry : program) {
        matches += std::string_view(entry.name).substr(0, given.size()) == given ? 1 : 0;
    }
    return matches > 1;
}

const OptionEntry* entryFor(const Program& program, int letter) {
    for (const OptionEntry& entry : program) {
        if (entry.letter == letter) {
            return &entry;
        }
    }
    return nullptr;
}

// The most operations `argv` can hold: one a letter of every word.
std::size_t mostOperations(int argc, char** argv) {
    std::size_t most = 0;
    for (int at = 1; at < argc; ++at) {
        most += std::max<std::size_t>(1, std::strlen(argv[at]));
    }
    return most;
}

// Tells the option that getopt could not take, as `choice` and its state
// say.
int badOption(Output& err, const Program& program, char** argv, int choice, int before) {
    // getopt steps past a long option's word at once, but past a group of
    // short ones only after its last letter, so `argv[optind - 1]` is the
    // word in error only when this call moved on and that word is a long
    // option's.
    const std::string_view word = optind > before ? argv[optind - 1] : "";
    if (word.substr(0, 2) != "--") {
        const char letter = static_cast<char>(optopt);
        return usageError(err, program.name,
                          choice == ':' ? "option requires an argument -- " : "invalid option -- ",
                          {&letter, 1});
    }
    // An abbreviation is told by the option it stands for, as getopt's own
    // messages tell it.
    const OptionEntry* const named = entryFor(program, optopt);
    const std::string spelled = named != nullptr ? std::string("--") + named->name
                                                 : std::string(word.substr(0, word.find('=')));
    if (choice == ':') {
        return usageError(err, program.name, "option ", spelled, " requires an argument");
    }
    if (optopt != 0) {
        return usageError(err, program.name, "option ", spelled, " doesn't allow an argument");
    }
    if (ambiguous(word, program)) {
        return usageError(err, program.name, "option ", word.substr(0, word.find('=')),
                          " is ambiguous");
    }
    return usageError(err, program.name, "unrecognized option ", word);
}

// Whether `word` is a value that `entry` takes.
bool takesValue(const OptionEntry& entry, const char* word) {
    if (entry.takes == Takes::word) {
        return entry.choices.find(word).has_value();
    }
    const std::optional<std::int32_t> number = wholeNumber(word);
    return entry.takes != Takes::nothing && number && (entry.takes != Takes::count || *number >= 0);
}

// The option whose value is optional that `word` gives alone, with no value:
// a long option, or a group of short ones that ends with its letter.
const OptionEntry* optionalAlone(std::string_view word, const Program& program) {
    const OptionEntry* found = nullptr;
    if (word.substr(0, 2) == "--" && word.find('=') == std::string_view::npos) {
        const std::string_view given = word.substr(2);
        int matches = 0;
        for (const OptionEntry& entry : program) {
            if (std::string_view(entry.name) == given) {
                found = &entry;
                matches = 1;
                break;
            }
            if (!given.empty() && std::string_view(entry.name).substr(0, given.size()) == given) {
                found = &entry;
                ++matches;
            }
        }
        found = matches == 1 ? found : nullptr;
    } else if (word.size() >= 2 && word[0] == '-' && word[1] != '-') {
        found = entryFor(program, word.back());
    }
    return found != nullptr && found->argument == optional_argument ? found : nullptr;
}

// Notes each word that follows an option whose value is optional and is one
// of its values: getopt reads it as an operand, which deserves a hint when
// it names no file. Up to the first "--", in the words' own order, before
// getopt permutes them.
void findHints(int argc, char** argv, const Program& program, Options& options) {
    for (int at = 2; at < argc && options.hintCount < Options::mostHints; ++at) {
        if (std::strcmp(argv[at - 1], "--") == 0) {
            return;
        }
        const OptionEntry* const entry = optionalAlone(argv[at - 1], program);
        if (entry != nullptr && takesValue(*entry, argv[at])) {
            options.hints[options.hintCount++] = {argv[at], entry->name};
        }
    }
}

// The long option that draws in `format`, as a message names it.
std::string viewOption(const Program& program, Format format) {
    for (const OptionEntry& entry : program) {
        if (isView(entry) && entry.view == format) {
            return std::string("--") + entry.name;
        }
    }
    return {};
}

// Checks the options that go with the view given against its format's
// rules (document.h): 0, or the status after the usage error.
int checkViews(const Options& options, const Program& program, Output& err) {
    const FormatRules& rules = rulesOf(options.format);
    const std::string view = viewOption(program, options.format);
    if (rules.onePicture && options.steps) {
        return usageError(err, program.name, view + " draws one picture, not a step each: ",
                          viewOption(program, rules.forSteps), " gives a page of them");
    }
    if (rules.needsTree && options.noTree) {
        beginUsageError(err, program.name).write("--no-tree leaves " + view + " nothing to draw: ");
        writeQuoted(err, viewOption(program, rules.withoutTree[0]));
        err.write(" or ");
        writeQuoted(err, viewOption(program, rules.withoutTree[1]));
        err.write(" does without the tree");
        return endUsageError(err, program.name);
    }
    if (!options.caption.empty() && !rules.picture) {
        beginUsageError(err, program.name).write("--caption is for a picture: ");
        writeOptions(
            err, program,
            [](const OptionEntry& entry) { return isView(entry) && rulesOf(entry.view).picture; },
            " or ", true);
        return endUsageError(err, program.name);
    }
    if (!options.look.fit.empty() && rules.fits == nullptr) {
        // The views that take it, in the order of the alphabet.
        std::string names[2];
        std::size_t count = 0;
        for (const FormatRules* format = formatsBegin(); format != formatsEnd(); ++format) {
            if (format->fits != nullptr && count < 2) {
                names[count++] = viewOption(program, format->format);
            }
        }
        if (count == 2 && names[1] < names[0]) {
            names[0].swap(names[1]);
        }
        beginUsageError(err, program.name).write("--fit is for a picture of ");
        for (std::size_t at = 0; at < count; ++at) {
            err.write(at == 0 ? "" : " or ");
            writeQuoted(err, names[at]);
        }
        return endUsageError(err, program.name);
    }
    if (!options.look.fit.empty() && !rules.fits(options.look.fit)) {
        return usageError(err, program.name, "invalid width ", options.look.fit, rules.fitExample);
    }
    return 0;
}

// Calls `each` with every whole number of `text`, a list apart by commas,
// while it returns true; false when `text` is no such list or `each`
// returned false. With no `each`, only checks the list.
template <typename Each>
bool numberList(const char* text, Each&& each) {
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::optional<std::int32_t> number = wholeNumber(rest.substr(0, comma));
        if (!number) {
            return false;
        }
        if constexpr (!std::is_same_v<std::decay_t<Each>, std::nullptr_t>) {
            if (!each(*number)) {
                return false;
            }
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(comma + 1);
    }
}

// A run number: decimal digits alone, below 2^64.
std::optional<std::uint64_t> runNumber(std::string_view text) {
    if (text.empty() || text.size() > 20) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' ||
            number > (UINT64_MAX - static_cast<std::uint64_t>(c - '0')) / 10) {
            return std::nullopt;
        }
        number = 10 * number + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

// The insertions of --random=N[,RUN]; a run number that was not given is
// taken later, once the whole command line is known to be good.
std::optional<Operation> randomDraw(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::optional<std::int32_t> count = wholeNumber(text.substr(0, comma));
    if (!count || *count < 0) {
        return std::nullopt;
    }
    Operation drawn;
    drawn.kind = Operation::Kind::random;
    drawn.value = *count;
    drawn.runKnown = comma != std::string_view::npos;
    if (comma != std::string_view::npos) {
        const std::optional<std::uint64_t> run = runNumber(text.substr(comma + 1));
        if (!run) {
            return std::nullopt;
        }
        drawn.run = *run;
    }
    return drawn;
}

// LOW..HIGH.
std::optional<std::pair<std::int32_t, std::int32_t>> spanOf(std::string_view text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> low = wholeNumber(text.substr(0, dots));
    const std::optional<std::int32_t> high = wholeNumber(text.substr(dots + 2));
    if (!low || !high || *low > *high) {
        return std::nullopt;
    }
    return std::pair{*low, *high};
}

}  // namespace

std::optional<std::size_t> Choices::find(std::string_view word) const {
    for (std::size_t at = 0; at < count_; ++at) {
        if (word == (*this)[at]) {
            return at;
        }
    }
    return std::nullopt;
}

void writeChoices(Output& out, const Choices& choices) {
    for (std::size_t at = 0; at < choices.size(); ++at) {
        out.write(at == 0 ? "" : at + 1 == choices.size() ? " or " : ", ");
        out.write(choices[at]);
    }
}

OptionTable::OptionTable(const OptionEntry& steps, std::initializer_list<OptionEntry> own,
                         const OptionEntry& quiz) {
    for (const OptionEntry& entry :
         {shared::all, steps, shared::color, shared::pause, shared::topDown, shared::dot,
          shared::svg, shared::forest, shared::html, shared::caption, shared::layout, shared::style,
          shared::width, shared::fit, shared::noTree}) {
        add(entry);
    }
    for (const OptionEntry& entry : own) {
        add(entry);
    }
    for (const OptionEntry& entry :
         {shared::insert, shared::random, shared::range, quiz, shared::answers, shared::order,
          shared::info, shared::help, shared::version}) {
        add(entry);
    }
}

void OptionTable::add(const OptionEntry& entry) {
    // A table too small is a fault of the program, found by its first run.
    assert(count_ < most);
    entries_[count_++] = entry;
}

ParsedCommandLine parseCommandLine(int argc, char** argv, const Program& program, OwnOptions& own,
                                   Output& out, Output& err) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    bool pause = false;
    bool insertsValues = false;  // --insert or --random was given
    const char* answersFile = nullptr;
    int bareSteps = 0;  // -s given with no value since the last with one
    When colour = When::automatic;
    const GetoptTable table = getoptTable(program);
    // What --help and --version wrote must have reached the output.
    auto printed = [&] {
        out.flush();
        return reportWriteError(err, program.name, out) ? 1 : 0;
    };
    parsed.operations = OperationList(mostOperations(argc, argv));
    findHints(argc, argv, program, options);
    opterr = 0;  // the messages are ours, with the program's own name
    optind = 0;  // the whole of getopt's state begins again
    for (;;) {
        const int before = optind == 0 ? 1 : optind;
        const int choice =
            ::getopt_long(argc, argv, table.letters.data(), table.longs.data(), nullptr);
        if (choice == -1) {
            break;
        }
        const OptionEntry* const entry = entryFor(program, choice);
        if (entry == nullptr) {
            parsed.exitStatus = badOption(err, program, argv, choice, before);
            return parsed;
        }
        // The value given, checked as the entry says: a word, by its place
        // in the entry's choices (the first when none was given).
        std::size_t word = 0;
        std::int32_t value = entry->alone;
        if (optarg != nullptr && entry->takes == Takes::word) {
            const std::optional<std::size_t> found = entry->choices.find(optarg);
            if (!found) {
                parsed.exitStatus = invalidValue(err, program, *entry, optarg);
                return parsed;
            }
            word = *found;
        } else if (optarg != nullptr &&
                   (entry->takes == Takes::count || entry->takes == Takes::number)) {
            const std::optional<std::int32_t> number = wholeNumber(optarg);
            const bool count = entry->takes == Takes::count;
            if (!number || (count && *number < 0)) {
                parsed.exitStatus =
                    usageError(err, program.name, count ? "invalid count " : "invalid value ",
                               optarg, " for --", entry->name);
                return parsed;
            }
            value = *number;
        }
        Operation operation;
        auto add = [&](const Operation& one) {
            if (!parsed.operations.add(one)) {
                beginDiagnostic(err, program.name).write("memory exhausted");
                err.endLine();
                parsed.exitStatus = 1;
                return false;
            }
            options.operations = options.operations || !isReport(one);
            return true;
        };
        // The value of an option that requires one; getopt always gives it.
        const char* const given = optarg != nullptr ? optarg : "";
        // A list of values, each checked before any is added.
        if (entry->takes == Takes::numbers && !numberList(given, nullptr)) {
            parsed.exitStatus =
                usageError(err, program.name, "invalid value ", given, " for --", entry->name);
            return parsed;
        }
        switch (entry->does) {
            case Does::all:
                options.all = true;
                break;
            case Does::steps:
                // A value says the grain; a second -s with none since means
                // each swap. So the last word wins, and --pause counts as
                // no -s.
                if (optarg != nullptr) {
                    options.eachSwap = entry->choices.value<bool>(word);
                    bareSteps = 0;
                } else if (++bareSteps == 2) {
                    if (entry->choices.size() < 2) {
                        // No second grain: refused as its value would be.
                        parsed.exitStatus = invalidValue(err, program, *entry, "swap");
                        return parsed;
                    }
                    options.eachSwap = true;
                }
                options.steps = true;
                break;
            case Does::pause:
                options.steps = true;
                pause = true;
                break;
            case Does::colour:
                colour = entry->choices.value<When>(word);
                break;
            case Does::draw:
                options.format = entry->view;
                break;
            case Does::caption:
                options.caption = optarg != nullptr ? optarg : "";
                break;
            case Does::noTree:
                options.noTree = true;
                break;
            case Does::place:
                options.look.placement = entry->choices.value<Placement>(word);
                break;
            case Does::lines:
                options.look.lines = entry->choices.value<LineStyle>(word);
                break;
            case Does::fit:
                options.look.fit = optarg != nullptr ? optarg : "";
                break;
            case Does::width:
                if (value == 0) {
                    parsed.exitStatus =
                        usageError(err, program.name, "invalid width ", given, " for --width");
                    return parsed;
                }
                options.width = static_cast<std::uint64_t>(value);
                break;
            case Does::own:
                entry->setOwn(own, word);
                break;
            case Does::insert:
            case Does::runOwn:
                if (entry->takes == Takes::numbers) {
                    operation.kind = entry->does == Does::insert ? Operation::Kind::insert
                                                                 : Operation::Kind::own;
                    operation.own = entry->operation;
                    const bool added = numberList(given, [&](std::int32_t one) {
                        operation.value = one;
                        return add(operation);
                    });
                    if (!added) {
                        return parsed;
                    }
                    insertsValues = insertsValues || entry->does == Does::insert;
                    break;
                }
                [[fallthrough]];
            case Does::order:
            case Does::info:
                operation.kind = entry->does == Does::runOwn  ? Operation::Kind::own
                                 : entry->does == Does::order ? Operation::Kind::order
                                                              : Operation::Kind::info;
                operation.own = entry->operation;
                operation.value = value;
                if (entry->does == Does::order) {
                    operation.order = entry->choices.value<TreeOrder>(word);
                }
                if (!add(operation)) {
                    return parsed;
                }
                break;
            case Does::random: {
                const std::optional<Operation> drawn = randomDraw(given);
                if (!drawn) {
                    parsed.exitStatus =
                        usageError(err, program.name, "invalid value ", given, " for --random",
                                   ": a count N, or N,RUN with a run number RUN");
                    return parsed;
                }
                if (!add(*drawn)) {
                    return parsed;
                }
                insertsValues = true;
                break;
            }
            case Does::range: {
                const std::optional<std::pair<std::int32_t, std::int32_t>> span = spanOf(given);
                if (!span) {
                    parsed.exitStatus =
                        usageError(err, program.name, "invalid value ", given, " for --range",
                                   ": LOW..HIGH, whole numbers with LOW no greater, as 1..999");
                    return parsed;
                }
                options.low = span->first;
                options.high = span->second;
                break;
            }
            case Does::quiz:
                options.quiz = true;
                entry->setOwn(own, word);
                break;
            case Does::answers:
                answersFile = given;
                break;
            case Does::help:
                writeUsage(out, program);
                parsed.exitStatus = printed();
                return parsed;
            case Does::version:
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
        }
    }
    // Without the "--" that ended them: the engine gives options after them.
    options.arguments = argv + 1;
    options.argumentCount = optind > 1 ? static_cast<std::size_t>(optind - 1) : 0;
    if (options.argumentCount > 0 &&
        std::strcmp(options.arguments[options.argumentCount - 1], "--") == 0) {
        --options.argumentCount;
    }
    // What is left are the files to read, in turn.
    if (optind < argc) {
        options.files = argv + optind;
        options.fileCount = static_cast<std::size_t>(argc - optind);
    }
    if (colour == When::automatic) {
        // As ls and grep have it, and the NO_COLOR convention.
        const char* const term = std::getenv("TERM");
        const char* const noColour = std::getenv("NO_COLOR");
        options.colour = ::isatty(1) == 1 && (term == nullptr || std::strcmp(term, "dumb") != 0) &&
                         (noColour == nullptr || *noColour == '\0');
    } else {
        options.colour = colour == When::always;
    }
    // A picture is no terminal: its marks are filled unless refused.
    options.marks = colour != When::never;
    if (const int status = checkViews(options, program, err); status != 0) {
        parsed.exitStatus = status;
        return parsed;
    }
    // --answers alone asks the program's first kind of question, which its
    // own options hold until --quiz says otherwise.
    options.quiz = options.quiz || answersFile != nullptr;
    // Values given on the command line leave the input alone, unless it
    // is asked for.
    options.readsNumbers = !insertsValues || options.all || options.fileCount > 0;
    if (options.quiz) {
        const FormatRules& rules = rulesOf(options.format);
        if (rules.picture && !rules.asks) {
            parsed.exitStatus =
                usageError(err, program.name,
                           "--quiz asks its questions in text or on a page, which this picture "
                           "cannot hold: ",
                           "--html", ", --top-down or the sideways drawing goes with it");
            return parsed;
        }
        if (rules.asks && answersFile != nullptr) {
            parsed.exitStatus = usageError(
                err, program.name,
                "--answers grades a file of answers in text, and a page asks its class itself: ",
                "--quiz", " alone goes with --html");
            return parsed;
        }
        if (pause) {
            parsed.exitStatus =
                usageError(err, program.name, "--quiz waits for each answer: ", "--pause",
                           " is not needed with it");
            return parsed;
        }
        options.steps = true;
        if (rules.asks) {
            // The page asks in the browser: nothing is read here.
        } else if (answersFile == nullptr) {
#if defined(__wasi__)
            // As for --pause: WASI has no terminal to ask at.
            parsed.exitStatus = usageError(
                err, program.name, "--quiz needs a terminal, and WASI has none: ", "--answers=FILE",
                " gives the answers instead");
            return parsed;
#else
            // The terminal itself, so that the numbers may come from a file
            // or a pipe.
            options.answers = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
            if (options.answers < 0) {
                parsed.exitStatus =
                    usageError(err, program.name, "--quiz needs a terminal: ", "/dev/tty", ": ",
                               std::strerror(errno));
                return parsed;
            }
#endif
        } else if (std::strcmp(answersFile, "-") == 0) {
            if (options.readsNumbers && options.fileCount == 0) {
                parsed.exitStatus = usageError(
                    err, program.name,
                    "--answers=- reads standard input, which the numbers come from: ", "--random",
                    ", --insert or a FILE gives them instead");
                return parsed;
            }
            options.answers = 0;
            options.answersFromFile = true;
        } else {
            options.answers = ::open(answersFile, O_RDONLY | O_CLOEXEC);
            options.answersFromFile = true;
            if (options.answers < 0) {
                beginDiagnostic(err, program.name);
                writeFileName(err, answersFile);
                err.write(": ");
                err.write(std::strerror(errno));
                err.endLine();
                parsed.exitStatus = 1;
                return parsed;
            }
        }
    }
    // The run numbers not given are taken now, and told, so that the run
    // can be had again.
    for (Operation& taken : parsed.operations) {
        if (taken.kind == Operation::Kind::random && !taken.runKnown) {
            taken.run = freshRunNumber();
            taken.runKnown = true;
            beginDiagnostic(err, program.name).write("run number ");
            err.writeCount(taken.run);
            err.write(" (--random=");
            err.writeCount(static_cast<std::uint64_t>(taken.value));
            err.write(',');
            err.writeCount(taken.run);
            err.write(" draws the same values again)");
            err.endLine();
        }
    }
    if (pause) {
#if defined(__wasi__)
        // WASI has no terminal to wait on, and says so as plainly as a
        // system without one.
        beginUsageError(err, program.name).write("--pause needs a terminal, and WASI has none");
        parsed.exitStatus = endUsageError(err, program.name);
        return parsed;
#else
        // The terminal itself, so that the numbers may come from a file.
        options.pause = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (options.pause < 0) {
            parsed.exitStatus =
                usageError(err, program.name, "--pause needs a terminal: ", "/dev/tty", ": ",
                           std::strerror(errno));
        }
#endif
    }
    return parsed;
}

void writeCompletion(Output& out, const Program& program) {
    const std::string_view name = program.name;
    out.write("# bash completion for ");
    out.write(name);
    out.write(
        ", made from its table of options when it was built.\n"
        "_");
    out.write(name);
    out.write(
        "() {\n"
        "    local current=${COMP_WORDS[COMP_CWORD]} option=\n"
        "    COMPREPLY=()\n"
        "    local IFS=$' \\t\\n'\n"
        "    # Where '=' breaks words, as it does in bash, --order=le is the\n"
        "    # words --order, = and le.\n"
        "    if [[ $current == = ]]; then\n"
        "        option=${COMP_WORDS[COMP_CWORD-1]} current=\n"
        "    elif ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[COMP_CWORD-1]} == = ]]; then\n"
        "        option=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    elif [[ $current == --*=* ]]; then\n"
        "        option=${current%%=*} current=${current#*=}\n"
        "    fi\n"
        "    if [[ -n $option ]]; then\n"
        "        case $option in\n");
    for (const OptionEntry& entry : program) {
        if (entry.takes != Takes::word) {
            continue;
        }
        out.write("        --");
        out.write(entry.name);
        out.write(") COMPREPLY=($(compgen -W '");
        for (std::size_t at = 0; at < entry.choices.size(); ++at) {
            out.write(at == 0 ? "" : " ");
            out.write(entry.choices[at]);
        }
        out.write("' -- \"$current\"));;\n");
    }
    out.write(
        "        esac\n"
        "        return 0\n"
        "    fi\n"
        "    case $current in\n"
        "    -*)\n"
        "        COMPREPLY=($(compgen -W '");
    bool first = true;
    for (const OptionEntry& entry : program) {
        out.write(first ? "-" : " -");
        first = false;
        out.write(entry.letter);
        if (entry.argument != required_argument) {
            out.write(" --");
            out.write(entry.name);
        }
        if (entry.argument != no_argument) {
            out.write(" --");
            out.write(entry.name);
            out.write('=');
        }
    }
    out.write(
        "' -- \"$current\"))\n"
        "        if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then\n"
        "            compopt -o nospace 2>/dev/null\n"
        "        fi\n"
        "        ;;\n"
        "    *)\n"
        "        # The files to read the numbers from.\n"
        "        compopt -o default 2>/dev/null\n"
        "        ;;\n"
        "    esac\n"
        "    return 0\n"
        "}\n"
        "complete -F _");
    out.write(name);
    out.write(' ');
    out.write(name);
    out.write('\n');
    out.flush();
}

}  // namespace trees

// The command line's parse, of both programs' tables, against a plain
// model of what the usage text promises: GNU options (long ones by any
// unambiguous start, short ones grouped, "--" ending them, operands
// anywhere), each value checked as its option takes it, and the options'
// effects as the help tells them. Whatever the words, no crash, no leak, no
// undefined behaviour; a usage error is one line and the pointer to --help,
// status 2; --help and --version end the parse where they stand.
//
// The input's first byte chooses the program (even heaptree, odd
// searchtree); the rest is the words, each ended by a zero byte. A word of
// one byte from 0x80 up stands for a word that the table spells (an option,
// long, short or cut short, with a value it takes or one it does not), so
// that the words that matter are found at once.
#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bst_operations.h"
#include "check.h"
#include "command_line.h"
#include "heap_operations.h"
#include "number.h"
#include "text.h"

using namespace trees;

namespace {

// Caps the words taken from one input, so a long run of zero bytes cannot build an endless command
// line; bytes after the last word taken are ignored.
constexpr std::size_t mostWords = 64;

// What the model expects of a command line.
struct Expected {
    // unmodelled: the practice options (--insert, --random, --range,
    // --quiz, --answers), which the quiz's own tests check; the parse still
    // runs, for the sanitizers.
    enum class End { parsed, usageError, help, version, unmodelled };
    // The other fields are compared only when this stays parsed. The remaining ends return from
    // the model early and leave them half filled.
    End end = End::parsed;
    // Holds what compares by value. The caption, the fit, the files and the paused terminal are
    // kept in the fields below instead, and those members of `options` stay at their defaults.
    Options options;
    std::vector<Operation> operations;
    std::vector<std::string> files;
    bool pause = false;   // the terminal is open to wait on
    std::string caption;  // what the options' caption, a view, is of
    std::string fit;
    // The programs' own options, as the help tells them.
    HeapOptions heap;
    SearchOptions search;
};

// A colon matches no entry, even one that has it as its letter, because getopt keeps that
// character to mark arguments in its own option string.
const OptionEntry* byLetter(const Program& program, char letter) {
    for (const OptionEntry& entry : program) {
        if (entry.letter == letter && letter != ':') {
            return &entry;
        }
    }
    return nullptr;
}

// The option that a long word names, by its name or by a start of it that
// is the start of no other.
const OptionEntry* byName(const Program& program, std::string_view given) {
    // Counts the names that begin with `given` and remembers the last one. A count of two or more
    // is an ambiguous start and none is an unknown option; both come back as null.
    const OptionEntry* found = nullptr;
    int starts = 0;
    for (const OptionEntry& entry : program) {
        const std::string_view name = entry.name;
        // A full name wins at once, even where it is also the start of a longer name, so the count
        // does not matter then.
        if (name == given) {
            return &entry;
        }
        if (name.substr(0, given.size()) == given) {
            found = &entry;
            ++starts;
        }
    }
    return starts == 1 ? found : nullptr;
}

// Where a value of `entry` stands among its words, if it is one of them.
std::optional<std::size_t> wordOf(const OptionEntry& entry, std::string_view word) {
    // Only the whole word counts here, without the shortening that option names allow. The
    // position matters to the model, which casts it straight to an enum, so the table's choices
    // must keep the enum's order.
    for (std::size_t at = 0; at < entry.choices.size(); ++at) {
        if (word == entry.choices[at]) {
            return at;
        }
    }
    return std::nullopt;
}

// One option as it was met. An empty `value` means that none was given, which differs from a given
// value of no characters, as in "--name=". A null entry can only be the last in the list.
struct Given {
    const OptionEntry* entry;  // null: the word is in error
    std::optional<std::string> value;
};

// The options that `words` give, in order, up to the first one in error,
// and the operands.
std::vector<Given> options(const Program& program, const std::vector<std::string>& words,
                           std::vector<std::string>& operands) {
    // Errors are kept in the list as a last element, not returned apart, so that the model meets
    // them in order: "--help --nosuch" ends as help, while "--nosuch --help" is a usage error.
    std::vector<Given> given;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& word = words[at];
        if (word == "--") {
            // Everything after "--" is an operand, even words that begin with a dash. The "--"
            // itself is dropped.
            operands.insert(operands.end(), words.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                            words.end());
            break;
        }
        if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            // Without an equals sign this is npos, and the length `equals - 2` below is still far
            // longer than the word, so substr takes the whole name. For "--=x" the name is empty,
            // which is a start of every entry's name.
            const std::size_t equals = word.find('=');
            const OptionEntry* const entry =
                byName(program, std::string_view(word).substr(2, equals - 2));
            if (entry == nullptr) {
                given.push_back({nullptr, {}});
                return given;
            }
            std::optional<std::string> value;
            if (equals != std::string::npos) {
                // A value joined to an option that takes none is an error, even when nothing
                // follows the equals sign.
                if (entry->argument == no_argument) {
                    given.push_back({nullptr, {}});
                    return given;
                }
                // An optional value can only be joined like this. Without the equals sign the
                // option stands alone, and the next word is read on its own.
                value = word.substr(equals + 1);
            } else if (entry->argument == required_argument) {
                if (at + 1 == words.size()) {
                    given.push_back({nullptr, {}});
                    return given;
                }
                // The next word is the value whatever it looks like, even "--" or another option,
                // and stepping `at` keeps it from being read a second time.
                value = words[++at];
            }
            given.push_back({entry, value});
        } else if (word.size() > 1 && word[0] == '-') {
            // Letters are taken one by one until one takes a value, which then claims the rest of
            // the word. An unknown letter ends the list, but the letters before it have already
            // been recorded.
            for (std::size_t letter = 1; letter < word.size(); ++letter) {
                const OptionEntry* const entry = byLetter(program, word[letter]);
                if (entry == nullptr) {
                    given.push_back({nullptr, {}});
                    return given;
                }
                // An entry may take a value by its long name and yet none by its letter. Then the
                // characters after the letter are further options, as the second s in "-ss" is.
                const int argument = entry->letterAlone ? no_argument : entry->argument;
                if (argument == no_argument) {
                    given.push_back({entry, {}});
                    continue;
                }
                std::optional<std::string> value;
                if (letter + 1 < word.size()) {
                    // The rest of the word is the value as it stands, so an equals sign here would
                    // be part of it.
                    value = word.substr(letter + 1);
                } else if (argument == required_argument) {
                    if (at + 1 == words.size()) {
                        given.push_back({nullptr, {}});
                        return given;
                    }
                    value = words[++at];
                }
                // If the value is optional and the word ends at the letter, this records no value
                // and leaves the next word alone.
                given.push_back({entry, value});
                break;
            }
        } else {
            // A lone "-" and an empty word come here too, since neither has a letter to read.
            operands.push_back(word);
        }
    }
    return given;
}

// Whether `text` is a length that --fit takes for a picture in `format`: a
// number above 0 in decimals and a unit of the picture's language, "10cm or
// 0.9\textwidth for forest, 800px or 12cm for SVG" (SVG's plain number is
// in px; a width of TeX's page is one without a number too).
bool isLength(std::string_view text, Format format) {
    std::size_t at = 0;
    std::size_t points = 0;
    bool nonZero = false;
    // Takes digits and points together and judges the shape afterwards. "0.9\textwidth" stops at 3
    // with one point and a digit above 0, leaving "\textwidth" as the unit.
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) {
        points += text[at] == '.' ? 1 : 0;
        nonZero = nonZero || (text[at] >= '1' && text[at] <= '9');
        ++at;
    }
    // ".5cm" passes, as a point may come first. "0.cm" fails twice, having no digit above 0 and
    // ending in a point. `at > 0` must be tested before `text[at - 1]` is read.
    const bool number = at > 0 && nonZero && points <= 1 && text[at - 1] != '.';
    const std::string_view unit = text.substr(at);
    auto among = [unit](std::initializer_list<std::string_view> units) {
        return std::any_of(units.begin(), units.end(),
                           [unit](std::string_view one) { return unit == one; });
    };
    // A number that was written must be a good one: "\linewidth" passes alone, but "0\linewidth"
    // does not, because `at` is then 1 and `number` is false.
    if (format == Format::forest) {
        return (number && among({"pt", "bp", "mm", "cm", "in", "em", "ex"})) ||
               ((at == 0 || number) &&
                among({"\\textwidth", "\\linewidth", "\\columnwidth", "\\paperwidth"}));
    }
    // The empty unit makes "12" a length for SVG, though not for forest. In the other formats no
    // text is a length.
    return format == Format::svg && number && among({"", "px", "pt", "mm", "cm", "in"});
}

// Walks the options in the order given and returns at the first that ends the parse, so nothing
// after it counts. Later values overwrite earlier ones, which is how the last one given wins.
// Rules that join several options wait until the loop is over, when the final view is known.
Expected model(const Program& program, const std::vector<std::string>& words) {
    Expected expected;
    Options& options = expected.options;
    std::vector<std::string> operands;
    // Counts the --steps given without a value since the last one with a value.
    int bareSteps = 0;
    std::optional<std::size_t> colour;  // none: auto
    bool pause = false;
    // The `::` is needed because the local `options` hides the function of that name. The call
    // reads all the words before the loop starts, so `operands` is complete by then.
    for (const Given& given : ::options(program, words, operands)) {
        if (given.entry == nullptr) {
            expected.end = Expected::End::usageError;
            return expected;
        }
        const OptionEntry& entry = *given.entry;
        std::size_t index = 0;
        // What the option means without a value; a number given with it replaces this below.
        std::int32_t value = entry.alone;
        std::vector<std::int32_t> listed;  // Takes::numbers: each value, in order
        // Tested before the value is looked at, so that even a malformed value of these options is
        // left unmodelled. An error or a --help earlier in the words has already returned.
        if (entry.does == Does::insert || entry.does == Does::random || entry.does == Does::range ||
            entry.does == Does::quiz || entry.does == Does::answers) {
            expected.end = Expected::End::unmodelled;
            return expected;
        }
        if (given.value) {
            switch (entry.takes) {
                case Takes::draw:
                case Takes::span:
                    expected.end = Expected::End::unmodelled;
                    return expected;
                case Takes::numbers: {
                    // "30,50": whole numbers apart by commas.
                    std::string_view rest = *given.value;
                    for (;;) {
                        // For "30,50" the first pass takes "30" and leaves "50", and the second
                        // finds no comma and takes the rest. A comma at the end leaves an empty
                        // last piece, which is judged like any other and not dropped.
                        const std::size_t comma = rest.find(',');
                        const WordValue number = valueOf(std::string(rest.substr(0, comma)));
                        if (number.kind != WordValue::Kind::number) {
                            expected.end = Expected::End::usageError;
                            return expected;
                        }
                        listed.push_back(number.value);
                        if (comma == std::string_view::npos) {
                            break;
                        }
                        rest.remove_prefix(comma + 1);
                    }
                    break;
                }
                case Takes::nothing:
                    break;
                case Takes::word: {
                    const std::optional<std::size_t> found = wordOf(entry, *given.value);
                    if (!found) {
                        expected.end = Expected::End::usageError;
                        return expected;
                    }
                    index = *found;
                    break;
                }
                // Both kinds must read as a number; a count must also not be below 0, so "-1"
                // passes only as a number.
                case Takes::count:
                case Takes::number: {
                    const WordValue number = valueOf(*given.value);
                    if (number.kind != WordValue::Kind::number ||
                        (entry.takes == Takes::count && number.value < 0)) {
                        expected.end = Expected::End::usageError;
                        return expected;
                    }
                    value = number.value;
                    break;
                }
            }
        }
        switch (entry.does) {
            case Does::all:
                options.all = true;
                break;
            case Does::steps:
                // "with EACH 'swap' (or -ss)": a second -s since the last
                // value given, where the program has that grain.
                options.steps = true;
                // A value sets the grain outright and restarts the count. After "--steps" with the
                // second choice, one bare -s keeps each swap; after the first choice it takes two
                // more to turn it on.
                if (given.value) {
                    options.eachSwap = index == 1;
                    bareSteps = 0;
                } else if (++bareSteps == 2) {
                    // A program whose table has fewer than two grains refuses the second bare -s
                    // instead of ignoring it.
                    if (entry.choices.size() < 2) {
                        expected.end = Expected::End::usageError;
                        return expected;
                    }
                    options.eachSwap = true;
                }
                break;
            case Does::colour:
                // With no value the option means the first choice. That is not the same as leaving
                // the option out, which keeps `colour` empty and lets the environment decide.
                colour = given.value ? index : 0;
                break;
            case Does::pause:
                // Pausing implies the steps but does not count as a bare -s, so "--pause -s" does
                // not reach each swap. The terminal is opened only after the loop, once no other
                // error is left.
                options.steps = true;
                pause = true;
                break;
            case Does::draw:
                // Each view is an entry of its own that carries its format, so the last view
                // option given decides.
                options.format = entry.view;
                break;
            case Does::caption:
                expected.caption = *given.value;
                break;
            case Does::noTree:
                options.noTree = true;
                break;
            case Does::place:
                options.look.placement = static_cast<Placement>(index);
                break;
            case Does::lines:
                options.look.lines = static_cast<LineStyle>(index);
                break;
            case Does::width:
                // "take the terminal to be N columns wide": no terminal has
                // none.
                if (value == 0) {
                    expected.end = Expected::End::usageError;
                    return expected;
                }
                options.width = static_cast<std::uint64_t>(value);
                break;
            case Does::fit:
                expected.fit = *given.value;
                break;
            case Does::order:
            case Does::info:
            case Does::runOwn: {
                Operation operation;
                operation.kind = entry.does == Does::runOwn  ? Operation::Kind::own
                                 : entry.does == Does::order ? Operation::Kind::order
                                                             : Operation::Kind::info;
                operation.own = entry.operation;
                operation.value = value;
                operation.order = static_cast<TreeOrder>(index);
                // Only the program's own operations set this; printing an order or the facts
                // leaves it as it was.
                options.operations = options.operations || entry.does == Does::runOwn;
                if (listed.empty()) {
                    expected.operations.push_back(operation);
                }
                // A list becomes one operation for each number, in order: "30,50" gives two that
                // differ only in value. Without a list, the single operation pushed above carries
                // the one value or the entry's default.
                for (const std::int32_t one : listed) {
                    operation.value = one;
                    expected.operations.push_back(operation);
                }
                break;
            }
            case Does::insert:
            case Does::random:
            case Does::range:
            case Does::quiz:
            case Does::answers:
                break;  // unmodelled, above
            case Does::help:
                expected.end = Expected::End::help;
                return expected;
            case Does::version:
                expected.end = Expected::End::version;
                return expected;
            case Does::own: {
                const std::string_view name = entry.name;
                // Told apart by name, since these entries all share Does::own. A switch once on
                // stays on, and the names the program lacks leave their fields at the defaults.
                expected.heap.max = expected.heap.max || name == "max";
                expected.heap.heapify = expected.heap.heapify || name == "heapify";
                expected.heap.array = expected.heap.array || name == "array";
                if (name == "delete-with") {
                    expected.search.deleteWith = *given.value == "predecessor"
                                                     ? Replacement::predecessor
                                                     : Replacement::successor;
                }
                break;
            }
        }
    }
    expected.files = operands;
    if (!colour) {
        // Without the option, colour needs standard output to be a terminal, a TERM other than
        // "dumb" and no NO_COLOR. An unset TERM does not prevent colour, and an empty NO_COLOR
        // counts as unset.
        const char* const term = std::getenv("TERM");
        const char* const noColour = std::getenv("NO_COLOR");
        options.colour = ::isatty(1) == 1 && (term == nullptr || std::strcmp(term, "dumb") != 0) &&
                         (noColour == nullptr || *noColour == '\0');
    } else {
        options.colour = *colour == 0;
    }
    // By position in the table, choice 0 gives colour and marks, choice 1 gives neither, and a
    // later one keeps the marks without colour. Leaving the option out keeps the marks too, even
    // when the output is not coloured.
    options.marks = !colour || *colour != 1;
    // What the help says the views refuse.
    const bool refused = (options.format == Format::svg && (options.steps || options.noTree)) ||
                         (!expected.caption.empty() && (options.format == Format::sideways ||
                                                        options.format == Format::topDown)) ||
                         (!expected.fit.empty() && !isLength(expected.fit, options.format));
    // Judged on the final options, so the order of the words does not matter: a caption given
    // before a text view is refused just as one given after it. A --help or --version has returned
    // by now and is not refused.
    if (refused) {
        expected.end = Expected::End::usageError;
    } else if (pause) {
        expected.pause = true;
        // Whether this opens depends on where the fuzzer runs, so the model has to try it: without
        // a terminal, --pause is expected to be a usage error.
        const int terminal = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (terminal < 0) {
            expected.end = Expected::End::usageError;
        }
        ::close(terminal);
    }
    return expected;
}

// The words that the program's table spells, for the words of one byte.
std::vector<std::string> spelledWords(const Program& program) {
    // The position in this list is what a one-byte word selects, so changing the order, or the
    // table's, changes what saved inputs mean.
    std::vector<std::string> spelled{"--", "-", "file"};
    for (const OptionEntry& entry : program) {
        const std::string name = entry.name;
        spelled.push_back("--" + name);
        spelled.push_back(std::string("-") + entry.letter);
        // The name without its last letter, which may be a good short form, an ambiguous one or
        // another option's full name. The model works out which.
        spelled.push_back("--" + name.substr(0, name.size() - 1));
        // An empty value, which is also an error for the options that take none.
        spelled.push_back("--" + name + "=");
        if (entry.takes == Takes::word) {
            for (std::size_t at = 0; at < entry.choices.size(); ++at) {
                spelled.push_back("--" + name + "=" + entry.choices[at]);
                // The value is also a word by itself, so that it can follow an option that takes
                // its value from the next word, or stand as an operand.
                spelled.emplace_back(entry.choices[at]);
            }
        } else if (entry.takes == Takes::nothing && entry.argument != no_argument) {
            // Free text, which some options read as more: a length, a name.
            for (const char* value :
                 {"10cm", "0.9\\textwidth", "\\linewidth", "800px", "12", "0.cm", "text"}) {
                spelled.push_back("--" + name + "=" + value);
                spelled.emplace_back(value);
            }
        } else if (entry.takes != Takes::nothing) {
            // The last of these is one more than an int32_t holds, and 0 and -1 try the lower
            // bounds of counts and widths.
            for (const char* value : {"3", "-1", "0", "2147483648"}) {
                spelled.push_back("--" + name + "=" + value);
                spelled.emplace_back(value);
            }
        }
    }
    return spelled;
}

// Walks both lists together. Running out of expected operations inside the loop means the parse
// made too many; stopping short of the end afterwards means it made too few.
bool sameOperations(const std::vector<Operation>& expected, const OperationList& parsed) {
    std::size_t at = 0;
    for (const Operation& operation : parsed) {
        if (at == expected.size()) {
            return false;
        }
        const Operation& model = expected[at++];
        // The order is compared only where the operation prints one.
        if (operation.kind != model.kind || operation.own != model.own ||
            operation.value != model.value ||
            (operation.kind == Operation::Kind::order && operation.order != model.order)) {
            return false;
        }
    }
    return at == expected.size();
}

// True when the text has exactly that many line breaks and ends with one, so that no unfinished
// line is left over.
bool countLines(std::string_view text, std::size_t lines) {
    std::size_t breaks = 0;
    for (const char c : text) {
        breaks += c == '\n' ? 1 : 0;
    }
    return breaks == lines && !text.empty() && text.back() == '\n';
}

}  // namespace

// Turns the input into words, asks the model what should come of them, runs the real parse on the
// same words and compares the two. Any difference aborts through check. The function runs many
// times in one process, so each run must close the descriptors it opened.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Options after operands count, as GNU programs have them.
    ::unsetenv("POSIXLY_CORRECT");
    const Program& program = data[0] % 2 == 0 ? heapProgram : searchProgram;
    // Built once and kept, since the tables do not change between runs.
    static const std::vector<std::string> heapWords = spelledWords(heapProgram);
    static const std::vector<std::string> searchWords = spelledWords(searchProgram);
    const std::vector<std::string>& spelled = &program == &heapProgram ? heapWords : searchWords;
    std::vector<std::string> words;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty() && words.size() < mostWords) {
        // A word ends at its zero byte or, for the last one, at the end of the input. Two zero
        // bytes in a row therefore give an empty word.
        const std::size_t end = rest.find('\0');
        const std::string_view word = rest.substr(0, end);
        // Byte 0x80 selects the first spelled word, "--", 0x81 selects "-" and 0x82 "file". The
        // remainder wraps the higher bytes round when the list is shorter than their range.
        if (word.size() == 1 && static_cast<unsigned char>(word[0]) >= 0x80) {
            words.push_back(
                spelled[(static_cast<unsigned char>(word[0]) - 0x80u) % spelled.size()]);
        } else {
            words.emplace_back(word);
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // The model reads the words before the parse gets writable pointers into them.
    const Expected expected = model(program, words);

    // argv needs characters that may be written to, so the name is copied into a string of its
    // own.
    std::string name(program.name);
    std::vector<char*> argv{name.data()};
    for (std::string& word : words) {
        // These pointers lead into `words`, which must not change or go away while the parse or
        // its results are in use.
        argv.push_back(word.data());
    }
    // argv ends in a null pointer, as main's does. It is not counted, hence the `size() - 1`
    // below.
    argv.push_back(nullptr);
    TextOutput out;
    TextOutput err;
    HeapOptions heap;
    SearchOptions search;
    // The parse sets only the running program's options. The other object keeps its defaults, as
    // it does in the model, so both can be compared below whichever program was chosen.
    OwnOptions& own = &program == &heapProgram ? static_cast<OwnOptions&>(heap) : search;
    ParsedCommandLine parsed =
        parseCommandLine(static_cast<int>(argv.size() - 1), argv.data(), program, own, out, err);
    // Flushed before the texts are read by the checks.
    out.flush();
    err.flush();
    // Closed before the checks, since several ends return early. The number stays in
    // `options.pause`, where a later check still reads it.
    if (parsed.options.pause >= 0) {
        ::close(parsed.options.pause);
    }

    const std::string try_ = "Try '" + name + " --help' for more information.\n";
    switch (expected.end) {
        case Expected::End::usageError:
            check(parsed.exitStatus == 2, "a usage error ends the parse with status 2");
            check(out.text().empty(), "a usage error writes nothing on standard output");
            // Two line breaks in all: the message and the pointer to --help. The text must be
            // longer than the pointer before the sizes are subtracted, or the unsigned result
            // would wrap.
            check(err.text().rfind(name + ": ", 0) == 0 && countLines(err.text(), 2) &&
                      err.text().size() > try_.size() &&
                      err.text().compare(err.text().size() - try_.size(), try_.size(), try_) == 0,
                  "a usage error is told in one line, with the pointer to --help");
            return 0;
        case Expected::End::help:
            check(parsed.exitStatus == 0, "--help ends the parse with status 0");
            check(err.text().empty(), "--help writes no diagnostic");
            check(out.text().rfind("Usage: " + name + " [OPTION]... [FILE]...\n", 0) == 0,
                  "--help writes the usage");
            // The comma before the name ties the match to an option's own entry after its letter,
            // not to a mention of it in the text.
            for (const OptionEntry& entry : program) {
                check(out.text().find(std::string(", --") + entry.name) != std::string::npos,
                      "--help lists every option");
            }
            return 0;
        case Expected::End::version:
            check(parsed.exitStatus == 0, "--version ends the parse with status 0");
            check(err.text().empty(), "--version writes no diagnostic");
            check(out.text().rfind(name + " (trees) ", 0) == 0, "--version writes the version");
            return 0;
        case Expected::End::unmodelled:
            // Nothing is compared here, but a descriptor opened for the answers must still be
            // closed. Descriptor 0 is standard input and is left open.
            if (parsed.options.answers > 0) {
                ::close(parsed.options.answers);
            }
            return 0;
        case Expected::End::parsed:
            break;
    }
    // An empty status means that the program should go on; --help, --version and errors set one.
    check(!parsed.exitStatus.has_value(), "a command line that the help allows is parsed");
    check(out.text().empty() && err.text().empty(), "a parse that succeeds writes nothing");
    // From here `options` and `model` are the parsed and the expected options, hiding the
    // functions of the same names.
    const Options& options = parsed.options;
    const Options& model = expected.options;
    check(options.all == model.all, "--all");
    check(options.steps == model.steps && options.eachSwap == model.eachSwap,
          "--steps, its value, -ss and --pause");
    check((options.pause >= 0) == expected.pause, "--pause opens the terminal, and only --pause");
    check(options.colour == model.colour && options.marks == model.marks, "--color and its WHEN");
    check(heap.max == expected.heap.max && heap.heapify == expected.heap.heapify &&
              heap.array == expected.heap.array,
          "heaptree's own switches");
    check(search.deleteWith == expected.search.deleteWith, "the last --delete-with given");
    check(options.format == model.format, "the last view given is the one drawn");
    check(options.caption == expected.caption, "the last caption given");
    check(options.look.placement == model.look.placement, "the last --layout given");
    check(options.look.lines == model.look.lines, "the last --style given");
    check(options.look.fit == expected.fit, "the last --fit given");
    check(options.width == model.width, "the last --width given");
    check(options.noTree == model.noTree, "--no-tree");
    check(options.operations == model.operations,
          "whether an operation changes the tree before it is printed");
    check(sameOperations(expected.operations, parsed.operations),
          "the operations, in the order given, with their values");
    // The count comes first: a mismatch aborts here, so the loop below does not index past the
    // files parsed.
    check(options.fileCount == expected.files.size(), "every operand is a file");
    for (std::size_t at = 0; at < expected.files.size(); ++at) {
        check(options.files[at] == expected.files[at], "the files, in the order given");
    }
    // The model does not predict the hints, so only their bound is checked.
    check(options.hintCount <= Options::mostHints, "the hints kept fit their room");
    return 0;
}

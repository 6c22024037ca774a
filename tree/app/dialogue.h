#ifndef TREE_DIALOGUE_H
#define TREE_DIALOGUE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "diagnostic.h"
#include "facts.h"
#include "hooks.h"
#include "input.h"
#include "options.h"
#include "output.h"
#include "quiz.h"
#include "random.h"
#include "reader.h"
#include "steps.h"

namespace trees {

// The streams a dialogue speaks through, and the program's name that begins
// each of its diagnostics.
struct Console {
    Input& in;
    Output& out;
    Output& err;
    std::string_view name;
};

// The parts of the dialogue that do not depend on the container. It records
// the first thing that went wrong and reports it when the dialogue ends.
class Dialogue {
public:
    // Its questions go to `text`.
    Dialogue(Console console, Options options, Output& text)
        : console_(console),
          options_(options),
          text_(text),
          reader_(console.in),
          echo_(console.in) {}
    Dialogue(Console console, Options options) : Dialogue(console, options, console.out) {}

    // Shows `prompt` and reads the count, then asks for the numbers; with
    // `all`, does nothing. False when no number is to be read (a count of 0
    // or less, or a failure), and then nothing is to be printed either.
    bool start(std::string_view prompt);

    // The next number, or nothing once all are read or reading failed.
    std::optional<std::int32_t> nextNumber() {
        if ((!options_.all && read_ == size_) || !options_.readsNumbers || numberFailed_ ||
            console_.out.failed()) {
            return std::nullopt;
        }
        const NumberReader::Scan number = reader_.scan();
        if (number.status != NumberReader::Status::Number) {
            endNumbers(number.status);
            return std::nullopt;
        }
        ++read_;
        return number.value;
    }

    // Hands each number left to `take`, until it returns false, for a run
    // that writes nothing while they go in: the output cannot fail on the
    // way, so what `nextNumber` checks before every number is checked once,
    // and the count's end is one comparison. Out of line, so that the
    // reading and the insertion it holds keep their state in registers
    // (heaptree and searchtree, 10^5 random values, `-a FILE`: 17 and 24
    // instructions a value fewer than the loop over `nextNumber`).
    template <typename Take>
    [[gnu::noinline]] void takeNumbers(Take&& take) {
        if (!options_.readsNumbers || numberFailed_ || console_.out.failed()) {
            return;
        }
        // With `all`, every number: the count never reaches this.
        const std::uint64_t last = options_.all ? UINT64_MAX : size_;
        while (read_ != last) {
            const NumberReader::Scan number = reader_.scan();
            if (number.status != NumberReader::Status::Number) {
                endNumbers(number.status);
                return;
            }
            ++read_;
            if (!take(number.value)) {
                return;
            }
        }
    }

    void outOfMemory() noexcept { memoryFailed_ = true; }
    // Memory ran out for a number before the last ones read: what reading
    // them found wrong would not have been found, since reading stops when
    // memory runs out.
    void outOfMemoryBeforeTheLastRead() noexcept {
        memoryFailed_ = true;
        numberFailed_ = false;
    }

    // After a `start` that asked, whether the line of the questions is
    // still open: they end without a line break, and input that is not
    // typed at a terminal echoes none.
    bool questionLineOpen() const {
        return !options_.all && options_.readsNumbers && !console_.in.isTerminal();
    }

    // The line that the echo of the numbers typed last may have left open,
    // which what is written next ends.
    EchoedLine& echo() { return echo_; }

    // Counts `count` numbers as read already: a seam for the tests, which
    // cannot feed billions of numbers to reach the far end of the count.
    void countAsRead(std::uint64_t count) { read_ = count; }

    // Reports what went wrong, one line for the input or memory and one for
    // the output, and returns the exit status.
    int finish();

private:
    // The numbers end at a token that is none.
    void endNumbers(NumberReader::Status status);
    // After a file that could not be read: how to give the option before
    // it a value instead, when the file's name is one.
    void writeHint(Output& err, const char* file) const;
    // Flushes the output; false once it has failed.
    bool flushed() {
        text_.flush();
        return console_.out.flush();
    }

    Console console_;
    Options options_;
    Output& text_;
    NumberReader reader_;
    EchoedLine echo_;
    bool questionsOpen_ = false;  // a question ends the output so far
    std::uint64_t size_ = 0;      // numbers asked for, without `all`
    std::uint64_t read_ = 0;      // numbers read so far: with `all`, any number
    bool countFailed_ = false;
    bool numberFailed_ = false;
    NumberReader::Token badToken_;
    bool memoryFailed_ = false;
};

// Tells an order or the facts of the tree, with what only the container's
// kind of tree has to tell.
template <typename Container>
void tell(const Container& container, const ProgramHooks<Container>& hooks, const Operation& report,
          Output& out) {
    if (report.kind == Operation::Kind::order) {
        writeOrder(out, container.rootNode(), report.order);
        return;
    }
    const Facts facts = factsOf(container.rootNode());
    writeFacts(out, facts);
    hooks.tellMore(container, facts, out);
}

// The most numbers that `Container::insertGroup` takes at once, for a
// container that walks the searches of several insertions together; 1 for
// one that inserts one at a time.
template <typename Container, typename = void>
constexpr std::size_t insertionGroup = 1;
template <typename Container>
constexpr std::size_t insertionGroup<Container, std::void_t<decltype(Container::group)>> =
    Container::group;

// Inserts the rest of the numbers a group at a time.
template <typename Container>
void insertInGroups(Container& container, Dialogue& dialogue) {
    constexpr std::size_t group = insertionGroup<Container>;
    std::int32_t values[group];
    for (;;) {
        std::size_t count = 0;
        while (count < group) {
            const std::optional<std::int32_t> number = dialogue.nextNumber();
            if (!number) {
                break;
            }
            values[count++] = *number;
        }
        if (count > 0 && container.insertGroup(values, count) < count) {
            dialogue.outOfMemoryBeforeTheLastRead();
            return;
        }
        if (count < group) {
            return;
        }
    }
}

// Ends a run: the document is closed whatever came before; when the run
// ended before any number was read, with no tree drawn, a document that
// draws the empty tree draws it. Then what went wrong is reported. Returns
// the exit status.
template <typename Container>
int endRun(const Container& container, const ProgramHooks<Container>& hooks, Document& document,
           const Options& options, Dialogue& dialogue, bool drawn = true) {
    if (!drawn && document.drawsEmptyTree() && !options.noTree) {
        drawContainer(container, hooks, document, options, nullptr, options.caption);
    }
    document.endRun();
    return dialogue.finish();
}

// Asks for a count and that many numbers (or, with `all`, takes every number
// there is), inserts each into `container` as soon as it is read, runs the
// `operations` of the command line in their order, and prints the container;
// with `steps`, tells each insertion and operation and prints the tree after
// each instead. Everything goes into `document`, in its format. Returns the
// exit status: 0, or 1 after a diagnostic when the input was bad, memory ran
// out or the output could not be written; with a quiz, 3 when all went well
// but an answer was wrong or missing.
// Whatever was read before a failure stays inserted and is printed, after
// the operations. What is particular to the program, `hooks` does: its
// class of ProgramHooks (hooks.h), whose type is known here so that each
// call goes straight to it (searchtree's reading loop then costs what it
// did with functions found by argument-dependent lookup).
template <typename Container, typename Hooks>
int runDialogue(Container& container, Hooks& hooks, std::string_view prompt, Console console,
                const Options& options, const OperationList& operations, Document& document) {
    static_assert(std::is_base_of_v<ProgramHooks<Container>, Hooks>,
                  "a program's hooks are its ProgramHooks (hooks.h)");
    Dialogue dialogue(console, options, document.text());
    document.beginRun();
    if (!dialogue.start(prompt)) {
        return endRun(container, hooks, document, options, dialogue, false);
    }
    document.endQuestions(dialogue.questionLineOpen(),
                          !(options.steps || options.operations || options.noTree));
    hooks.prepareInput(container);
    StepLog log(document, options, Redraw::of(container, hooks));
    PauseTerminal pause(options.pause);
    if (options.pause >= 0) {
        log.pauseOn(pause);
    }
    const bool text = document.endsEcho();
    if (text) {
        log.endEchoOf(dialogue.echo());
    }
    Quiz quiz(options.answers, options.answersFromFile,
              document.asksItself() ? &document : nullptr);
    if (options.quiz) {
        log.quizOn(quiz);
    }
    auto insert = [&](std::int32_t value) {
        return options.steps ? hooks.insertTold(container, value, log) : container.insert(value);
    };
    const bool keepsNumbers = document.takesNumbers();
    if (!options.steps && !keepsNumbers) {
        // Nothing is written while the numbers go in, and nothing asks.
        bool grouped = false;
        dialogue.takeNumbers([&](std::int32_t value) {
            if (!container.insert(value)) {
                dialogue.outOfMemory();
                return false;
            }
            // One insertion at a time while the tree is small, since
            // walking searches together costs more than it saves until
            // they wait on memory.
            if constexpr (1 < insertionGroup<Container>) {
                if (container.groupsPay()) {
                    grouped = true;
                    return false;
                }
            }
            return true;
        });
        if constexpr (1 < insertionGroup<Container>) {
            if (grouped) {
                insertInGroups(container, dialogue);
            }
        }
    } else {
        while (const std::optional<std::int32_t> number =
                   log.quit() ? std::nullopt : dialogue.nextNumber()) {
            if (options.steps && !log.proceed()) {
                break;
            }
            if (!insert(*number)) {
                dialogue.outOfMemory();
                break;
            }
            // A document may keep the numbers that went in: a page's engine
            // reads them from the page, one at a time as read.
            if (keepsNumbers) {
                document.writeNumber(*number);
            }
        }
    }
    // At a terminal where the input ended in the middle of a line, what
    // follows it begins a line of its own: the operations' results, the
    // drawing, the orders and the facts.
    if (text && !log.quit() && (!options.noTree || operations.begin() != operations.end())) {
        dialogue.echo().end(console.out);
    }
    if (!log.quit()) {
        hooks.finishInput(container, log);
    }
    bool memory = true;
    for (const Operation& operation : operations) {
        if (isReport(operation) || !memory || !log.proceed()) {
            continue;
        }
        if (operation.kind == Operation::Kind::insert) {
            memory = insert(operation.value);
        } else if (operation.kind == Operation::Kind::random) {
            RunValues values(operation.run);
            for (std::int32_t drawn = 0;
                 drawn < operation.value && memory && !log.quit() && !console.out.failed();) {
                // A large tree takes them a group at a time, as it takes the
                // input's numbers, unless each is a step.
                if constexpr (1 < insertionGroup<Container>) {
                    constexpr auto group = static_cast<std::int32_t>(insertionGroup<Container>);
                    if (!options.steps && container.groupsPay() &&
                        operation.value - drawn >= group) {
                        std::int32_t batch[group];
                        for (std::int32_t& one : batch) {
                            one = values.between(options.low, options.high);
                        }
                        memory = container.insertGroup(batch, group) == group;
                        drawn += group;
                        continue;
                    }
                }
                memory = insert(values.between(options.low, options.high));
                ++drawn;
            }
        } else {
            hooks.runOperation(container, operation, log);
        }
    }
    if (!memory) {
        dialogue.outOfMemory();
    }
    // Printing needs no memory, so the tree is printed also after memory ran
    // out; with steps, unless the last step drew it as it stands.
    if (options.noTree) {
    } else if (!options.steps) {
        drawContainer(container, hooks, document, options, nullptr, options.caption);
    } else if (!log.current() && !log.quit()) {
        log.begin();
        log.draw();
    }
    log.finish();
    // The orders and the facts come after the tree, in the order asked.
    for (const Operation& report : operations) {
        if (!isReport(report)) {
        } else if (report.kind == Operation::Kind::order && log.quiz() != nullptr &&
                   !log.quiz()->asksInDocument()) {
            // A page asks before a step, and an order is no step: it tells it.
            askOrder(container.rootNode(), report.order, *log.quiz(), log);
        } else {
            tell(container, hooks, report, document.text());
        }
    }
    if (options.quiz) {
        quiz.writeScore(log);
    }
    const int status = endRun(container, hooks, document, options, dialogue);
    return status == 0 && options.quiz ? quiz.status() : status;
}

// The same, in the document of the options' format.
template <typename Container, typename Hooks>
int runDialogue(Container& container, Hooks& hooks, std::string_view prompt, Console console,
                const Options& options = {}, const OperationList& operations = {}) {
    const OpenDocument document(options.format,
                                {console.out, console.name, options.caption, options.steps,
                                 PageEngine{options.engine, console.name, options.arguments,
                                            options.argumentCount, options.operations},
                                 options.look.terminal});
    return runDialogue(container, hooks, prompt, console, options, operations, *document);
}

}  // namespace trees

#endif

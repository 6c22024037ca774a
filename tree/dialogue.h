#ifndef TREE_DIALOGUE_H
#define TREE_DIALOGUE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <new>
#include <optional>
#include <string_view>

// The streams a dialogue speaks through, and the program name that begins
// each of its diagnostics.
struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    std::string_view program;
};

// The process's standard streams. They are cut loose from C's stdio, which
// these programs never use, so that they buffer on their own.
Console standardConsole(std::string_view program);

// Reads whole numbers separated by white space. A token is the run of
// characters up to the next white space; it is a number when it is an
// optional sign and decimal digits whose value fits 32 signed bits. Reads
// nothing past the token it returns, so input after the last number wanted
// stays unread.
class NumberReader {
public:
    enum class Status { Number, EndOfInput, Invalid, OutOfRange };

    // Enough of a bad token to recognise it in a diagnostic; a token longer
    // than this is cut short, so that no token is ever held whole.
    struct Excerpt {
        std::array<char, 40> bytes{};
        std::size_t length = 0;
        bool truncated = false;
    };

    struct Token {
        Status status = Status::EndOfInput;
        std::int32_t value = 0;
        Excerpt text;
    };

    explicit NumberReader(std::istream& in) : in_(in) {}

    Token next();

private:
    std::istream& in_;
};

// The parts of the dialogue that do not depend on the container. It records
// the first thing that went wrong and reports it when the dialogue ends.
class Dialogue {
public:
    explicit Dialogue(const Console& console) : console_(console), reader_(console.in) {}

    // Shows `prompt` and reads the count. Returns the number of values to
    // read, or 0 when none are to be read (a count of 0 or less, or a failure).
    std::int32_t askCount(std::string_view prompt);

    // Asks for the values; then each call returns the next, or nothing once
    // all are read or reading failed.
    void askNumbers();
    std::optional<std::int32_t> nextNumber();

    void outOfMemory() noexcept;

    // Reports what went wrong, one line for the input or memory and one for
    // the output, and returns the exit status.
    int finish();

private:
    // Flushes the output; false once it has failed, which is recorded.
    bool flushed();

    const Console& console_;
    NumberReader reader_;
    std::int32_t size_ = 0;  // numbers asked for
    std::int32_t read_ = 0;  // numbers read so far
    bool countFailed_ = false;
    bool numberFailed_ = false;
    NumberReader::Token badToken_;
    bool memoryFailed_ = false;
    bool outputFailed_ = false;
    int outputErrno_ = 0;
};

// Asks for a count and that many numbers, inserts each into `container` as
// soon as it is read, and prints the container. Returns the exit status: 0,
// or 1 after a diagnostic when the input was bad, memory ran out or the
// output could not be written. Whatever was read before a failure stays
// inserted and is printed.
template <typename Container>
int runDialogue(Container& container, std::string_view prompt, const Console& console) {
    Dialogue dialogue(console);
    if (dialogue.askCount(prompt) > 0) {
        try {
            dialogue.askNumbers();
            while (const std::optional<std::int32_t> number = dialogue.nextNumber()) {
                container.insert(*number);
            }
        } catch (const std::bad_alloc&) {
            dialogue.outOfMemory();
        }
        try {
            container.print(console.out);
        } catch (const std::bad_alloc&) {
            dialogue.outOfMemory();
        }
    }
    return dialogue.finish();
}

#endif

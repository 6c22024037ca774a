#ifndef TREE_READER_H
#define TREE_READER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input.h"

// Reads whole numbers separated by white space. A token is the run of bytes
// up to the next white space; it is a number when it is an optional sign and
// decimal digits whose value fits 32 signed bits. Nothing past the token it
// returns is taken from the input.
class NumberReader {
public:
    enum class Status { Number, EndOfInput, ReadError, Invalid, OutOfRange };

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

    explicit NumberReader(Input& in) : in_(in) {}

    // The next token. A bad one is read only until its excerpt is complete,
    // so that an endless run of bytes without white space ends the reading
    // too; what a longer token holds beyond its excerpt is not looked at,
    // and a token that is bad for its digits alone counts as out of range.
    Token next();

private:
    // Reads a token that lies whole in the input's buffer, as almost all
    // do; false, with nothing taken, for any other.
    bool nextBuffered(Token& token);
    // Reads a token byte by byte, across refills of the buffer.
    Token nextByByte();

    Input& in_;
};

// `text` as a number, when all of it is one as a token would be read.
std::optional<std::int32_t> wholeNumber(std::string_view text);

#endif

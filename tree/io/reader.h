#ifndef TREE_READER_H
#define TREE_READER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decimal.h"
#include "input.h"

namespace trees {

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

    // A token without its excerpt.
    struct Scan {
        Status status;
        std::int32_t value;
    };

    explicit NumberReader(Input& in) : in_(in) {}

    // The next token, whatever its length: one that is a number is read to
    // its end. A bad one is read only until its excerpt is complete and what
    // it is, invalid or out of range, is known: beyond its excerpt, a run of
    // digits out of range is followed for up to a mebibyte more, so that an
    // endless run of them ends the reading too, and a byte that is no digit
    // there still makes it invalid. After a bad token the reading ends.
    Token next();

    // The same, without the excerpt, which `excerpt` holds instead until the
    // next read; what the numbers are read with, since nearly every token
    // is a number and needs none.
    Scan scan() {
        Scan result{Status::Number, 0};
        if constexpr (decimal::wordWide) {
            if (scanWordWide(result.value)) {
                return result;
            }
        }
        return scanCarefully();
    }
    const Excerpt& excerpt() const { return excerpt_; }

    static bool isSpace(char c) { return spaceTable[static_cast<unsigned char>(c)]; }

    // The value of a sign and a magnitude, when it fits 32 signed bits.
    static bool fitting(bool negative, std::uint64_t magnitude, std::int32_t& value) {
        constexpr std::uint64_t lowest = std::uint64_t{1} << 31;  // of -2147483648
        if (magnitude > (negative ? lowest : lowest - 1)) {
            return false;
        }
        const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
        value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
        return true;
    }

private:
    // The white space of the "C" locale, which formatted extraction skips:
    // ' ', and '\t' to '\r'. A table, since every number is told from the
    // bytes around it by looks at two or three: one load and a test each,
    // where a mask of the bits below ' ' took a comparison and a branch
    // more (heaptree and searchtree, 10^5 random values, `-a FILE`: 3.5
    // and 4 instructions a value fewer).
    static constexpr std::array<bool, 256> spaceTable = [] {
        std::array<bool, 256> table{};
        for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
            table[c] = true;
        }
        return table;
    }();

    // The common case, word-wide: white space, an optional sign, one to ten
    // digits that do not begin with a zero followed by more than nine, and
    // white space, with room after it in the buffer for two words of text.
    // False, with nothing taken, for any other token.
    bool scanWordWide(std::int32_t& value);
    // Any token, across refills of the buffer, its excerpt kept when bad.
    Scan scanCarefully();
    // Reads a token that lies whole in the input's buffer, as almost all
    // do; false, with nothing taken, for any other.
    bool nextBuffered(Scan& token);
    // Reads a token byte by byte, across refills of the buffer.
    Scan nextByByte();

    Input& in_;
    Excerpt excerpt_;
};

inline bool NumberReader::scanWordWide(std::int32_t& value) {
    const std::string_view bytes = in_.buffered();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end && isSpace(*p)) {
        ++p;
    }
    // A sign, two words and the byte after them.
    if (end - p < 18) {
        return false;
    }
    const bool negative = *p == '-';
    p += *p == '-' || *p == '+' ? 1 : 0;
    const std::uint64_t head = decimal::loadDigits(p);
    std::uint64_t stops = decimal::nonDigits(head);
    std::uint64_t magnitude = 0;
    std::size_t length = 0;
    if (stops != 0) {
        length = static_cast<std::size_t>(__builtin_ctzll(stops)) / 8;
        if (length == 0) {
            return false;
        }
        // Shifted up, the digits have zeros before them in place of what
        // followed.
        magnitude = decimal::eightDigits(head << (64 - 8 * length));
    } else {
        const std::uint64_t tail = decimal::loadDigits(p + 8);
        stops = decimal::nonDigits(tail);
        length = stops == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(stops)) / 8;
        if (length > 2) {
            return false;  // eleven digits or more
        }
        magnitude = decimal::eightDigits(head);
        if (length == 1) {
            magnitude = magnitude * 10 + (tail & 0xff);
        } else if (length == 2) {
            magnitude = magnitude * 100 + (tail & 0xff) * 10 + (tail >> 8 & 0xff);
        }
        length += 8;
    }
    if (!isSpace(p[length]) || !fitting(negative, magnitude, value)) {
        return false;
    }
    in_.take(static_cast<std::size_t>(p + length - bytes.data()));
    return true;
}

// `text` as a number, when all of it is one as a token would be read.
std::optional<std::int32_t> wholeNumber(std::string_view text);

}  // namespace trees

#endif

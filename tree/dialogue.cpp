/*
 * Runs a question-and-answer exchange: a count is read, then that many numbers, token by token
 * straight from the stream's buffer. A step that fails sets a flag, and a bad token is kept;
 * nextNumber() yields nothing once reading or output has failed, which ends the caller's loop.
 * askCount() comes first, since it sets the size that nextNumber() counts towards. finish() comes
 * last and turns the flags into diagnostics and the exit status.
 */
#include "tree/dialogue.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <istream>
#include <ostream>
#include <streambuf>

namespace {

using Traits = std::char_traits<char>;

bool isSpace(int c) {
    // The white space of the "C" locale, which formatted extraction skips.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns the first character that is not white space, left unread.
int skipWhiteSpace(std::streambuf& buffer) {
    int c = buffer.sgetc();
    while (c != Traits::eof() && isSpace(c)) {
        c = buffer.snextc();
    }
    return c;
}

// Writes `text` between single quotes, with bytes that a terminal would act
// on shown as escapes.
void quote(std::ostream& err, const NumberReader::Excerpt& text) {
    static constexpr char hex[] = "0123456789abcdef";
    err << '\'';
    for (std::size_t i = 0; i < text.length; ++i) {
        // Unsigned, since a negative char would compare below 0x20 and index `hex` out of bounds.
        // Byte 0x1b comes out as \x1b.
        const auto byte = static_cast<unsigned char>(text.bytes[i]);
        if (byte == '\'' || byte == '\\') {
            err << '\\' << static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7f) {
            err << "\\x" << hex[byte >> 4] << hex[byte & 0xf];
        } else {
            err << static_cast<char>(byte);
        }
    }
    err << (text.truncated ? "...'" : "'");
}

// Says what is wrong with a token that was read as a `noun` but is none.
void describe(std::ostream& err, const NumberReader::Token& token, std::string_view noun) {
    if (token.status == NumberReader::Status::OutOfRange) {
        err << noun << ' ';
        quote(err, token.text);
        err << " is out of range";
    } else {
        err << "invalid " << noun << ' ';
        quote(err, token.text);
    }
}

}  // namespace

Console standardConsole(std::string_view program) {
    // Has to come before any input or output on these streams; afterwards its effect is
    // implementation-defined.
    std::ios::sync_with_stdio(false);
    return Console{std::cin, std::cout, std::cerr, program};
}

NumberReader::Token NumberReader::next() {
    Token token;
    // Reading from the buffer skips the stream's own steps: no tied output is flushed, so a prompt
    // must be flushed before this is called.
    std::streambuf* const buffer = in_.rdbuf();
    if (buffer == nullptr) {
        return token;
    }
    int c = skipWhiteSpace(*buffer);
    if (c == Traits::eof()) {
        return token;
    }

    // The magnitude saturates just past the largest one allowed, so that a
    // token of any length is read in one pass without overflow.
    constexpr std::uint64_t limit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool wellFormed = true;
    std::size_t digits = 0;
    std::size_t length = 0;
    // Even a malformed token is consumed to its end, and the white space after it stays unread.
    for (; c != Traits::eof() && !isSpace(c); c = buffer->snextc(), ++length) {
        if (token.text.length < token.text.bytes.size()) {
            token.text.bytes[token.text.length++] = Traits::to_char_type(c);
        } else {
            token.text.truncated = true;
        }
        if (c >= '0' && c <= '9') {
            ++digits;
            // 99999999999 stops growing at 9999999999, after ten digits. The most this can reach
            // is limit * 10 + 9, far inside 64 bits.
            if (magnitude <= limit) {
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
            }
        } else if (length == 0 && (c == '-' || c == '+')) {
            negative = c == '-';
        } else {
            wellFormed = false;
        }
    }

    // A lone "-" has no digits and lands here. Form is judged before range, so 99999999999x is
    // invalid, not out of range.
    if (!wellFormed || digits == 0) {
        token.status = Status::Invalid;
    } else if (magnitude > (negative ? limit : limit - 1)) {
        token.status = Status::OutOfRange;
    } else {
        token.status = Status::Number;
        // Negated in 64 bits, since the magnitude of -2147483648 does not fit 32 signed bits.
        const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
        token.value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
    }
    return token;
}

bool Dialogue::flushed() {
    console_.out.flush();
    // The first failure keeps its cause: later ones on a failed stream only
    // repeat it, with whatever errno happens to hold by then.
    if (!outputFailed_ && !console_.out) {
        outputFailed_ = true;
        outputErrno_ = errno;
    }
    return !outputFailed_;
}

std::int32_t Dialogue::askCount(std::string_view prompt) {
    console_.out << prompt;
    // With the prompt lost nothing is read, and the 0 sends runDialogue straight to finish().
    if (!flushed()) {
        return 0;
    }
    const NumberReader::Token count = reader_.next();
    if (count.status != NumberReader::Status::Number) {
        countFailed_ = true;
        badToken_ = count;
        return 0;
    }
    // A negative count becomes 0 and is no failure.
    size_ = count.value > 0 ? count.value : 0;
    return size_;
}

void Dialogue::askNumbers() {
    console_.out << "Enter " << size_
                 << " number(s) to be inserted to the tree, separate them by space: ";
    // The result can be dropped: a failure is recorded, and nextNumber() checks it before reading.
    flushed();
}

std::optional<std::int32_t> Dialogue::nextNumber() {
    // Tested before reading, so input beyond the last number wanted is left alone.
    if (read_ == size_ || numberFailed_ || outputFailed_) {
        return std::nullopt;
    }
    const NumberReader::Token number = reader_.next();
    if (number.status != NumberReader::Status::Number) {
        numberFailed_ = true;
        badToken_ = number;
        return std::nullopt;
    }
    // Counts good numbers only: if the third of five is bad, this stays 2 and finish() names
    // number 3 of 5.
    ++read_;
    return number.value;
}

void Dialogue::outOfMemory() noexcept {
    memoryFailed_ = true;
}

int Dialogue::finish() {
    // Pushes out what the container printed, so that a late write failure is recorded before the
    // flags are read.
    flushed();
    std::ostream& err = console_.err;
    // One token serves both reports, since runDialogue asks for no numbers after a failed count.
    const bool endOfInput = badToken_.status == NumberReader::Status::EndOfInput;
    if (countFailed_) {
        err << console_.program << ": ";
        if (endOfInput) {
            err << "missing count";
        } else {
            describe(err, badToken_, "count");
        }
        err << '\n';
    }
    if (numberFailed_) {
        err << console_.program << ": ";
        if (endOfInput) {
            err << "end of input after " << read_ << " of " << size_ << " numbers";
        } else {
            describe(err, badToken_, "number");
            err << " (number " << read_ + 1 << " of " << size_ << ')';
        }
        err << '\n';
    }
    if (memoryFailed_) {
        err << console_.program << ": memory exhausted\n";
    }
    if (outputFailed_) {
        err << console_.program << ": write error";
        if (outputErrno_ != 0) {
            err << ": " << std::strerror(outputErrno_);
        }
        err << '\n';
    }
    const bool failed = countFailed_ || numberFailed_ || memoryFailed_ || outputFailed_;
    return failed ? 1 : 0;
}

#include "reader.h"

#include <algorithm>
#include <string_view>

namespace trees {

namespace {

using Status = NumberReader::Status;

// Follows a token byte by byte and tells what it is. Leading zeros are
// skipped; more than ten digits after them are out of range whatever they
// are, so the value is kept only while it has at most ten, where it cannot
// overflow.
class Scanner {
public:
    void add(char c) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
        if (digit <= 9) {
            sawDigit_ = true;
            if (significant_ > 0 || digit != 0) {
                if (++significant_ <= 10) {
                    magnitude_ = magnitude_ * 10 + digit;
                }
            }
        } else if (!started_ && (c == '-' || c == '+')) {
            negative_ = c == '-';
        } else {
            invalid_ = true;
        }
        started_ = true;
    }

    // Whether more of the token can no longer change what it is: a byte
    // that is no digit makes it invalid, whatever came before.
    bool knownInvalid() const { return invalid_; }
    // Whether it is no number, whatever follows: only a byte that is no
    // digit could still make it invalid instead of out of range.
    bool knownBad() const { return invalid_ || significant_ > 10; }

    NumberReader::Status finish(std::int32_t& value) const {
        if (invalid_ || !sawDigit_) {
            return Status::Invalid;
        }
        return significant_ <= 10 && NumberReader::fitting(negative_, magnitude_, value)
                   ? Status::Number
                   : Status::OutOfRange;
    }

private:
    std::uint64_t magnitude_ = 0;
    unsigned significant_ = 0;
    bool started_ = false;
    bool negative_ = false;
    bool sawDigit_ = false;
    bool invalid_ = false;
};

void keepExcerpt(NumberReader::Excerpt& text, std::string_view bytes) {
    text.length = std::min(bytes.size(), text.bytes.size());
    std::copy_n(bytes.begin(), text.length, text.bytes.begin());
}

}  // namespace

NumberReader::Token NumberReader::next() {
    const Scan scanned = scan();
    Token token;
    token.status = scanned.status;
    token.value = scanned.value;
    if (scanned.status != Status::Number) {
        token.text = excerpt_;
    }
    return token;
}

NumberReader::Scan NumberReader::scanCarefully() {
    excerpt_ = Excerpt{};
    Scan token{Status::EndOfInput, 0};
    if (!nextBuffered(token)) {
        token = nextByByte();
    }
    return token;
}

bool NumberReader::nextBuffered(Scan& token) {
    const std::string_view bytes = in_.buffered();
    std::size_t start = 0;
    while (start < bytes.size() && NumberReader::isSpace(bytes[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < bytes.size() && !NumberReader::isSpace(bytes[end])) {
        ++end;
    }
    // Only a token with white space after it is known to be whole; one
    // longer than an excerpt is read the slow way, which stops early in it.
    if (end == bytes.size() || end - start > excerpt_.bytes.size()) {
        in_.take(start);
        return false;
    }
    in_.take(end);
    Scanner scanner;
    for (std::size_t i = start; i < end; ++i) {
        scanner.add(bytes[i]);
    }
    token.status = scanner.finish(token.value);
    if (token.status != Status::Number) {
        keepExcerpt(excerpt_, bytes.substr(start, end - start));
    }
    return true;
}

NumberReader::Scan NumberReader::nextByByte() {
    Scan token{Status::EndOfInput, 0};
    int c = in_.peek();
    while (c != Input::end && NumberReader::isSpace(static_cast<char>(c))) {
        in_.advance();
        c = in_.peek();
    }
    Scanner scanner;
    Excerpt& text = excerpt_;
    // Past its excerpt, a token that may still be a number (leading zeros,
    // then at most ten digits) is followed to its end however long it is,
    // since only all of it tells which number it is, and reading on past
    // part of it would read the rest as another. One that is known to be
    // out of range is followed until it turns invalid, but no further than
    // this, so that an endless run of digits ends the reading too; one
    // that is invalid, no further at all.
    std::size_t beyond = 0;
    constexpr std::size_t farthest = std::size_t{1} << 20;
    for (; c != Input::end && !NumberReader::isSpace(static_cast<char>(c)); c = in_.peek()) {
        if (text.length < text.bytes.size()) {
            text.bytes[text.length++] = static_cast<char>(c);
        } else {
            text.truncated = true;
            if (scanner.knownInvalid() || (scanner.knownBad() && ++beyond > farthest)) {
                break;  // a bad token ends the reading: the rest is never read
            }
        }
        scanner.add(static_cast<char>(c));
        in_.advance();
    }
    if (c == Input::end && in_.error() != 0) {
        token.status = Status::ReadError;
    } else if (text.length == 0) {
        token.status = Status::EndOfInput;
    } else {
        token.status = scanner.finish(token.value);
    }
    return token;
}

std::optional<std::int32_t> wholeNumber(std::string_view text) {
    // The common case, a sign and up to ten digits, in one pass: 98
    // instructions a word of ten characters where the scanner alone takes
    // 233 (callgrind, heaptree -n with 10^5 random values in ten --insert
    // lists, each word read twice: 42.5 million instructions a run, not
    // 69.3 million).
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits =
        !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
    if (!digits.empty() && digits.size() <= 10) {
        std::uint64_t magnitude = 0;
        std::size_t i = 0;
        for (; i < digits.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(digits[i]) - 48u;
            if (digit > 9) {
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
        std::int32_t value = 0;
        if (i == digits.size()) {
            return NumberReader::fitting(negative, magnitude, value) ? std::optional(value)
                                                                     : std::nullopt;
        }
    }
    Scanner scanner;
    for (const char c : text) {
        if (NumberReader::isSpace(c)) {
            return std::nullopt;
        }
        scanner.add(c);
    }
    std::int32_t value = 0;
    if (scanner.finish(value) != Status::Number) {
        return std::nullopt;
    }
    return value;
}

}  // namespace trees

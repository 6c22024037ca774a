#include "reader.h"

#include <charconv>
#include <system_error>

namespace {

bool isSpace(int c) {
    // The white space of the "C" locale, which formatted extraction skips.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

NumberReader::Token NumberReader::next() {
    Token token;
    int c = in_.peek();
    while (c != Input::end && isSpace(c)) {
        in_.advance();
        c = in_.peek();
    }

    // The digits after any leading zeros, behind room for a minus sign; more
    // than ten of them are out of range whatever they are.
    char number[11];
    char* const digits = number + 1;
    std::size_t digitCount = 0;
    bool negative = false;
    bool sawDigit = false;
    bool tooLong = false;
    bool invalid = false;
    Excerpt& text = token.text;
    for (; c != Input::end && !isSpace(c); c = in_.peek()) {
        if (text.length < text.bytes.size()) {
            text.bytes[text.length++] = static_cast<char>(c);
        } else {
            text.truncated = true;
            if (invalid || tooLong) {
                break;  // known bad, and all that will be shown of it is read
            }
        }
        if (isDigit(c)) {
            sawDigit = true;
            if (digitCount == 10) {
                tooLong = true;
            } else if (digitCount > 0 || c != '0') {
                digits[digitCount++] = static_cast<char>(c);
            }
        } else if (text.length == 1 && (c == '-' || c == '+')) {
            negative = c == '-';
        } else {
            invalid = true;
        }
        in_.advance();
    }

    if (c == Input::end && in_.error() != 0) {
        token.status = Status::ReadError;
    } else if (text.length == 0) {
        token.status = Status::EndOfInput;
    } else if (invalid || !sawDigit) {
        token.status = Status::Invalid;
    } else if (tooLong) {
        token.status = Status::OutOfRange;
    } else if (digitCount == 0) {
        token.status = Status::Number;  // zeros alone
    } else {
        char* const first = negative ? number : digits;
        number[0] = '-';
        const std::from_chars_result parsed =
            std::from_chars(first, digits + digitCount, token.value);
        token.status = parsed.ec == std::errc() ? Status::Number : Status::OutOfRange;
    }
    return token;
}

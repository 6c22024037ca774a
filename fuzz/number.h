#ifndef FUZZ_NUMBER_H
#define FUZZ_NUMBER_H

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

// What a whole word is by the rule of the numbers: an optional sign and
// decimal digits, whatever their number; a number when its value fits 32
// signed bits, else out of range; else no number at all.
struct WordValue {
    enum class Kind { number, outOfRange, invalid };
    Kind kind = Kind::invalid;
    std::int32_t value = 0;
};

inline WordValue valueOf(std::string_view word) {
    const bool signed_ = !word.empty() && (word[0] == '-' || word[0] == '+');
    const std::string_view digits = signed_ ? word.substr(1) : word;
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    const std::string_view significant =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (significant.size() > 10) {
        return {WordValue::Kind::outOfRange, 0};
    }
    std::int64_t magnitude = 0;
    for (const char c : significant) {
        magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t value = word[0] == '-' ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return {WordValue::Kind::outOfRange, 0};
    }
    return {WordValue::Kind::number, static_cast<std::int32_t>(value)};
}

#endif

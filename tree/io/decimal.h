#ifndef TREE_DECIMAL_H
#define TREE_DECIMAL_H

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The decimal text of a 32-bit value, which every line of every drawing
// holds: its width from a table by its highest bit, and its digits eight
// at a time, split by multiplications by exact reciprocals.
namespace trees::decimal {

// Whether words are little-endian, so that eight bytes of text can be taken
// into a word and out of it with the first in its lowest byte; where they
// are not, the text goes the slow way.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr bool wordWide = true;
#else
inline constexpr bool wordWide = false;
#endif

namespace detail {

// For a magnitude whose highest set bit is bit b, entry b holds the fewest
// digits such a magnitude has in its upper half, and in its lower half what
// brings a magnitude that has one more digit past 2^32: adding the entry and
// keeping the upper half counts the digits with no branch.
constexpr std::array<std::uint64_t, 32> digitCountTable() {
    std::array<std::uint64_t, 32> table{};
    for (unsigned bit = 0; bit < 32; ++bit) {
        const std::uint64_t lowest = std::uint64_t{1} << bit;
        std::uint64_t digits = 1;
        std::uint64_t power = 10;  // 10^digits
        while (power <= lowest) {
            ++digits;
            power *= 10;
        }
        const std::uint64_t crossing = power < (lowest << 1) ? (std::uint64_t{1} << 32) - power : 0;
        table[bit] = (digits << 32) + crossing;
    }
    return table;
}

inline constexpr std::array<std::uint64_t, 32> digitCounts = digitCountTable();

constexpr std::array<char, 200> pairTable() {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}

inline constexpr std::array<char, 200> pairs = pairTable();

inline std::uint32_t magnitudeOf(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0u - bits : bits;
}

}  // namespace detail

// The number of digits of `magnitude`: 1 for 0.
inline unsigned digitCount(std::uint32_t magnitude) {
    const unsigned highest = 31u - static_cast<unsigned>(__builtin_clz(magnitude | 1u));
    return static_cast<unsigned>((magnitude + detail::digitCounts[highest]) >> 32);
}

// The columns that `value` takes, its sign included.
inline unsigned width(std::int32_t value) {
    return digitCount(detail::magnitudeOf(value)) + (value < 0 ? 1u : 0u);
}

namespace detail {

// The eight digits of `magnitude`, below 10^8, as text in a word, the first
// in its lowest byte, zeros before them: halves of four digits, then pairs,
// then digits, each split in all lanes at once with a multiplication by a
// reciprocal that is exact below the lanes' bounds.
inline std::uint64_t eightDigitText(std::uint32_t magnitude) {
    const std::uint64_t fours = magnitude / 10000 | std::uint64_t{magnitude % 10000} << 32;
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007f0000007fu;
    const std::uint64_t twos = (fours - hundreds * 100) << 16 | hundreds;
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000f000f000f000fu;
    return ((twos - tens * 10) << 8 | tens) | 0x3030303030303030u;
}

}  // namespace detail

// Writes `value` at `to`, where there is room for eleven bytes, the most
// that "-2147483648" takes; returns the end of the text, past which some of
// the eleven may have been written over.
inline char* write(char* to, std::int32_t value) {
    if constexpr (!wordWide) {
        return std::to_chars(to, to + 11, value).ptr;
    }
    *to = '-';
    to += value < 0 ? 1 : 0;
    std::uint32_t magnitude = detail::magnitudeOf(value);
    if (magnitude >= 100000000) {
        // Most of 32 bits' values: no count of the digits, and the one or
        // two before the last eight with no branch, which would go either
        // way as often (a lone digit is the second of its pair, and what
        // its pair's text writes after it the eight write over).
        const std::uint32_t high = magnitude / 100000000;  // 1 to 42
        magnitude %= 100000000;
        const std::size_t lone = high < 10 ? 1 : 0;
        std::memcpy(to, &detail::pairs[std::size_t{2} * high + lone], 2);
        to += 2 - lone;
        const std::uint64_t text = detail::eightDigitText(magnitude);
        std::memcpy(to, &text, sizeof text);
        return to + 8;
    }
    const unsigned digits = digitCount(magnitude);
    // The zeros before the digits shifted out.
    const std::uint64_t text = detail::eightDigitText(magnitude) >> (8 * (8 - digits));
    std::memcpy(to, &text, sizeof text);
    return to + digits;
}

// Reading eight digits from a word, the first in its lowest byte, each
// exclusive-or'ed with '0' so that a digit's byte holds its value.
inline std::uint64_t loadDigits(const char* from) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    return word ^ 0x3030303030303030u;
}

// The top bit of each byte of `word` that is not a digit. A byte is one when
// it is below 10: with its top bit cleared, adding 0x76 cannot carry out of
// it, and sets that bit exactly when it was 10 or more.
inline std::uint64_t nonDigits(std::uint64_t word) {
    return (((word & 0x7f7f7f7f7f7f7f7fu) + 0x7676767676767676u) | word) & 0x8080808080808080u;
}

// The number that eight digits make, the first the most significant: pairs
// of digits, then pairs of pairs, each step one multiplication.
inline std::uint32_t eightDigits(std::uint64_t word) {
    word = word * 10 + (word >> 8);  // bytes 0, 2, 4, 6: two digits each
    constexpr std::uint64_t pairs = 0x000000ff000000ffu;
    constexpr std::uint64_t byHundred = 100 + (std::uint64_t{1000000} << 32);
    constexpr std::uint64_t byOne = 1 + (std::uint64_t{10000} << 32);
    return static_cast<std::uint32_t>(
        ((word & pairs) * byHundred + ((word >> 16) & pairs) * byOne) >> 32);
}

}  // namespace trees::decimal

#endif

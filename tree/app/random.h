#ifndef TREE_RANDOM_H
#define TREE_RANDOM_H

#include <cstdint>

namespace trees {

// The values of --random: SplitMix64, fixed here for good, so that a run
// number gives every user the same values on every machine and in every
// later version (the manual pages write the algorithm out, and its first
// values for run number 1, which a test checks).
class RunValues {
public:
    explicit RunValues(std::uint64_t run) : state_(run) {}

    // The next 64 bits: the state steps by the golden ratio's constant,
    // and is mixed.
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // A value from `low` to `high`, both in, each as likely as any other:
    // of the 2^64 draws, the last 2^64 mod w (w the number of values) are
    // drawn again, so that what is left is a whole number of rounds of w.
    std::int32_t between(std::int32_t low, std::int32_t high) {
        const std::uint64_t width =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        // 2^64 mod w, computed without 2^64: (2^64 - w) mod w.
        const std::uint64_t over = (0 - width) % width;
        std::uint64_t drawn = next();
        while (drawn >= 0 - over && over != 0) {
            drawn = next();
        }
        return static_cast<std::int32_t>(static_cast<std::int64_t>(low) +
                                         static_cast<std::int64_t>(drawn % width));
    }

private:
    std::uint64_t state_;
};

// A run number for a --random that gave none: from /dev/urandom, or the
// clock without it; below a million, so that it is short to type again.
std::uint64_t freshRunNumber();

}  // namespace trees

#endif

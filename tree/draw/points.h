#ifndef TREE_POINTS_H
#define TREE_POINTS_H

#include <cmath>
#include <cstdint>

#include "output.h"

namespace trees {

// Writes `value` to a tenth, as the pictures give their lengths: no
// exponent, no trailing ".0", a minus only below zero.
inline void writePoints(Output& out, double value) {
    const auto tenths = static_cast<std::int64_t>(std::llround(value * 10));
    const std::uint64_t magnitude =
        tenths < 0 ? static_cast<std::uint64_t>(-tenths) : static_cast<std::uint64_t>(tenths);
    if (tenths < 0) {
        out.write('-');
    }
    out.writeCount(magnitude / 10);
    if (magnitude % 10 != 0) {
        out.write('.');
        out.write(static_cast<char>('0' + magnitude % 10));
    }
}

}  // namespace trees

#endif

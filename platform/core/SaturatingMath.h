#pragma once
// Sums and differences of counts that come from the network: near the 64-bit limits they
// stay at the limit instead of wrapping (which would also be undefined behaviour).
//
//   row->giftnum = std::to_string(core::saturatingAdd(shown, received));
//
// Threading: plain functions.

#include <cstdint>
#include <limits>

namespace vyx::core {

inline int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t saturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace vyx::core

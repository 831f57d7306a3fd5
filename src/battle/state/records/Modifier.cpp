/*
 * Applies a buff modifier to integers and fixed-point numbers by scaling up to ten-thousandths and
 * dividing back down.
 */
#include "battle/state/records/Modifier.h"

#include <cmath>

namespace Dravik::ZQ::GameCore {

namespace {

constexpr int32_t kScale = 10000;

int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(value);
}

/// Out of range gives the lowest value on every processor.
int32_t FloorToInt(float value) {
    // 2^31 is exact as a float, so the upper test is strict. NaN fails both tests and also gives
    // the minimum.
    constexpr float kLimit = 2147483648.0f;
    return value >= -kLimit && value < kLimit ? static_cast<int32_t>(std::floor(value))
                                              : std::numeric_limits<int32_t>::min();
}

} // namespace

int32_t Modifier::GetModifiedValue(int32_t rawValue) const {
    // The product is formed in 64 bits, then cut to its low 32.
    const int32_t scaled = Wrap(int64_t{rawValue} * Percent + Constant);
    // For 3 at 5000 percent units, 15000 gives 1 plus 1 for the remainder 5000, so 2; -3 gives -1.
    return scaled / kScale + (scaled % kScale >= kScale / 2 ? 1 : 0);
}

Fix16 Modifier::GetModifiedValue(Fix16 rawValue) const {
    const auto whole = static_cast<int32_t>(rawValue);
    const auto fraction = static_cast<float>(rawValue - Fix16::Floor(rawValue));
    // With Constant 0 and Percent 20000, 2.25 gives 40000 + 5000, which becomes 4 + 0.5.
    const int64_t scaledWhole = int64_t{whole} * Percent + Constant;
    const int32_t scaledFraction = FloorToInt(fraction * static_cast<float>(Percent) + static_cast<float>(Constant));
    const int32_t scaled = Wrap(scaledWhole + scaledFraction);
    return Fix16(scaled / kScale) + Fix16(static_cast<float>(scaled % kScale) / float{kScale});
}

} // namespace Dravik::ZQ::GameCore

#include "math/Fix16.h"

#include "foundation/bytes/BinaryReader.h"
#include "foundation/bytes/BinaryWriter.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Dravik {
namespace {

using SineTable = std::array<int32_t, Fix16::PiOver2.RawValue() + 1>;

/// A quarter wave, indexed by the raw angle. No entry is close to a rounding boundary, so every math library gives
/// the same table.
const SineTable& SinLut() {
    static const SineTable table = [] {
        constexpr double kStepsPerHalfTurn = 3214;
        SineTable entries{};
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i] = Fix16(std::sin(static_cast<double>(i) * std::numbers::pi / kStepsPerHalfTurn)).RawValue();
        return entries;
    }();
    return table;
}

Fix16 HalfWaveSine(int32_t rawAngle) {
    const auto index = static_cast<size_t>(rawAngle < Fix16::PiOver2.RawValue() ? rawAngle : Fix16::RawPI - rawAngle);
    const SineTable& table = SinLut();
    return index < table.size() ? Fix16::FromRaw(table[index]) : Fix16::One;
}

} // namespace

Fix16 Fix16::Sqrt(Fix16 x) {
    const uint32_t raw = RawMagnitude(x);
    constexpr uint32_t kLargeRaw = 1U << 30;
    if (raw < kLargeRaw) [[likely]] {
        // The nearest raw value to the root, as taking the fraction digits one by one would give it, from a single
        // root instead of a branch a digit. A correctly rounded double root of an integer below 2^48 truncates to its
        // exact integer root.
        const uint64_t scaled = uint64_t{raw} << FRACTIONAL_PLACES;
        const auto whole = static_cast<uint64_t>(std::sqrt(static_cast<double>(scaled)));
        const uint64_t rounded = whole + (scaled - whole * whole > whole ? 1 : 0);
        const Fix16 magnitude = FromRaw(static_cast<int32_t>(rounded));
        return x < Zero ? -magnitude : magnitude;
    }

    auto root = static_cast<uint32_t>(std::sqrt(static_cast<double>(raw)));
    uint32_t remainder = raw - root * root;

    // The fraction digits follow one by one. A large remainder takes half a unit first, as every peer does, which
    // leaves some roots of 2^30 and more one below the nearest; below 2^30 no remainder is that large.
    constexpr uint32_t kLargeRemainder = 1U << 16;
    if (remainder >= kLargeRemainder) {
        remainder = ((remainder - root) << FRACTIONAL_PLACES) - RawHalf;
        root = (root << FRACTIONAL_PLACES) + RawHalf;
    } else {
        remainder <<= FRACTIONAL_PLACES;
        root <<= FRACTIONAL_PLACES;
    }
    for (uint32_t bit = 1U << (FRACTIONAL_PLACES - 2); bit != 0; bit >>= 2) {
        const bool digit = remainder >= root + bit;
        remainder -= digit ? root + bit : 0;
        root = (root >> 1) + (digit ? bit : 0);
    }
    if (remainder > root)
        ++root;

    const Fix16 magnitude = FromRaw(static_cast<int32_t>(root));
    return x < Zero ? -magnitude : magnitude;
}

Fix16 Fix16::Sin(Fix16 angle) {
    int32_t turn = angle._rawValue % PiTimes2._rawValue;
    if (turn < 0)
        turn += PiTimes2._rawValue;
    return turn < RawPI ? HalfWaveSine(turn) : -HalfWaveSine(turn - RawPI);
}

Fix16 Fix16::Cos(Fix16 angle) {
    return Sin(FastAdd(angle, PiOver2));
}

Fix16 Fix16::Atan2(Fix16 y, Fix16 x) {
    if (x == Zero && y == Zero)
        return Zero;

    const Fix16 height = Abs(y);
    const Fix16 ratio = x >= Zero ? (x - height) / (x + height) : (x + height) / (height - x);
    const Fix16 diagonal = x >= Zero ? PiDiv4 : ThreePiDiv4;
    const Fix16 angle = FromRaw(RawAtan2Par1) * (ratio * ratio * ratio) - FromRaw(RawAtan2Par2) * ratio + diagonal;
    return y < Zero ? -angle : angle;
}

Fix16 Fix16::Atan(Fix16 x) {
    return Atan2(x, One);
}

Fix16 Fix16::Asin(Fix16 x) {
    if (x > One || x < -One)
        return Zero;
    if (Abs(x) == One)
        return x > Zero ? PiOver2 : -PiOver2;
    return Atan(x / Sqrt(One - x * x));
}

Fix16 Fix16::Acos(Fix16 x) {
    return FastSub(PiOver2, Asin(x));
}

std::string Fix16::ToString() const {
    const uint32_t magnitude = RawMagnitude(*this);
    std::string text = _rawValue < 0 ? "-" : "";
    text += std::to_string(magnitude >> FRACTIONAL_PLACES);

    uint32_t fraction = magnitude & RawFractionalFilter;
    if (fraction != 0)
        text += '.';
    while (fraction != 0) {
        fraction *= 10;
        text += static_cast<char>('0' + (fraction >> FRACTIONAL_PLACES));
        fraction &= RawFractionalFilter;
    }
    return text;
}

void Fix16::ReadBinary(BinaryReader& reader) {
    _rawValue = reader.ReadInt32();
}

void Fix16::WriteBinary(BinaryWriter& writer) const {
    writer.Write(_rawValue);
}

} // namespace Dravik

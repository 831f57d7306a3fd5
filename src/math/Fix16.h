#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace Dravik {

class BinaryReader;
class BinaryWriter;

/// The number of the deterministic battle: 32 bits, of which 10 are the fraction, so a range of about +-2,097,152 in
/// steps of 1/1024.
///
/// The operators are *checked*: they round to nearest and give `Overflow` when the result does not fit. The `Fast`
/// functions wrap and round down. Every participant of a battle must compute the same bits, so the choice between the
/// two kinds and the grouping of a formula are part of the protocol. Nothing here throws.
class Fix16 {
public:
    static constexpr int32_t NUM_BITS = 32;
    static constexpr int32_t FRACTIONAL_PLACES = 10;
    static constexpr int32_t INT_PLACES = NUM_BITS - FRACTIONAL_PLACES;
    static constexpr int32_t RawOne = 1 << FRACTIONAL_PLACES;
    static constexpr int32_t RawHalf = RawOne / 2;
    static constexpr int32_t RawPI = 3217;
    static constexpr int32_t RawPIPow2 = 10106;
    static constexpr int32_t RawPIInv = 326;
    static constexpr int32_t RawPIPow2Inv = 104;
    static constexpr int32_t Raw4DivPI = 1304;
    static constexpr int32_t RawLn2 = 710;
    static constexpr int32_t RawE = 2784;
    static constexpr int32_t RawX4CorrectionComponent = 230;
    static constexpr int32_t RawAtan2Par1 = 201;
    static constexpr int32_t RawAtan2Par2 = 1005;
    static constexpr int32_t RawIntFilter = -RawOne;
    static constexpr int32_t RawFractionalFilter = RawOne - 1;
    static constexpr int32_t RawSignFilter = std::numeric_limits<int32_t>::min();

    static const Fix16 Zero, One, Half, Epsilon, MaxValue, MinValue;
    /// Has the bits of `MinValue`; later operations take it for that number.
    static const Fix16 Overflow;
    static const Fix16 Pi, PiTimes2, PiOver2, PiDiv4, ThreePiDiv4, PiInv, PiOver2Inv, FourDivPi, FourDivPi2;
    static const Fix16 X4CorrectionComponent, E, Ln2, Log2Max, Log2Min;

private:
    // Defined ahead of the constructors that call it: clang evaluates them in constant expressions only then.
    template <typename Real>
    static constexpr int32_t RawFromReal(Real value) {
        constexpr Real kLimit = 2147483648.0;
        const Real scaled = value * Real{RawOne};
        const Real rounded = scaled < 0 ? scaled - Real{0.5} : scaled + Real{0.5};
        return rounded > -kLimit && rounded < kLimit ? static_cast<int32_t>(rounded) : RawSignFilter;
    }

public:
    constexpr Fix16() = default;
    /// Wraps when the value is out of range.
    constexpr explicit Fix16(int32_t value) : _rawValue(Wrap(int64_t{value} * RawOne)) {}
    /// Rounds halves away from zero, in the precision of the argument. Out of range, or not a number, gives `Overflow`.
    constexpr explicit Fix16(float value) : _rawValue(RawFromReal(value)) {}
    constexpr explicit Fix16(double value) : _rawValue(RawFromReal(value)) {}

    static constexpr Fix16 FromRaw(int32_t raw) {
        Fix16 value;
        value._rawValue = raw;
        return value;
    }
    constexpr int32_t RawValue() const { return _rawValue; }

    /// Rounds toward minus infinity.
    constexpr explicit operator int32_t() const { return _rawValue >> FRACTIONAL_PLACES; }
    constexpr explicit operator float() const { return static_cast<float>(_rawValue) / RawOne; }
    constexpr explicit operator double() const { return static_cast<double>(_rawValue) / RawOne; }

    friend constexpr auto operator<=>(Fix16, Fix16) = default;

    friend constexpr Fix16 operator+(Fix16 a, Fix16 b) { return Checked(int64_t{a._rawValue} + b._rawValue); }
    friend constexpr Fix16 operator-(Fix16 a, Fix16 b) { return Checked(int64_t{a._rawValue} - b._rawValue); }
    friend constexpr Fix16 operator*(Fix16 a, Fix16 b) { return Multiply(a, b); }
    /// Division by zero gives `MinValue`.
    friend constexpr Fix16 operator/(Fix16 a, Fix16 b) { return Divide(a, b); }
    /// Has the sign of the dividend; a divisor of zero leaves the dividend unchanged.
    friend constexpr Fix16 operator%(Fix16 a, Fix16 b) {
        return b._rawValue == 0 ? a : FromRaw(Wrap(int64_t{a._rawValue} % b._rawValue));
    }
    constexpr Fix16 operator-() const { return FromRaw(Wrap(-int64_t{_rawValue})); }

    constexpr Fix16& operator+=(Fix16 other) { return *this = *this + other; }
    constexpr Fix16& operator-=(Fix16 other) { return *this = *this - other; }
    constexpr Fix16& operator*=(Fix16 other) { return *this = *this * other; }
    constexpr Fix16& operator/=(Fix16 other) { return *this = *this / other; }

    static constexpr Fix16 FastAdd(Fix16 a, Fix16 b) { return FromRaw(Wrap(int64_t{a._rawValue} + b._rawValue)); }
    static constexpr Fix16 FastSub(Fix16 a, Fix16 b) { return FromRaw(Wrap(int64_t{a._rawValue} - b._rawValue)); }
    static constexpr Fix16 FastMul(Fix16 a, Fix16 b) {
        return FromRaw(Wrap((int64_t{a._rawValue} * b._rawValue) >> FRACTIONAL_PLACES));
    }

    static constexpr Fix16 Abs(Fix16 x) { return x._rawValue < 0 ? -x : x; }
    static constexpr Fix16 Floor(Fix16 x) { return FromRaw(x._rawValue & RawIntFilter); }
    static constexpr Fix16 Ceiling(Fix16 x) { return Floor(FastAdd(x, FromRaw(RawFractionalFilter))); }
    /// An exact half goes to the even neighbour.
    static constexpr Fix16 Round(Fix16 x) {
        const int32_t fraction = x._rawValue & RawFractionalFilter;
        const bool isOdd = (x._rawValue & RawOne) != 0;
        const bool roundsUp = fraction > RawHalf || (fraction == RawHalf && isOdd);
        return roundsUp ? Floor(x) + FromRaw(RawOne) : Floor(x);
    }

    /// A negative value gives minus the root of its magnitude.
    static Fix16 Sqrt(Fix16 x);
    static Fix16 Sin(Fix16 angle);
    static Fix16 Cos(Fix16 angle);
    /// The angle of the point (x, y); zero for the origin. A heading is `Atan2(dx, dz)`.
    static Fix16 Atan2(Fix16 y, Fix16 x);
    static Fix16 Atan(Fix16 x);
    /// Zero outside -1 to 1.
    static Fix16 Asin(Fix16 x);
    static Fix16 Acos(Fix16 x);

    constexpr int32_t GetHashCode() const { return _rawValue; }
    /// The exact decimal value, without trailing zeros.
    std::string ToString() const;
    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;

private:
    static constexpr int32_t Wrap(int64_t raw) { return static_cast<int32_t>(raw); }
    static constexpr Fix16 Checked(int64_t raw) { return FromRaw(raw == Wrap(raw) ? Wrap(raw) : RawSignFilter); }
    static constexpr uint32_t RawMagnitude(Fix16 x) { return static_cast<uint32_t>(Abs(x)._rawValue); }

    static constexpr Fix16 Multiply(Fix16 a, Fix16 b) {
        constexpr int64_t kLimit = int64_t{1} << (NUM_BITS - 1 + FRACTIONAL_PLACES);
        const int64_t product = int64_t{a._rawValue} * b._rawValue;
        if (product >= kLimit || product < -kLimit)
            return FromRaw(RawSignFilter);
        const int64_t half = product < 0 ? RawHalf - 1 : RawHalf;
        return FromRaw(Wrap((product + half) >> FRACTIONAL_PLACES));
    }

    static constexpr Fix16 Divide(Fix16 a, Fix16 b) {
        // The quotient carries one bit more than the result, for rounding.
        constexpr int kShift = FRACTIONAL_PLACES + 1;
        constexpr uint32_t kLargeDivisor = 1U << 20;

        const uint32_t divisor = RawMagnitude(b);
        if (divisor == 0)
            return FromRaw(RawSignFilter);

        uint32_t remainder = RawMagnitude(a);
        uint32_t estimate = 0;
        if (divisor >= kLargeDivisor) {
            // The estimate puts some quotients off by one. Peers do the same, so it has to stay.
            estimate = remainder / ((divisor >> kShift) + 1);
            remainder -= static_cast<uint32_t>((uint64_t{estimate} * divisor) >> kShift);
        }
        const uint64_t rest = (uint64_t{remainder} << kShift) / divisor;
        if (rest > std::numeric_limits<uint32_t>::max())
            return FromRaw(RawSignFilter);

        const auto magnitude = static_cast<int32_t>((estimate + static_cast<uint32_t>(rest) + 1) >> 1);
        return FromRaw((a._rawValue ^ b._rawValue) < 0 ? -magnitude : magnitude);
    }

    int32_t _rawValue = 0;
};

inline constexpr Fix16 Fix16::Zero = FromRaw(0);
inline constexpr Fix16 Fix16::One = FromRaw(RawOne);
inline constexpr Fix16 Fix16::Half = FromRaw(RawHalf);
inline constexpr Fix16 Fix16::Epsilon = FromRaw(1);
inline constexpr Fix16 Fix16::MaxValue = FromRaw(std::numeric_limits<int32_t>::max());
inline constexpr Fix16 Fix16::MinValue = FromRaw(RawSignFilter);
inline constexpr Fix16 Fix16::Overflow = FromRaw(RawSignFilter);
inline constexpr Fix16 Fix16::Pi = FromRaw(RawPI);
inline constexpr Fix16 Fix16::PiTimes2 = FromRaw(RawPI * 2);
inline constexpr Fix16 Fix16::PiOver2 = FromRaw(RawPI / 2);
inline constexpr Fix16 Fix16::PiDiv4 = FromRaw(RawPI / 4);
inline constexpr Fix16 Fix16::ThreePiDiv4 = FromRaw(RawPI * 3 / 4);
inline constexpr Fix16 Fix16::PiInv = FromRaw(RawPIInv);
inline constexpr Fix16 Fix16::PiOver2Inv = FromRaw(RawPIInv * 2);
inline constexpr Fix16 Fix16::FourDivPi = FromRaw(Raw4DivPI);
inline constexpr Fix16 Fix16::FourDivPi2 = FromRaw(-4 * RawPIPow2Inv);
inline constexpr Fix16 Fix16::X4CorrectionComponent = FromRaw(RawX4CorrectionComponent);
inline constexpr Fix16 Fix16::E = FromRaw(RawE);
inline constexpr Fix16 Fix16::Ln2 = FromRaw(RawLn2);
inline constexpr Fix16 Fix16::Log2Max = Fix16(INT_PLACES - 1);
inline constexpr Fix16 Fix16::Log2Min = Fix16(-INT_PLACES);

namespace Fix16Extension {

constexpr Fix16 Min(Fix16 a, Fix16 b) {
    return a < b ? a : b;
}
constexpr Fix16 Max(Fix16 a, Fix16 b) {
    return a > b ? a : b;
}
constexpr Fix16 Lerp(Fix16 a, Fix16 b, Fix16 t) {
    return a * (Fix16::One - t) + b * t;
}

/// Rounds toward minus infinity; the power is taken modulo 32.
constexpr Fix16 DivideByPowerOf2(Fix16 value, int32_t power) {
    return Fix16::FromRaw(value.RawValue() >> (power & (Fix16::NUM_BITS - 1)));
}

} // namespace Fix16Extension

/// `3_fx`, `0.25_fx`.
consteval Fix16 operator""_fx(unsigned long long value) {
    return Fix16(static_cast<int32_t>(value));
}
consteval Fix16 operator""_fx(long double value) {
    return Fix16(static_cast<double>(value));
}

} // namespace Dravik

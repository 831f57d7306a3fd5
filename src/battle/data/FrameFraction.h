#pragma once

#include "battle/data/GameConstants.h"
#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <cstdint>
#include <string>

namespace Dravik::ZQ::GameCore {

/// A point in battle time: a logic frame and the frame units past its start.
///
/// The fractions -1 and -2 are left as they are, and comparison goes field by field, so (1, -1) is later than (0, 2)
/// although both count two frame units.
class FrameFraction {
    int64_t _frame = 0;
    int64_t _fraction = 0;

public:
    ZQ_FIELD_LIST(_frame, _fraction);

    static const FrameFraction Zero, OneFrame, OneFraction;

    constexpr FrameFraction() = default;
    constexpr FrameFraction(int64_t frame, int64_t fraction) : _frame(frame), _fraction(fraction) {
        constexpr int64_t kUnits = GameConstants::FrameUnitPerFrame;
        if (fraction / kUnits == 0)
            return;
        _frame += fraction / kUnits;
        _fraction = fraction % kUnits;
        if (_fraction < 0) {
            --_frame;
            _fraction += kUnits;
        }
    }

    constexpr int64_t Frame() const { return _frame; }
    constexpr int64_t Fraction() const { return _fraction; }
    /// The whole time counted in frame units.
    constexpr int64_t FrameUnit() const { return _frame * GameConstants::FrameUnitPerFrame + _fraction; }

    friend constexpr auto operator<=>(const FrameFraction&, const FrameFraction&) = default;
    friend constexpr FrameFraction operator+(FrameFraction a, FrameFraction b) {
        return {a._frame + b._frame, a._fraction + b._fraction};
    }
    friend constexpr FrameFraction operator-(FrameFraction a, FrameFraction b) {
        return {a._frame - b._frame, a._fraction - b._fraction};
    }
    friend constexpr FrameFraction operator*(FrameFraction a, int32_t factor) {
        return {a._frame * factor, a._fraction * factor};
    }
    constexpr FrameFraction operator-() const { return {-_frame, -_fraction}; }
    /// Advances by one frame unit.
    constexpr FrameFraction& operator++() { return *this = FrameFraction(_frame, _fraction + 1); }

    int32_t GetHashCode() const { return HashFieldsSeeded(849891195, *this); }
    std::string ToString() const { return std::to_string(_frame) + '.' + std::to_string(_fraction); }
};

inline constexpr FrameFraction FrameFraction::Zero{0, 0};
inline constexpr FrameFraction FrameFraction::OneFrame{1, 0};
inline constexpr FrameFraction FrameFraction::OneFraction{0, 1};

} // namespace Dravik::ZQ::GameCore

#pragma once

#include "battle/data/InputCodes.h"
#include "foundation/records/Fields.h"
#include "math/Fix16.h"

namespace Dravik::ZQ::GameCore {

/// A stick as it travels between peers: one of 256 directions and a deflection.
struct JoystickState {
    static constexpr int32_t IndicesCount = 256;
    static constexpr uint8_t IndicesPerQuad = 64;
    static constexpr uint8_t IndicesPerHalfQuad = 32;
    static constexpr float TwoPi = 6.2831855f;

    /// Clockwise from straight ahead: 64 is right, 128 back, 192 left.
    uint8_t DirectionIndex;
    /// 0 is released, 1 to 94 walks, 95 and above runs.
    uint8_t Level;

    Fix16 Radians() const;
    JoystickQuadrant Quadrant() const;

    /// `y` points ahead and `x` to the right. The zero vector gives 0.
    static uint8_t GetDirectionIndexFromCartesianCoordinate(float x, float y);
    static uint8_t GetDirectionIndexFromRadian(float radian);
    static uint8_t GetDirectionIndexFromGameRadian(Fix16 radian);
    /// Wraps, so that a difference of two indices is a direction again.
    static uint8_t GetDirectionIndex(int32_t directionIndex) { return static_cast<uint8_t>(directionIndex); }
    /// The sectors start a sixteenth of a turn before each axis, not an eighth as those of `Quadrant` do.
    static JoystickQuadrant GetQuadrantByRadians(Fix16 value);

    ZQ_FIELDS(DirectionIndex, Level);
};

} // namespace Dravik::ZQ::GameCore

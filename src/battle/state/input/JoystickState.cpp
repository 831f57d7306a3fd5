/*
 * Converts stick directions between coordinates, radians, direction indices and quadrants. Angles
 * start at the front and grow clockwise.
 */
#include "battle/state/input/JoystickState.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ::GameCore {

namespace {

/// One index step in radians.
constexpr Fix16 kResolution = Fix16::PiTimes2 / Fix16(JoystickState::IndicesCount);

/// Quarter turns, clockwise from the front.
JoystickQuadrant QuadrantOfSector(int32_t sector) {
    // Sectors 0 to 3 give 2, 4, 8 and 16; the mask wraps sector 4 back to the front.
    return static_cast<JoystickQuadrant>(2 << (sector & 3));
}

} // namespace

Fix16 JoystickState::Radians() const {
    return Fix16::FastMul(Fix16(int32_t{DirectionIndex}), kResolution);
}

JoystickQuadrant JoystickState::Quadrant() const {
    if (Level == 0)
        return JoystickQuadrant::Zero;
    // An exact diagonal counts as front or back.
    const int32_t shifted = DirectionIndex + IndicesPerHalfQuad;
    const int32_t sector = shifted / IndicesPerQuad;
    // On a diagonal the remainder is 0, and clearing the lowest bit turns sector 1 into 0 (front)
    // and 3 into 2 (back).
    return QuadrantOfSector(shifted % IndicesPerQuad == 0 ? sector & ~1 : sector);
}

uint8_t JoystickState::GetDirectionIndexFromCartesianCoordinate(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length == 0)
        return 0;
    // With x as the first argument the angle runs from the y axis: (0, 1) gives 0 and (1, 0) a
    // quarter turn.
    return GetDirectionIndexFromRadian(static_cast<float>(std::atan2(double{x / length}, double{y / length})));
}

uint8_t JoystickState::GetDirectionIndexFromRadian(float radian) {
    float turn = radian + TwoPi;
    // Brings any finite angle into one turn: -π/2 becomes 3π/2. An infinite one becomes NaN and
    // ends as index 0.
    turn -= std::floor(turn / TwoPi) * TwoPi;
    if (std::isnan(turn) || turn < 0)
        return 0;
    const float index = std::min(turn, TwoPi) * IndicesCount / TwoPi;
    return GetDirectionIndex(static_cast<int32_t>(std::nearbyint(double{index})));
}

uint8_t JoystickState::GetDirectionIndexFromGameRadian(Fix16 radian) {
    return GetDirectionIndexFromRadian(static_cast<float>(radian));
}

JoystickQuadrant JoystickState::GetQuadrantByRadians(Fix16 value) {
    constexpr Fix16 kOffset = Fix16Extension::DivideByPowerOf2(Fix16::Pi, 3);
    return QuadrantOfSector(static_cast<int32_t>(Fix16::FastMul(Fix16::FastAdd(value, kOffset), Fix16::PiOver2Inv)));
}

} // namespace Dravik::ZQ::GameCore

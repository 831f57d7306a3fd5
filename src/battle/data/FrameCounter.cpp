/*
 * Estimates the current battle frame from elapsed steady-clock ticks, counted from a base frame
 * and base tick. CurrentFrame only reads that pair and the rate; CalibrateByFrame replaces all
 * three.
 */
#include "battle/data/FrameCounter.h"

#include "foundation/time/TimeX.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {
namespace {

/// However many frames a burst of reports claims, a frame unit lasts at least 15 ms.
constexpr int64_t kMinTicksPerFrameUnit = 150'000;
constexpr float kMeasurementWeight = 0.25F;

} // namespace

FrameCounter FrameCounter::Create(FrameFraction baseFrame, int64_t ticksPerFrameUnit, int64_t frameUnitPerFrame) {
    FrameCounter counter;
    counter._baseFrame = baseFrame;
    counter._baseTick = TimeX::Elapsed().Ticks;
    counter._tickPerFrameUnit = ticksPerFrameUnit;
    counter._frameUnitPerFrame = frameUnitPerFrame;
    return counter;
}

FrameCounter FrameCounter::Default() {
    return Create(FrameFraction::Zero, GameConstants::TicksPerFrameUnit, GameConstants::FrameUnitPerFrame);
}

FrameFraction FrameCounter::CurrentFrame() const {
    // Drops a unfinished unit; the FrameFraction constructor carries the rest. From (10, 2), four
    // elapsed units give fraction 6, hence (12, 0).
    const int64_t elapsedUnits = (TimeX::Elapsed().Ticks - _baseTick) / _tickPerFrameUnit;
    return {_baseFrame.Frame(), _baseFrame.Fraction() + elapsedUnits};
}

void FrameCounter::CalibrateByFrame(FrameFraction frame) {
    const int64_t now = TimeX::Elapsed().Ticks;
    // Compares with the last report, not with CurrentFrame, so an accepted report may move the
    // count backwards.
    const FrameFraction advance = frame - _baseFrame;
    if (advance <= FrameFraction::Zero)
        return;

    // The check above keeps the divisor positive: (5, 0) - (4, 2) is (1, -2), which counts one
    // unit.
    const int64_t measured = (now - _baseTick) / advance.FrameUnit();
    const float estimate = static_cast<float>(measured) * kMeasurementWeight +
                           static_cast<float>(_tickPerFrameUnit) * (1 - kMeasurementWeight);
    _tickPerFrameUnit = std::max(static_cast<int64_t>(estimate), kMinTicksPerFrameUnit);
    _baseTick = now;
    _baseFrame = frame;
}

} // namespace Dravik::ZQ::GameCore

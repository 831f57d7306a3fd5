#pragma once

#include "battle/data/FrameFraction.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// Tells a session which frame unit it should be simulating now, by the steady clock (`TimeX::Elapsed`): a step of
/// the wall clock moves no frame.
class FrameCounter {
public:
    /// Starts counting from `baseFrame` at this moment.
    static FrameCounter Create(FrameFraction baseFrame, int64_t ticksPerFrameUnit, int64_t frameUnitPerFrame);
    /// Starts counting from zero at this moment, at the nominal rate.
    static FrameCounter Default();

    FrameFraction CurrentFrame() const;

    /// Jumps to the frame that the server reports and moves the rate a quarter of the way to the one observed since
    /// the last report. A report that is not later than the last one is ignored.
    void CalibrateByFrame(FrameFraction frame);

private:
    FrameFraction _baseFrame;
    int64_t _baseTick = 0;
    int64_t _tickPerFrameUnit = GameConstants::TicksPerFrameUnit;
    int64_t _frameUnitPerFrame = GameConstants::FrameUnitPerFrame;
};

} // namespace Dravik::ZQ::GameCore

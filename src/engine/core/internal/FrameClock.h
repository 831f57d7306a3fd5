#pragma once

#include <cstdint>

namespace Dravik::Engine {

/// The state behind Time, which only the frame loop advances.
struct FrameClock {
    double Now = 0;
    double UnscaledNow = 0;
    float Delta = 0;
    float UnscaledDelta = 0;
    int64_t Frame = 0;
    float Scale = 1;
    float FixedDelta = 0.02f;
    /// Game time that no fixed step has covered yet.
    double FixedBacklog = 0;
    bool IsInFixedStep = false;
    int FrameCap = 0;
    int RenderInterval = 1;

    static FrameClock& Get();

    void Advance(double elapsedSeconds);
    /// Whether another fixed step is due; if so, it counts as taken.
    bool TakeFixedStep();
};

} // namespace Dravik::Engine

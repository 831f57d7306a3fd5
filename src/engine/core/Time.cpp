/*
 * Holds the engine's one clock and answers the Time functions from it, apart from RealTime.
 * Advance adds a frame to the game clock, the unscaled clock and the fixed-step backlog;
 * TakeFixedStep then pays that backlog off, one step per call, until it returns false. The setters
 * write into the same clock, so a new scale counts from the next Advance.
 */
#include "engine/core/Time.h"

#include "engine/core/internal/FrameClock.h"
#include "foundation/time/TimeX.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

/// After a stall the game slows down instead of leaping.
constexpr double kLongestGameFrame = 1.0 / 3;
constexpr float kShortestFixedStep = 0.001f;

constinit FrameClock frameClock;

} // namespace

FrameClock& FrameClock::Get() {
    return frameClock;
}

void FrameClock::Advance(double elapsedSeconds) {
    // At scale 0.5 a stall of one second adds about 0.167 seconds of game time, while the unscaled
    // clock takes the full second.
    const double scaled = std::min(elapsedSeconds, kLongestGameFrame) * Scale;
    ++Frame;
    Now += scaled;
    FixedBacklog += scaled;
    UnscaledNow += elapsedSeconds;
    Delta = static_cast<float>(scaled);
    UnscaledDelta = static_cast<float>(elapsedSeconds);
}

bool FrameClock::TakeFixedStep() {
    // From a backlog of 0.05 and a step of 0.02, two calls return true and the third returns
    // false, keeping 0.01 for later frames. That last call also switches Time::Delta back to the
    // frame's length.
    IsInFixedStep = FixedBacklog >= FixedDelta;
    if (IsInFixedStep)
        FixedBacklog -= FixedDelta;
    return IsInFixedStep;
}

float Time::Delta() {
    return frameClock.IsInFixedStep ? frameClock.FixedDelta : frameClock.Delta;
}

float Time::UnscaledDelta() {
    return frameClock.UnscaledDelta;
}

float Time::Now() {
    return static_cast<float>(frameClock.Now);
}

float Time::UnscaledNow() {
    return static_cast<float>(frameClock.UnscaledNow);
}

double Time::PreciseNow() {
    return frameClock.Now;
}

double Time::PreciseUnscaledNow() {
    return frameClock.UnscaledNow;
}

double Time::RealTime() {
    return TimeX::Elapsed().TotalSeconds();
}

int64_t Time::FrameCount() {
    return frameClock.Frame;
}

float Time::Scale() {
    return frameClock.Scale;
}

void Time::SetScale(float scale) {
    frameClock.Scale = std::max(0.0f, scale);
}

float Time::FixedDelta() {
    return frameClock.FixedDelta;
}

void Time::SetFixedDelta(float seconds) {
    // A step of zero would never shrink the backlog, and TakeFixedStep would stay true for ever.
    frameClock.FixedDelta = std::max(kShortestFixedStep, seconds);
}

int Time::FrameCap() {
    return frameClock.FrameCap;
}

void Time::SetFrameCap(int framesPerSecond) {
    frameClock.FrameCap = framesPerSecond;
}

int Time::RenderInterval() {
    return frameClock.RenderInterval;
}

void Time::SetRenderInterval(int frames) {
    frameClock.RenderInterval = std::max(1, frames);
}

} // namespace Dravik::Engine

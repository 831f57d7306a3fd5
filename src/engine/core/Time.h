#pragma once

#include <cstdint>

/// The clocks of the frame loop, in seconds. All but RealTime stand still within a frame.
namespace Dravik::Engine::Time {

/// Game time of the last frame, scaled. During a fixed step it is the length of the step.
float Delta();
float UnscaledDelta();
/// Game time since start-up, scaled.
float Now();
float UnscaledNow();
double PreciseNow();
double PreciseUnscaledNow();
/// Time since start-up that also runs within a frame.
double RealTime();
/// Frames begun so far.
int64_t FrameCount();

float Scale();
void SetScale(float scale);

float FixedDelta();
void SetFixedDelta(float seconds);

/// The most frames per second that the application runs; zero or less leaves it to the display.
int FrameCap();
void SetFrameCap(int framesPerSecond);

/// Only every n-th frame is drawn.
int RenderInterval();
void SetRenderInterval(int frames);

} // namespace Dravik::Engine::Time

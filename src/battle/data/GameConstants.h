#pragma once

#include "math/Fix16.h"
#include "math/FixVec3.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// The two clocks of a battle: the simulation steps in logic frames, the driver and the presentation in frame units.
namespace GameConstants {

inline constexpr int32_t FramesPerSecond = 20;
inline constexpr int32_t FrameUnitsPerSecond = 60;
inline constexpr int32_t FrameUnitPerFrame = FrameUnitsPerSecond / FramesPerSecond;

/// A tick is 100 nanoseconds.
inline constexpr int32_t TicksPerSecond = 10'000'000;
inline constexpr int32_t TicksPerFrame = TicksPerSecond / FramesPerSecond;
inline constexpr int32_t TicksPerFrameUnit = TicksPerSecond / FrameUnitsPerSecond;

/// In seconds: raw 51, slightly below a twentieth.
inline constexpr Fix16 FrameTime = Fix16::One / Fix16(FramesPerSecond);
inline constexpr Fix16 FrameUnitTime = Fix16::One / Fix16(FrameUnitsPerSecond);

inline constexpr FixVec3 GravityPreFrame{Fix16::Zero, Fix16(-9.8F), Fix16::Zero};

} // namespace GameConstants

} // namespace Dravik::ZQ::GameCore

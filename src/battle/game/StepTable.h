#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// One step of a logic frame. `simulateFrame` is negative during the start-up frames before the battle.
using SubsystemUpdateFunc = void (*)(int64_t simulateFrame, GameState& state);

inline constexpr size_t kStepCount = 89;

/// What a logic frame does, in the order in which every participant of a battle does it.
extern const std::array<SubsystemUpdateFunc, kStepCount> kStepTable;

} // namespace Dravik::ZQ::GameCore

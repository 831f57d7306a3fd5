#pragma once

#include <optional>
#include <string>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// The first member in which two states differ, as in "PlayerTransforms[2].Position.X: 1.5 != 2"; nothing when they
/// would continue alike. Capacities are not compared, which is why equal states may have different snapshots.
std::optional<std::string> FindFirstDifference(const GameState& a, const GameState& b);

/// The same for the output event queues. The wall-clock times in the battle log are not compared.
std::optional<std::string> FindFirstEventDifference(const GameState& a, const GameState& b);

} // namespace Dravik::ZQ::GameCore

#pragma once

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Team placements, 1 for the winner. A wiped-out team keeps the rank it last had while it survived.
namespace RankSystem {

/// Runs only in frames in which a team was wiped out, and ends the fatal part of the battle once one team is left.
void UpdateTeamRank(int64_t simulateFrame, GameState& state);

} // namespace RankSystem

} // namespace Dravik::ZQ::GameCore

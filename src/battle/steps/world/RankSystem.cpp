/*
 * Ranks teams by how many are still standing, and turns on NonFatalMode once at most one is left,
 * which also stops the ring.
 */
#include "battle/steps/world/RankSystem.h"

#include "battle/state/GameState.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore::RankSystem {

void UpdateTeamRank(int64_t /*simulateFrame*/, GameState& state) {
    if (!state.ShouldRecalculateTeamRank)
        return;
    int32_t survivors = 0;
    for (int32_t team = 0; team < state.TeamInfos.Length(); ++team) {
        const auto& members = state.TeamInfos[team].MemberIDs;
        const bool survives = std::ranges::any_of(
            members, [&](int32_t member) { return state.PlayerCharacterStates[member].LifePhase != LifePhase::Dead; });
        if (survives) {
            // Holds the place until the count is known. When one of 4 teams ranked 4 falls, it
            // keeps 4 and the others move to 3.
            state.TeamRanks[team] = -1;
            ++survivors;
        }
    }
    for (int32_t& rank : state.TeamRanks) {
        if (rank == -1)
            rank = survivors;
    }
    if (survivors <= 1)
        state.NonFatalMode = true;
    state.ShouldRecalculateTeamRank = false;
}

} // namespace Dravik::ZQ::GameCore::RankSystem

#pragma once

#include "client/gamedata/MarkTypes.h"
#include "client/session/ClientUpdateSystem.h"

#include <vector>

namespace Dravik::ZQ {

class UIBattle;
using Gameplay::ZQ::MarkRegisterData;

/// Feeds the minimap and the big map from the shown battle: the watched team's marks at the start, every player's
/// position and facing each frame, the shrinking ring while it shrinks and the next safe area after each shrink; and
/// tells the ring hint when a shrink starts and ends.
class MapUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;

    /// The safe area that follows the current ring stage; nothing when the stage or its centre is not in the map.
    static void SendSafeArea(UIBattle& screen, const GameCore::GameState& state);
    /// The marks of a team as the maps take them when the spectated player changes: a living member as a player, any
    /// other as its soul.
    static std::vector<MarkRegisterData> TeamMarks(const GameCore::GameState& state, int32_t team);

protected:
    void GameStartInitializeInternal() override;

private:
    UIBattle* Screen();
    void RegisterTeam(UIBattle& screen, const GameCore::GameState& state);
    /// When the spectated player has changed: the new player's team, each member marked by its soul.
    void FollowSpectatedPlayer(UIBattle& screen, const GameCore::GameState& state);

    int32_t _markedPlayer = -1;
};

} // namespace Dravik::ZQ

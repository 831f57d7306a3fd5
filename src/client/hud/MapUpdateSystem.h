#pragma once

#include "client/gamedata/MarkTypes.h"
#include "client/session/ClientUpdateSystem.h"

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

protected:
    void GameStartInitializeInternal() override;

private:
    UIBattle* Screen();
    void RegisterTeam(UIBattle& screen, const GameCore::GameState& state);
};

} // namespace Dravik::ZQ

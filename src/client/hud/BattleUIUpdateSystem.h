#pragma once

#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"

#include <cstdint>

namespace Dravik::ZQ {

class PlayerControllerManager;
class UIBattle;

/// Feeds the battle screen from the shown battle state once a frame: the spectated player's bars, the player last hit
/// or locked, the score panel, the clock, the ring countdown, and the plates over every other player. It only reads
/// the state, so after a rollback the next frame simply shows the corrected one.
class BattleUIUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;

protected:
    void GameStartInitializeInternal() override;

private:
    UIBattle* Screen();
    PlayerControllerManager* Controllers();
    void UpdateLastHit(UIBattle& screen, const GameCore::GameState& state, int32_t spectated);
    void UpdateTopInfo(UIBattle& screen, const GameCore::GameState& state);
    void UpdateBattleInfo(UIBattle& screen, const GameCore::GameState& state, int32_t spectated);
    static void UpdateRingCountdown(UIBattle& screen, const GameCore::GameState& state);
    void UpdateUIPlayerHUD(UIBattle* screen, const GameCore::GameState& state, int32_t spectated);

    Ref<PlayerControllerManager> _playerControllerManager;
};

} // namespace Dravik::ZQ

#pragma once

#include "battle/state/events/CombatEvents.h"
#include "client/view/GameEventHandlerBase.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableCharacterData;
}

namespace Dravik::ZQ {

class EffectPack;

/// Shows each death once: its line in the kill log, its announcement, the killer's kill effect, the flight of what
/// the victim was robbed of into the killer, and the check of the victim's team. A resync that shows a player dead
/// whose kill was never seen gets the same check.
class KillEventHandler final : public GameEventHandlerBase<GameCore::KillEvent> {
public:
    void Sync() override;
    void Describe(Engine::Schema& schema) override;

    /// The number of flights for that many robbed stacks: one per ten, begun ones included.
    static int32_t FellOutCount(int32_t robbedStacks);
    /// The picture of a blow in the kill log, by the design record of the buff or hit; empty for none.
    static std::string KillSpriteOf(GameCore::DamageType damageType, int32_t damageDataID);

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::KillEvent& kill) override;

private:
    void HandleKillLogUI(const GameCore::KillEvent& kill);
    void HandleKillAnnounceUI(const GameCore::KillEvent& kill);
    void PlayKillEffect(const GameCore::KillEvent& kill);
    void PlayKillFellOut(const GameCore::KillEvent& kill);
    void CheckTeamSurvival(int32_t deadPlayerIndex, int32_t killerPlayerIndex);
    std::string GetPlayerName(int32_t index);
    const Gameplay::ZQ::GameData::ScriptableCharacterData* GetPlayerCharacterData(int32_t index);

    std::shared_ptr<EffectPack> _killEffect;
    std::unordered_set<int32_t> _playerIndexs;
};

} // namespace Dravik::ZQ

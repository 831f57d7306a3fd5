#pragma once

#include "battle/state/events/CombatEvents.h"
#include "client/battlescreen/HudKeys.h"
#include "client/view/GameEventHandlerBase.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableHitData;
}

namespace Dravik::ZQ {

/// Shows each hit of the battle once: the hit, guard, guard-crush, counter or deflect effect at the target, a shake
/// of the camera when the watched player dealt or took it, and the target's flash on the watched player's display.
/// Damage over time that several logic frames deal within one engine frame is shown as one hit per source, target and
/// source record, after the other hits of that frame.
class HitEventHandler final : public GameEventHandlerBase<GameCore::HitEvent> {
public:
    /// Broadcast with the target's index when the watched player lands a hit on a shown player.
    static constexpr auto UpdateHUDHitStateKey = HudKeys::UpdateHUDHitStateKey;

    /// Shows the frame's hits, then lets the stun timers count down once whenever the session's frame has moved on.
    void PostUpdateClient() override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::HitEvent& hit) override;

private:
    void HandleEffect(const GameCore::HitEvent& hit, const Gameplay::ZQ::GameData::ScriptableHitData* data);
    void HandleCameraShake(const GameCore::HitEvent& hit, const Gameplay::ZQ::GameData::ScriptableHitData* data);
    /// A number of minus the damage over the target, when the watched player dealt or took the hit, and the hit's own
    /// text when its record asks for one.
    void HandleFloatDamage(const GameCore::HitEvent& hit, const Gameplay::ZQ::GameData::ScriptableHitData* data);
    void HandleHUDShow(const GameCore::HitEvent& hit);
    /// Both fighters' marks on the maps show a fight for a while.
    static void HandleMarkUI(const GameCore::HitEvent& hit);
    /// The win or lose text over whoever a deflect, counter or guard crush of the watched player's fight broke.
    void HandleBreakingUI(const GameCore::HitEvent& hit);
    /// A stun timer over `target` when this frame's hit stuns it in an action that shows one.
    void SetStunTime(int32_t targetPlayerIndex, int32_t sourcePlayerIndex);
    static bool TryGetHitData(int32_t hitDataID, Gameplay::ZQ::GameData::ScriptableHitData*& data);

    int32_t _maxEffectDisplayDistanceBand = 2;
    std::vector<GameCore::HitEvent> _buffHits;
    /// The session frame at which the stun timers last counted down.
    int64_t _currentFrame = 0;
};

/// Shows a heal that the watched player gave or took as a number of plus the healed value over its target.
class HealEventHandler final : public GameEventHandlerBase<GameCore::HealEvent> {
protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::HealEvent& heal) override;

private:
    void HandleFloatHeal(const GameCore::HealEvent& heal);
};

/// Tells the local player why a cancel was refused: action points or energy not enough.
class ApplyMoveFailEventHandler final : public GameEventHandlerBase<GameCore::ApplyMoveFailEvent> {
public:
    static constexpr int32_t APNotEnoughLocalizeKey = 89906003;
    static constexpr int32_t ENNotEnoughLocalizeKey = 89906007;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::ApplyMoveFailEvent& fail) override;
};

} // namespace Dravik::ZQ

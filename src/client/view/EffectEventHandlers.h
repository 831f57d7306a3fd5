#pragma once

#include "battle/state/events/CombatEvents.h"
#include "battle/state/events/ItemEvents.h"
#include "client/settings/DummyLOD.h"
#include "client/view/GameEventHandlerBase.h"

namespace Dravik::ZQ {

/// Plays the hit effect of a hit on a crate, a wall or another object at its contact point, but only where that point
/// is in view: a dummy tracked by the level-of-detail manager is moved there, and the next frame tells.
class HitEffectEventHandler final : public GameEventHandlerBase<GameCore::HitEffectEvent> {
public:
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::HitEffectEvent& hit) override;

private:
    Engine::Ref<DummyLOD> _dummy;
    /// The farthest band of the dummy at which an effect still plays.
    int32_t _visibleDistanceBand = 2;
};

/// Plays the pick-up effect of what the watched player loots.
class LootItemLootedEffectEventHandler final : public GameEventHandlerBase<GameCore::LootItemEvent> {
public:
    void Rollback(int64_t rollbackFrame) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    bool CanEventEnqueue(const GameCore::LootItemEvent& loot) override;
    void Process(const GameCore::LootItemEvent& loot) override;
};

} // namespace Dravik::ZQ

#pragma once

#include "battle/state/events/ItemEvents.h"
#include "client/host/ClientNames.h"
#include "client/view/GameEventHandlerBase.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

#include <memory>

namespace Dravik::ZQ {

class EffectPack;
class ObjectReusePool;

/// The loot that flies out of a broken crate to where it lands: a straight flight over the event's frames, with the
/// trigger's effect on it.
class CrateSpawnLootEffectObj final : public Engine::Component {
public:
    /// `totalFrame` in logic frames, 20 a second.
    void SetData(const FixVec3& startPos, const FixVec3& endPos, int64_t totalFrame,
                 std::shared_ptr<EffectPack> effect);
    /// `onStop` runs when the flight lands, before the effect stops.
    void StartPlaying(std::function<void()> onStop);
    void StopEffect();
    bool Playing() const { return _playing; }

protected:
    void Update() override;

private:
    Vec3 _startPosition{0};
    Vec3 _endPosition{0};
    float _totalTime = 0;
    float _elapsedTime = 0;
    int32_t _lastEffectID = 0;
    bool _playing = false;
    std::vector<std::function<void()>> _onStopEvent;
};

/// Flies the loot of every broken crate from the crate to where the loot lands, once per event.
class CrateSpawnLootEventHandler final : public GameEventHandlerBase<GameCore::CrateSpawnLootEvent> {
public:
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::CrateSpawnLootEvent& loot) override;

private:
    void HandleSpawnLootEffect(const GameCore::CrateSpawnLootEvent& loot);

    Engine::Ref<ObjectReusePool> _reusePool;
};

} // namespace Dravik::ZQ

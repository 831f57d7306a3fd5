/*
 * Turns the loot events of the game state into objects that fly in a straight line. For each
 * processed event the handler spawns an object from its pool, gives it path, length and effect
 * through SetData, and then starts it. From there the object moves itself in Update until its time
 * is up, and its stop callbacks run in the order they were added, the handler's being the one that
 * despawns it.
 */
#include "client/view/CrateSpawnLoot.h"

#include "client/assets/pools/ReusePools.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

constexpr float kLogicFramesPerSecond = 20.0f;

} // namespace

void CrateSpawnLootEffectObj::SetData(const FixVec3& startPos, const FixVec3& endPos, int64_t totalFrame,
                                      std::shared_ptr<EffectPack> effect) {
    _startPosition = VectorHelper::ToVector3(startPos);
    _endPosition = VectorHelper::ToVector3(endPos);
    Vec3 heading = _endPosition - _startPosition;
    // Only the horizontal part of the path turns the object, so it stays level on a sloping
    // flight. A purely vertical path leaves no heading, and the rotation is kept as it was.
    heading.y = 0;
    if (glm::dot(heading, heading) > 0)
        Owner().SetRotation(LookRotation(heading));
    Owner().SetPosition(_startPosition);
    // For example, 30 logic frames make a flight of 1.5 seconds.
    _totalTime = static_cast<float>(totalFrame) / kLogicFramesPerSecond;
    if (effect)
        _lastEffectID = EffectHelper::PlayEffect(Owner(), std::move(effect));
}

void CrateSpawnLootEffectObj::StartPlaying(std::function<void()> onStop) {
    _elapsedTime = 0;
    _playing = true;
    _onStopEvent.clear();
    if (onStop)
        _onStopEvent.push_back(std::move(onStop));
    _onStopEvent.emplace_back([self = Engine::Ref<CrateSpawnLootEffectObj>(this)] {
        if (self)
            self->StopEffect();
    });
}

void CrateSpawnLootEffectObj::Update() {
    if (!_playing)
        return;
    // A flight of no length lands at once, at its end.
    const float progress = _totalTime > 0 ? std::clamp(_elapsedTime / _totalTime, 0.0f, 1.0f) : 1.0f;
    // The position is set before the clock advances, so the first update shows the object at its
    // start.
    Owner().SetPosition(_startPosition + (_endPosition - _startPosition) * progress);
    _elapsedTime += Engine::Time::Delta();
    if (_elapsedTime < _totalTime)
        return;
    Owner().SetPosition(_endPosition);
    _playing = false;
    // The list is emptied before the callbacks run, so one that starts a new flight fills a fresh
    // list and not the one being walked.
    for (const auto& stop : std::exchange(_onStopEvent, {}))
        stop();
}

void CrateSpawnLootEffectObj::StopEffect() {
    if (_lastEffectID == 0)
        return;
    EffectHelper::StopEffect(_lastEffectID);
    // Zero marks that no effect is held, which makes a second call do nothing.
    _lastEffectID = 0;
}

void CrateSpawnLootEventHandler::Describe(Engine::Schema& schema) {
    schema("ReusePool", _reusePool);
}

void CrateSpawnLootEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::CrateSpawnLootEvent& loot : gameState.CrateSpawnLootEventBuffer)
        EnqueueEvent(loot);
}

void CrateSpawnLootEventHandler::Process(const GameCore::CrateSpawnLootEvent& loot) {
    HandleSpawnLootEffect(loot);
}

void CrateSpawnLootEventHandler::HandleSpawnLootEffect(const GameCore::CrateSpawnLootEvent& loot) {
    Gameplay::ZQ::GameData::ScriptableObstacleTriggerData* trigger = nullptr;
    if (!Gameplay::ZQ::GameData::DataTable::TryGetData(loot.TriggerID, trigger) || !_reusePool)
        return;
    CrateSpawnLootEffectObj* flight = _reusePool->Spawn<CrateSpawnLootEffectObj>();
    if (!flight)
        return;
    const auto& effect = trigger->EditorData.LootSpawnEffect;
    // An entry without an effect still flies, only with nothing played on it.
    flight->SetData(loot.StartPoint, loot.EndPoint, loot.TotalFrame,
                    effect.IsNullOrEmpty() ? nullptr : Engine::Resources::Find<EffectPack>(effect.Address));
    flight->StartPlaying([pool = _reusePool, flight = Engine::Ref<CrateSpawnLootEffectObj>(flight)] {
        if (pool && flight)
            pool->Despawn(*flight);
    });
}

} // namespace Dravik::ZQ

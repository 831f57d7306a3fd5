/*
 * Builds the lists of handler functions that say what a trigger does, and runs them for an
 * obstacle's slots phase by phase. The `ObstacleTriggers` functions walk the slots and find each
 * slot's lists through its `TriggerID`, served from a cache that belongs to the calling thread and
 * is dropped when the trigger table is installed anew. A phase runs its conditions, then its main
 * handlers, then the bookkeeping that follows, each list in the order of adding. Conditions answer
 * through the shared `GameState::ReuseBoolean`, so one evaluation must end before another begins.
 * The decorators at the end fill the lists, and a main list left empty keeps a conditional phase
 * silent.
 */
#include "battle/steps/obstacle/ObstacleTriggerHandlers.h"

#include "battle/data/StaticDataManager.h"
#include "battle/state/GameState.h"
#include "battle/steps/obstacle/ObstacleFactory.h"

#include <array>
#include <memory>
#include <vector>

namespace Dravik::ZQ::GameCore {

namespace {

/// The handlers of each trigger id that this thread asked for since the trigger table was installed. Every pair of a
/// player and an obstacle asks in every frame, and composing them every time cost more than
/// running them.
class TriggerHandlerCache {
public:
    // Looks first in a small table indexed by the id, then in the full list, and composes the
    // handlers only when both miss.
    const TriggerHandlers& Of(int32_t triggerID) {
        const uint64_t installs = StaticDataManager<ObstacleTriggerData>::Instance().Installs();
        // Both containers are emptied together, because `_recent` points into entries that
        // `_composed` owns.
        if (installs != _installs) {
            _recent.fill(nullptr);
            _composed.clear();
            _installs = installs;
        }
        // The cast gives a negative id a valid place too: -1 becomes 4294967295, and modulo 32
        // that is 31.
        const Entry*& recent = _recent[static_cast<uint32_t>(triggerID) % kRecent];
        // Ids 32 apart share a place, such as 5 and 37, so the stored id has to be compared. The
        // later one takes the place over, and the other is found again in the full list.
        if (!recent || recent->TriggerID != triggerID)
            recent = &Find(triggerID);
        return recent->Handlers;
    }

private:
    static constexpr uint32_t kRecent = 32;

    struct Entry {
        int32_t TriggerID;
        TriggerHandlers Handlers;
    };

    // Searches linearly, which is bearable because `Of` comes here only when its recent table
    // misses. An id without handlers gets an entry as well, so it is not composed again.
    const Entry& Find(int32_t triggerID) {
        for (const auto& entry : _composed) {
            if (entry->TriggerID == triggerID)
                return *entry;
        }
        auto entry = std::make_unique<Entry>(Entry{triggerID, {}});
        ObstacleFactory::AttachTriggerHandler(entry->Handlers, triggerID);
        // The vector holds pointers, so its growth moves those and not the entries. References
        // handed out earlier and the pointers in `_recent` stay good.
        return *_composed.emplace_back(std::move(entry));
    }

    uint64_t _installs = 0;
    /// Entries keep their place until the table is replaced, which happens only while no battle runs.
    std::vector<std::unique_ptr<Entry>> _composed;
    // Borrowed pointers; null marks a place not used since the last reset.
    std::array<const Entry*, kRecent> _recent{};
};

} // namespace

// One cache per thread needs no lock. The reference points into the calling thread's cache.
const TriggerHandlers& TriggerHandlers::Of(int32_t triggerID) {
    thread_local TriggerHandlerCache cache;
    return cache.Of(triggerID);
}

// Has no condition, and the following handlers run even if the main list is empty. Nobody causes a
// spawn, hence the player -1.
void TriggerHandlers::Spawn(GameState& state, Entity entity, int32_t triggerIndex) const {
    for (const TriggerPlayerHandler handler : OnSpawnHandler)
        handler(state, entity, -1, triggerIndex);
    for (const TriggerSlotHandler handler : OnAfterSpawnHandler)
        handler(state, entity, triggerIndex);
}

// Starts from true, so an empty list passes. A handler can only turn the result false; those after
// it are still called but leave it as it is.
bool TriggerHandlers::CheckUpdateCondition(GameState& state, Entity entity, int32_t triggerIndex) const {
    state.ReuseBoolean = true;
    for (const TriggerSlotHandler handler : OnUpdateConditionHandler)
        handler(state, entity, triggerIndex);
    return state.ReuseBoolean;
}

// The order of the list decides the cost: once the camp or the frame check has failed, the
// distance test to the boxes is skipped inside its handler.
bool TriggerHandlers::CheckProximityCondition(GameState& state, Entity entity, int32_t playerIndex,
                                              int32_t triggerIndex) const {
    state.ReuseBoolean = true;
    for (const TriggerPlayerHandler handler : OnProximityConditionHandler)
        handler(state, entity, playerIndex, triggerIndex);
    return state.ReuseBoolean;
}

bool TriggerHandlers::CheckActivateCondition(GameState& state, Entity entity, int32_t playerIndex,
                                             int32_t triggerIndex) const {
    state.ReuseBoolean = true;
    for (const TriggerPlayerHandler handler : OnActivateConditionHandler)
        handler(state, entity, playerIndex, triggerIndex);
    return state.ReuseBoolean;
}

// The aiming handlers reach this list without an update condition, so they run on every call,
// whatever the trigger's loop time says.
void TriggerHandlers::Update(GameState& state, Entity entity, int32_t triggerIndex) const {
    if (OnUpdateHandler.empty() || !CheckUpdateCondition(state, entity, triggerIndex))
        return;
    for (const TriggerPlayerHandler handler : OnUpdateHandler)
        handler(state, entity, -1, triggerIndex);
    for (const TriggerSlotHandler handler : OnAfterUpdateHandler)
        handler(state, entity, triggerIndex);
}

// Called per player. The bookkeeping of one player's firing moves the trigger's next frame, which
// the next player's condition then reads: fired in frame 100 with a loop of 30 frames, the trigger
// waits for frame 130 and refuses a second player in frame 100.
void TriggerHandlers::Proximity(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) const {
    if (OnProximityHandler.empty() || !CheckProximityCondition(state, entity, playerIndex, triggerIndex))
        return;
    for (const TriggerPlayerHandler handler : OnProximityHandler)
        handler(state, entity, playerIndex, triggerIndex);
    for (const TriggerSlotHandler handler : OnAfterProximityHandler)
        handler(state, entity, triggerIndex);
}

void TriggerHandlers::Activate(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) const {
    if (OnActivateHandler.empty() || !CheckActivateCondition(state, entity, playerIndex, triggerIndex))
        return;
    for (const TriggerPlayerHandler handler : OnActivateHandler)
        handler(state, entity, playerIndex, triggerIndex);
    for (const TriggerSlotHandler handler : OnAfterActivateHandler)
        handler(state, entity, triggerIndex);
}

// Not const, because it empties its own lists at the end. It must therefore run on a copy, never
// on the cached handlers.
void TriggerHandlers::Destroy(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    for (const TriggerPlayerHandler handler : OnDestroyHandler)
        handler(state, entity, playerIndex, triggerIndex);
    for (const TriggerSlotHandler handler : OnAfterDestroyHandler)
        handler(state, entity, triggerIndex);
    RemoveHandlers();
}

namespace ObstacleTriggers {

// The ids come from the caller's copy, so a handler that rewrites the stored obstacle does not
// change which triggers run in this pass.
void Spawn(GameState& state, Entity entity, const Obstacle& obstacle) {
    for (int32_t slot = 0; slot < ObstacleTriggerList::Length; ++slot)
        TriggerHandlers::Of(obstacle.ObstacleTriggerList[slot].TriggerID).Spawn(state, entity, slot);
}

void Update(GameState& state, Entity entity, const Obstacle& obstacle) {
    for (int32_t slot = 0; slot < ObstacleTriggerList::Length; ++slot)
        TriggerHandlers::Of(obstacle.ObstacleTriggerList[slot].TriggerID).Update(state, entity, slot);
}

void Proximity(GameState& state, Entity entity, const Obstacle& obstacle, int32_t playerIndex) {
    for (int32_t slot = 0; slot < ObstacleTriggerList::Length; ++slot)
        TriggerHandlers::Of(obstacle.ObstacleTriggerList[slot].TriggerID).Proximity(state, entity, playerIndex, slot);
}

void Activate(GameState& state, Entity entity, const Obstacle& obstacle, int32_t playerIndex) {
    for (int32_t slot = 0; slot < ObstacleTriggerList::Length; ++slot)
        TriggerHandlers::Of(obstacle.ObstacleTriggerList[slot].TriggerID).Activate(state, entity, playerIndex, slot);
}

void Destroy(GameState& state, Entity entity, const Obstacle& obstacle, int32_t destroyerPlayer) {
    // The copy is needed because `Destroy` clears the lists it runs on, while `Of` returns the
    // entry shared by every obstacle with this trigger id.
    for (int32_t slot = 0; slot < ObstacleTriggerList::Length; ++slot)
        TriggerHandlers(TriggerHandlers::Of(obstacle.ObstacleTriggerList[slot].TriggerID))
            .Destroy(state, entity, destroyerPlayer, slot);
}

void RemoveTreeNode(GameState& state, const ObstacleTriggerList& triggers) {
    for (int32_t slot = 0; slot < ObstacleTriggerList::Length; ++slot) {
        // A negative index means that the slot has no node in the tree. The list keeps its indices
        // afterwards, so it should be passed only once.
        const int32_t node = triggers[slot].TreeNodeIndex;
        if (node >= 0)
            state.ObstacleTriggerAABBTree.Remove(node);
    }
}

} // namespace ObstacleTriggers

namespace {

/// Loop time, the firing's event and, for a counting trigger, the count: what follows every firing.
void AddCommonAfterHandlers(TriggerHandlerList<TriggerSlotHandler>& after, const ObstacleTriggerData& triggerData) {
    // At most three handlers, within the list's capacity of four. Each one reads the stored
    // obstacle afresh, so the counter's write keeps the new loop time.
    after.Add(TriggerUtility::UpdateTriggerFrame);
    after.Add(TriggerUtility::EnqueueTriggerEvent);
    if (triggerData.IsCounter)
        after.Add(TriggerUtility::UpdateTriggerCounter);
}

} // namespace

// Any other condition adds no check and lets both camps through.
void CampConditionDecorator::Decorate(TriggerHandlers& trigger, TriggerCondition camp) {
    if (camp == TriggerCondition::Enemy)
        trigger.OnProximityConditionHandler.Add(TriggerConditionUtility::EnemyCheck);
    else if (camp == TriggerCondition::Ally)
        trigger.OnProximityConditionHandler.Add(TriggerConditionUtility::AllyCheck);
}

// Only `SpawnProjectile` gets a main handler here. The effects that return early leave the trigger
// without any update work.
void NaturalDecorator::Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData) {
    switch (triggerData.TriggerEffect) {
    case TriggerEffect::SpawnProjectile: trigger.OnUpdateHandler.Add(TriggerUtility::SpawnProjectile); break;
    case TriggerEffect::None:
    case TriggerEffect::SpawnRandomProjectile:
    case TriggerEffect::SpawnAutoAimingProjectile:
    case TriggerEffect::GiveBuff:
    case TriggerEffect::SpawnForceField:
    case TriggerEffect::SpawnLoot:
    case TriggerEffect::SpawnObstacle:
    case TriggerEffect::ProgressRing: return;
    default: break;
    }
    // The parameter type of the list picks the overload of `CheckFrame` that takes no player.
    trigger.OnUpdateConditionHandler.Add(TriggerConditionUtility::CheckFrame);
    AddCommonAfterHandlers(trigger.OnAfterUpdateHandler, triggerData);
}

void ProximityDecorator::Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData) {
    // Added first, so that a player of the wrong camp is refused before the frame and the boxes
    // are looked at.
    CampConditionDecorator::Decorate(trigger, triggerData.TriggerCondition);
    auto& proximity = trigger.OnProximityHandler;
    switch (triggerData.TriggerEffect) {
    case TriggerEffect::None:
    case TriggerEffect::SpawnLoot:
    case TriggerEffect::SpawnObstacle: return;
    case TriggerEffect::SpawnProjectile: proximity.Add(TriggerUtility::TriggerSpawnProjectile); break;
    case TriggerEffect::SpawnRandomProjectile: proximity.Add(TriggerUtility::TriggerSpawnRandomProjectile); break;
    case TriggerEffect::SpawnAutoAimingProjectile:
        // Turning and the end of life go on in every update, while shooting waits for a player and
        // the loop time.
        trigger.OnUpdateHandler.Add(TriggerUtility::AutoAiming);
        trigger.OnUpdateHandler.Add(TriggerUtility::CheckAlive);
        // The target has to be stored before the shot, which reads it back from the obstacle.
        proximity.Add(TriggerUtility::TriggerFindAimingTarget);
        proximity.Add(TriggerUtility::TriggerSpawnAutoAimingProjectile);
        break;
    case TriggerEffect::GiveBuff: proximity.Add(TriggerUtility::TriggerGiveBuff); break;
    case TriggerEffect::SpawnForceField: proximity.Add(TriggerUtility::TriggerSpawnForceField); break;
    case TriggerEffect::ProgressRing: proximity.Add(TriggerUtility::TriggerProgressRing); break;
    default: break;
    }
    trigger.OnProximityConditionHandler.Add(TriggerConditionUtility::CheckFrame);
    trigger.OnProximityConditionHandler.Add(TriggerConditionUtility::CheckIntersectionHandler);
    AddCommonAfterHandlers(trigger.OnAfterProximityHandler, triggerData);
}

void DestroyDecorator::Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData) {
    switch (triggerData.TriggerEffect) {
    case TriggerEffect::SpawnProjectile: trigger.OnDestroyHandler.Add(TriggerUtility::SpawnProjectile); break;
    case TriggerEffect::SpawnLoot: trigger.OnDestroyHandler.Add(TriggerUtility::SpawnLoot); break;
    case TriggerEffect::SpawnObstacle: trigger.OnDestroyHandler.Add(TriggerUtility::SpawnObstacle); break;
    case TriggerEffect::None:
    case TriggerEffect::SpawnRandomProjectile:
    case TriggerEffect::SpawnAutoAimingProjectile:
    case TriggerEffect::GiveBuff:
    case TriggerEffect::SpawnForceField:
    case TriggerEffect::ProgressRing: return;
    default: break;
    }
    // Neither loop time nor counter is kept here, since the obstacle is on its way out.
    trigger.OnAfterDestroyHandler.Add(TriggerUtility::EnqueueTriggerEvent);
}

// A spawn firing has no condition and no loop time; it only queues the children and reports the
// event.
void SpawnDecorator::Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData) {
    switch (triggerData.TriggerEffect) {
    case TriggerEffect::SpawnObstacle: trigger.OnSpawnHandler.Add(TriggerUtility::SpawnObstacle); break;
    case TriggerEffect::SpawnProjectile:
    case TriggerEffect::SpawnRandomProjectile:
    case TriggerEffect::SpawnAutoAimingProjectile:
    case TriggerEffect::GiveBuff:
    case TriggerEffect::SpawnForceField:
    case TriggerEffect::SpawnLoot:
    case TriggerEffect::ProgressRing: return;
    default: break;
    }
    trigger.OnAfterSpawnHandler.Add(TriggerUtility::EnqueueTriggerEvent);
}

void ActivationDecorator::Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData) {
    // The camp check lands in the proximity conditions, which an activation never evaluates.
    CampConditionDecorator::Decorate(trigger, triggerData.TriggerCondition);
    const TriggerEffect effect = triggerData.TriggerEffect;
    // Compares enumerator values, so it depends on their order: an effect declared between these
    // two is refused without being named here.
    if (effect >= TriggerEffect::SpawnProjectile && effect <= TriggerEffect::ProgressRing)
        return;
    // This handler has an empty body, but its presence matters: `Activate` returns at once when
    // the main list is empty, and then no loop time, event or count would follow.
    if (effect == TriggerEffect::TriggerWithoutEffect)
        trigger.OnActivateHandler.Add(TriggerUtility::TriggerWithoutEffect);
    trigger.OnActivateConditionHandler.Add(TriggerConditionUtility::CheckFrame);
    AddCommonAfterHandlers(trigger.OnAfterActivateHandler, triggerData);
}

} // namespace Dravik::ZQ::GameCore

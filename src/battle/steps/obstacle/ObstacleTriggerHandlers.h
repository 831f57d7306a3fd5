#pragma once

#include "battle/data/ObstacleData.h"
#include "battle/state/Entity.h"
#include "battle/state/records/Obstacle.h"

#include <array>
#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// A condition or bookkeeping handler: (state, obstacle, trigger slot).
using TriggerSlotHandler = void (*)(GameState& state, Entity entity, int32_t triggerIndex);
/// A condition or effect that concerns a player: (state, obstacle, player, trigger slot). The player is -1 for spawn
/// and update firings.
using TriggerPlayerHandler = void (*)(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);

/// Handlers in the order they were added. No decorator adds more than a few to one list.
template <typename Handler>
class TriggerHandlerList {
public:
    static constexpr int32_t Capacity = 4;

    void Add(Handler handler) { _handlers[_count++] = handler; }

    /// Takes out the most recently added occurrence.
    void Remove(Handler handler) {
        for (int32_t index = _count - 1; index >= 0; --index) {
            if (_handlers[index] == handler) {
                for (int32_t next = index + 1; next < _count; ++next)
                    _handlers[next - 1] = _handlers[next];
                _handlers[--_count] = nullptr;
                return;
            }
        }
    }

    void Clear() { *this = {}; }
    bool empty() const { return _count == 0; }
    int32_t Count() const { return _count; }
    const Handler* begin() const { return _handlers.data(); }
    const Handler* end() const { return _handlers.data() + _count; }

private:
    std::array<Handler, Capacity> _handlers{};
    int32_t _count = 0;
};

/// What one trigger does in each phase of its obstacle's life. It is composed from the trigger's design record, never
/// stored: a trigger in the state is plain data, and its handlers are found again by its `TriggerID`.
struct TriggerHandlers {
    TriggerHandlerList<TriggerSlotHandler> OnUpdateConditionHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnProximityConditionHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnActivateConditionHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnSpawnHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnUpdateHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnProximityHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnActivateHandler;
    TriggerHandlerList<TriggerPlayerHandler> OnDestroyHandler;
    TriggerHandlerList<TriggerSlotHandler> OnAfterSpawnHandler;
    TriggerHandlerList<TriggerSlotHandler> OnAfterUpdateHandler;
    TriggerHandlerList<TriggerSlotHandler> OnAfterProximityHandler;
    TriggerHandlerList<TriggerSlotHandler> OnAfterActivateHandler;
    TriggerHandlerList<TriggerSlotHandler> OnAfterDestroyHandler;

    /// The handlers of a trigger with this id; none for an empty slot or a missing record. The reference lasts while
    /// the trigger table stays installed.
    static const TriggerHandlers& Of(int32_t triggerID);

    // The phases. Those with a condition do nothing unless their main list has a handler; the condition is the logical
    // and of its list, evaluated through `GameState::ReuseBoolean`.
    void Spawn(GameState& state, Entity entity, int32_t triggerIndex) const;
    void Update(GameState& state, Entity entity, int32_t triggerIndex) const;
    void Proximity(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) const;
    void Activate(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) const;
    void Destroy(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);

    bool CheckUpdateCondition(GameState& state, Entity entity, int32_t triggerIndex) const;
    bool CheckProximityCondition(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) const;
    bool CheckActivateCondition(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) const;

    void RemoveHandlers() { *this = {}; }
};

/// The four trigger slots of an obstacle, taken in slot order. Each phase works on the copy of the obstacle that the
/// caller read; the handlers read and write the stored one.
namespace ObstacleTriggers {

void Spawn(GameState& state, Entity entity, const Obstacle& obstacle);
void Update(GameState& state, Entity entity, const Obstacle& obstacle);
void Proximity(GameState& state, Entity entity, const Obstacle& obstacle, int32_t playerIndex);
void Activate(GameState& state, Entity entity, const Obstacle& obstacle, int32_t playerIndex);
void Destroy(GameState& state, Entity entity, const Obstacle& obstacle, int32_t destroyerPlayer);

/// Takes each slot's trigger boxes out of the trigger tree.
void RemoveTreeNode(GameState& state, const ObstacleTriggerList& triggers);

} // namespace ObstacleTriggers

/// Fill a trigger's handler lists by its type, effect, condition and counter.
namespace CampConditionDecorator {
void Decorate(TriggerHandlers& trigger, TriggerCondition camp);
}
namespace NaturalDecorator {
void Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData);
}
namespace ProximityDecorator {
void Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData);
}
namespace DestroyDecorator {
void Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData);
}
namespace SpawnDecorator {
void Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData);
}
namespace ActivationDecorator {
void Decorate(TriggerHandlers& trigger, const ObstacleTriggerData& triggerData);
}

/// The conditions. Each leaves `ReuseBoolean` false once it is false, and otherwise sets it to its own test.
namespace TriggerConditionUtility {

void AllyCheck(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void EnemyCheck(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
/// The trigger's loop time has passed.
void CheckFrame(GameState& state, Entity entity, int32_t triggerIndex);
void CheckFrame(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void CheckIntersectionHandler(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);

/// The player stands closer than a player radius to one of the trigger's boxes.
bool CheckIntersection(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);

} // namespace TriggerConditionUtility

/// The effects of the triggers, and the bookkeeping that follows a firing.
namespace TriggerUtility {

void SpawnProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerSpawnProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerSpawnRandomProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerFindAimingTarget(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerSpawnAutoAimingProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void AutoAiming(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void CheckAlive(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerGiveBuff(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerSpawnForceField(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerProgressRing(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void SpawnObstacle(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void SpawnLoot(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);
void TriggerWithoutEffect(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);

void UpdateTriggerFrame(GameState& state, Entity entity, int32_t triggerIndex);
/// Queues the obstacle's removal when the count runs out.
void UpdateTriggerCounter(GameState& state, Entity entity, int32_t triggerIndex);
void EnqueueTriggerEvent(GameState& state, Entity entity, int32_t triggerIndex);

void EnqueueProjectile(GameState& state, int32_t ownerIndex, int32_t projectileID, const Transform& obstacleTransform,
                       const Transform& spawnTransform);
/// Alive, targetable and within reach of the trigger's boxes.
bool CheckTargetValid(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex);

} // namespace TriggerUtility

} // namespace Dravik::ZQ::GameCore

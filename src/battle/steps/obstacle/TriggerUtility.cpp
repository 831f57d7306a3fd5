/*
 * Carries out the conditions and effects that the trigger handler lists point to. Each handler
 * reads the obstacle from the store by value, and one that changes a trigger writes the whole
 * obstacle back, so a handler sees what the one before it saved. Conditions narrow `ReuseBoolean`,
 * while effects queue projectiles, obstacles, loot, removals and events in the state's buffers;
 * buffs and force fields go straight to their factories. Random choices draw from `state.Random`,
 * so the number and order of draws are part of the simulation's result.
 */
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/forcefield/ForceFieldFactory.h"
#include "battle/steps/obstacle/ObstacleSystem.h"
#include "battle/steps/obstacle/ObstacleTriggerHandlers.h"
#include "battle/steps/projectile/SpawnProjectileCommandHelper.h"
#include "foundation/logging/Log.h"
#include "math/MathUtility.h"

namespace Dravik::ZQ::GameCore {

namespace {

// Handlers read the obstacle through the checked accessors, so a removed obstacle reads as all zeros.
Obstacle ReadObstacle(const GameState& state, Entity entity) {
    // Returns a copy. A write made later does not show in it, and saving it late would undo that
    // write.
    return state.ObstacleStore.GetComponentDataOrZero(entity);
}

// The transform is a component of its own, so saving an obstacle does not save a turn.
Transform ReadTransform(const GameState& state, Entity entity) {
    return state.ObstacleStore.GetComponentDataOrZero<Transform>(entity);
}

// Writes back every field of the copy along with the slot. The copy must come from a read with no
// other write to this obstacle in between.
void SaveTrigger(GameState& state, Entity entity, Obstacle obstacle, int32_t triggerIndex,
                 const ObstacleTrigger& trigger) {
    obstacle.ObstacleTriggerList.SaveTrigger(triggerIndex, trigger);
    state.ObstacleStore.TrySetComponentData(entity, obstacle);
}

/// A removed obstacle, such as a group member that keeps its slot, has no triggers left: it reads as zeros, and record
/// 0 is no trigger of its own, so it is not looked up.
const ObstacleTriggerData* TryGetTriggerData(const GameState& state, Entity entity, const Obstacle& obstacle,
                                             int32_t triggerIndex) {
    if (!state.ObstacleStore.IsEntityValid(entity))
        return nullptr;
    return StaticDataManagerHelper::TryGetObstacleTriggerData(obstacle.ObstacleTriggerList[triggerIndex].TriggerID);
}

/// Whom spawned things belong to.
int32_t OwnerOf(const ObstacleTriggerData& data, const Obstacle& obstacle, int32_t playerIndex) {
    // Spawn and update firings pass player -1, so with `SpawnBelongToTriggerer` their products
    // have no owner.
    return data.SpawnBelongToTriggerer ? playerIndex : obstacle.OwnerIndex;
}

// The test is not even run once the condition is false, which makes the whole list a logical and
// that stops working at its first failure.
void SetCondition(GameState& state, auto&& test) {
    if (state.ReuseBoolean)
        state.ReuseBoolean = test();
}

/// A crate's drops, one per group at most.
std::vector<DropData>& ChosenDrops() {
    // Reused to keep its memory between crates. The contents last until the next choice on this
    // thread.
    thread_local std::vector<DropData> drops;
    return drops;
}

// Weighted choice by subtraction. With weights 10, 30 and 60 the total is 100; a draw of 35 leaves
// 25 after the first drop and -5 after the second, which is chosen. A draw of 10 leaves 0, not yet
// negative, so it also goes to the second, and the first owns exactly the draws 0 to 9. A drop of
// weight 0 is passed over.
void ChooseDrops(GameState& state, const ObstacleTriggerData& data, std::vector<DropData>& chosen) {
    chosen.clear();
    for (const ReadOnlyArray<DropData>& group : data.DropDataByGroup) {
        int32_t total = 0;
        for (const DropData& drop : group)
            total += drop.Weighting;
        // Drawn for every group, an empty one included.
        int32_t remaining = state.Random.NextInt(total);
        for (const DropData& drop : group) {
            remaining -= drop.Weighting;
            if (remaining < 0) {
                chosen.push_back(drop);
                break;
            }
        }
    }
}

// Turns the obstacle towards its target by at most `RotateSpeed` per call. The caller must have
// checked `CurrentAimingTarget`, as it indexes the player transforms. With a speed of 0.1 and a
// difference of 0.25 to a standing target, the calls turn by 0.1, 0.1 and 0.05, and only the third
// marks the rotation complete.
void RotateObstacle(GameState& state, Entity entity, Obstacle obstacle, int32_t triggerIndex, ObstacleTrigger trigger) {
    Transform transform = ReadTransform(state, entity);
    const FixVec3 offset = state.PlayerTransforms[trigger.CurrentAimingTarget].Position - transform.Position;
    // X before Z puts angle zero along +Z, which matches the sine for X and cosine for Z used for
    // the loot directions.
    const Fix16 wanted = Fix16::Atan2(offset.X, offset.Z);
    const Fix16 diff = MathUtility::GetRadianDiff(transform.Rotation, wanted);
    const bool complete = Fix16::Abs(diff) <= obstacle.RotateSpeed;
    trigger.IsCompleteRotate = complete;
    // Saved before the early return, so that an obstacle that already faces its target is marked
    // complete too.
    obstacle.ObstacleTriggerList.SaveTrigger(triggerIndex, trigger);
    state.ObstacleStore.TrySetComponentData(entity, obstacle);
    if (diff == Fix16::Zero)
        return;

    // The last step is the exact remainder, so the turn never overshoots and swings back.
    const Fix16 turn = complete ? diff : (diff > Fix16::Zero ? obstacle.RotateSpeed : -obstacle.RotateSpeed);
    // Wraps the sum to one full turn, so the angle does not grow with continued turning.
    transform.Rotation = MathUtility::Repeat(transform.Rotation + turn, Fix16::PiTimes2);
    // The event goes out only if the store took the new transform, so a rotation that was not
    // stored is not reported.
    if (state.ObstacleStore.TrySetComponentData(entity, transform)) {
        state.ObstacleEventBuffer.Enqueue({
            .Frame = state.CurrentFrame(),
            .Type = ObstacleEventType::Rotate,
            .Entity = entity,
            .DataID = obstacle.ObstacleID,
            .OwnerIndex = obstacle.OwnerIndex,
            .Transform = transform,
        });
    }
}

} // namespace

namespace TriggerConditionUtility {

// The obstacle is read inside the test, so a condition that has already failed costs no read.
void AllyCheck(GameState& state, Entity entity, int32_t playerIndex, int32_t /*triggerIndex*/) {
    SetCondition(state,
                 [&] { return GameStateUtility::IsAlly(state, ReadObstacle(state, entity).OwnerIndex, playerIndex); });
}

// The exact opposite of the ally test: whoever is not an ally of the owner counts as an enemy.
void EnemyCheck(GameState& state, Entity entity, int32_t playerIndex, int32_t /*triggerIndex*/) {
    SetCondition(state,
                 [&] { return !GameStateUtility::IsAlly(state, ReadObstacle(state, entity).OwnerIndex, playerIndex); });
}

// The due frame itself counts: with `TriggerFrame` 130 the trigger is refused in frame 129 and
// passes in frame 130.
void CheckFrame(GameState& state, Entity entity, int32_t triggerIndex) {
    SetCondition(state, [&] {
        return state.CurrentFrame() >= ReadObstacle(state, entity).ObstacleTriggerList[triggerIndex].TriggerFrame;
    });
}

// Same test in the signature of the player lists; the player plays no part in it.
void CheckFrame(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t triggerIndex) {
    CheckFrame(state, entity, triggerIndex);
}

void CheckIntersectionHandler(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    SetCondition(state, [&] { return CheckIntersection(state, entity, playerIndex, triggerIndex); });
}

bool CheckIntersection(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    // The player -1 of spawn and update firings ends here with a logged error, so callers that may
    // have no player check for it first, as `CheckTargetValid` does.
    if (playerIndex < 0 || playerIndex >= state.PlayerCount()) {
        FuncError("invalid player index");
        return false;
    }
    const Obstacle obstacle = ReadObstacle(state, entity);
    const Transform transform = ReadTransform(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return false;
    const FixVec3 position = state.PlayerTransforms[playerIndex].Position;
    // One box is enough, and a trigger without boxes reaches nobody. The comparison is strict: a
    // player exactly one radius away is still outside.
    for (const FixBox3D& box : data->Boxes) {
        if (FixVec3::Distance(position, ObstacleSystem::GetClosestPoint(position, transform, box)) <
            state.Setting->PlayerRadius)
            return true;
    }
    return false;
}

} // namespace TriggerConditionUtility

namespace TriggerUtility {

void EnqueueProjectile(GameState& state, int32_t ownerIndex, int32_t projectileID, const Transform& obstacleTransform,
                       const Transform& spawnTransform) {
    // An owner below zero has no entry among the player augments, so it must not be used as an
    // index; such a projectile gets no tilt.
    const Fix16 cameraTilt = ownerIndex < 0 ? Fix16::Zero : state.PlayerTransformAugments[ownerIndex].CameraTilt;
    state.SpawnProjectileCommandBuffer.Enqueue(
        SpawnProjectileCommandHelper::Generate(ownerIndex, GameStateUtility::TeamID(state, ownerIndex), projectileID,
                                               cameraTilt, obstacleTransform, spawnTransform));
}

// Serves update and destroy firings directly and player firings through the functions below. It
// only queues a command, placed by the obstacle's current transform.
void SpawnProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return;
    EnqueueProjectile(state, OwnerOf(*data, obstacle, playerIndex), data->SpawnProjectileID,
                      ReadTransform(state, entity), data->SpawnProjectileTransform);
}

void TriggerSpawnProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    SpawnProjectile(state, entity, playerIndex, triggerIndex);
}

void TriggerSpawnRandomProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return;
    // Draws even for a list with a single id, so each firing that gets this far takes one number
    // from the generator.
    const auto& ids = data->SpawnRandomProjectileIDs;
    // An empty list draws index 0, which the checked array refuses.
    const int32_t projectileID = ids[state.Random.NextInt(ids.Length())];
    EnqueueProjectile(state, OwnerOf(*data, obstacle, playerIndex), projectileID, ReadTransform(state, entity),
                      data->SpawnProjectileTransform);
}

// A negative index means no target. The character is read before the range check in
// `CheckIntersection`, so the index must be below the player count. Health and targetability come
// first because they are cheaper than the boxes.
bool CheckTargetValid(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    if (playerIndex < 0)
        return false;
    const CharacterState& character = state.PlayerCharacterStates[playerIndex];
    return character.HP > 0 && character.CanBeTarget &&
           TriggerConditionUtility::CheckIntersection(state, entity, playerIndex, triggerIndex);
}

void TriggerFindAimingTarget(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    ObstacleTrigger trigger = obstacle.ObstacleTriggerList[triggerIndex];
    // A target is kept for as long as it stays valid, even when someone else comes nearer.
    if (CheckTargetValid(state, entity, trigger.CurrentAimingTarget, triggerIndex))
        return;
    // Only the choice is stored here; the turn towards the new target starts with the next
    // `AutoAiming`.
    trigger.CurrentAimingTarget = playerIndex;
    SaveTrigger(state, entity, obstacle, triggerIndex, trigger);
}

void TriggerSpawnAutoAimingProjectile(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    // The turn state is the one that the last update step left.
    const ObstacleTrigger trigger = ReadObstacle(state, entity).ObstacleTriggerList[triggerIndex];
    // The player passed on matters only for ownership. The shot's direction comes from the
    // obstacle's transform, which `AutoAiming` has turned to the target.
    if (trigger.CurrentAimingTarget >= 0 && trigger.IsCompleteRotate)
        SpawnProjectile(state, entity, playerIndex, triggerIndex);
}

// Runs in every update. It either keeps turning towards a valid target or gives up one that died,
// became untargetable or left the boxes.
void AutoAiming(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    ObstacleTrigger trigger = obstacle.ObstacleTriggerList[triggerIndex];
    if (trigger.CurrentAimingTarget < 0)
        return;
    if (!CheckTargetValid(state, entity, trigger.CurrentAimingTarget, triggerIndex)) {
        trigger.CurrentAimingTarget = -1;
        // Cleared with the target, so that the completed turn towards the old one does not allow a
        // shot at the next.
        trigger.IsCompleteRotate = false;
        SaveTrigger(state, entity, obstacle, triggerIndex, trigger);
        return;
    }
    RotateObstacle(state, entity, obstacle, triggerIndex, trigger);
}

// Removal is only queued, with -1 because no player destroyed the obstacle. The obstacle stays in
// the store until the command is handled.
void CheckAlive(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t /*triggerIndex*/) {
    if (state.CurrentFrame() >= ReadObstacle(state, entity).DestroyFrame)
        state.RemoveObstacleCommandBuffer.Enqueue({entity, -1});
}

void TriggerGiveBuff(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return;
    // Everyone within reach gets the buff, not only the player who fired the trigger.
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // Reach is tested anew for each player. The camp condition was applied only to the player
        // who fired the trigger.
        if (TriggerConditionUtility::CheckIntersection(state, entity, player, triggerIndex))
            BuffFactory::AttachBuff(data->GiveBuffID, data->GiveBuffStack, obstacle.OwnerIndex, player, -1, entity,
                                    state);
    }
}

void TriggerSpawnForceField(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return;
    // Belongs to the obstacle's owner in every case; `SpawnBelongToTriggerer` is not consulted
    // here.
    ForceFieldFactory::CreateForceField(state, {obstacle.OwnerIndex, data->ForceFieldID, ReadTransform(state, entity)});
}

void TriggerProgressRing(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t triggerIndex) {
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, ReadObstacle(state, entity), triggerIndex);
    if (!data)
        return;
    RingState& ring = state.CurrentRingState;
    // The lock only rises, so triggers fired out of order cannot take back progress. With the lock
    // at 1 and the ring at 3, a trigger for ring 2 raises the lock to 2 and the ring stays paused;
    // one for ring 3 releases it.
    if (ring.IndexLock < data->RingIndex)
        ring.IndexLock = data->RingIndex;
    if (ring.Pause && ring.IndexLock >= ring.RingIndex)
        ring.Pause = false;
}

// Used for both spawn and destroy firings. The children are queued as commands, so they are
// created after this handler has returned.
void SpawnObstacle(GameState& state, Entity entity, int32_t playerIndex, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data || data->ObstacleSpawnDatas.IsAbsent())
        return;
    const Transform transform = ReadTransform(state, entity);
    for (const TriggerObstacleSpawnData& spawn : data->ObstacleSpawnDatas) {
        // The spawn transform is applied to the obstacle's in either case. `IsRelative` decides
        // only whether the child is tied to this obstacle as its parent. Group -1 keeps it outside
        // any group.
        state.SpawnObstacleCommandBuffer.Enqueue({
            .OwnerIndex = OwnerOf(*data, obstacle, playerIndex),
            .ObstacleDataID = spawn.Obstacle,
            .Transform = Transform::CalcTransform(transform, spawn.Transform),
            .GroupID = -1,
            .ParentObstacleEntity = data->IsRelative ? entity : Entity::Null,
        });
    }
}

// Spreads the chosen drops evenly over an arc centred on the crate's facing, shifted by a random
// offset. For a range of 90 degrees, three drops, rotation 0 and an offset of 40 degrees, the arc
// starts at -45 and the step is 30; the angles 40, 70 and 100 become 40, 70 and 10, so the drops
// fly at -5, 25 and -35 degrees.
void SpawnLoot(GameState& state, Entity entity, int32_t /*playerIndex*/, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    const Transform transform = ReadTransform(state, entity);
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return;
    std::vector<DropData>& chosen = ChosenDrops();
    ChooseDrops(state, *data, chosen);
    // Leaves before the offset is drawn, so a crate that drops nothing takes only the numbers of
    // its groups.
    if (chosen.empty())
        return;

    // Limited to a full circle, beyond which the drops would overlap on a second round.
    const Fix16 range = MathUtility::Clamp(data->LootScatterAngleRange, Fix16::Zero, 360_fx);
    const Fix16 span = range / 360_fx * Fix16::PiTimes2;
    // Half the range to the left of the facing, converted from degrees to radians.
    const Fix16 start = -range / 2_fx * Fix16::Pi / 180_fx + transform.Rotation;
    const Fix16 step = span / Fix16(static_cast<int32_t>(chosen.size()));
    // In tenths of a degree.
    const int32_t offsetTenths = state.Random.NextInt(static_cast<int32_t>(range * 10_fx));
    const Fix16 offset = Fix16(offsetTenths) / 10_fx * Fix16::Pi / 180_fx;
    const int64_t frame = state.CurrentFrame();
    const int64_t delay = data->LootSpawnDelay.LogicFrame();

    for (int32_t index = 0; index < static_cast<int32_t>(chosen.size()); ++index) {
        const DropData& drop = chosen[index];
        // A negative id drops nothing but keeps its place: the step was computed from all chosen
        // drops, so a gap remains in the arc.
        if (drop.SpawnLootID < 0)
            continue;
        // Angles past the end of the arc re-enter at its start. One subtraction is enough, because
        // the index part stays below the span and the offset does not exceed it.
        Fix16 angle = offset + step * Fix16(index);
        if (angle >= span)
            angle -= span;
        const FixVec3 direction{Fix16::Sin(start + angle), Fix16::Zero, Fix16::Cos(start + angle)};
        const FixVec3 target = transform.Position + direction * data->LootScatterDistance;
        // The landing point is taken from the mesh, so its distance from the crate can differ from
        // `LootScatterDistance`.
        const FixVec3 point = GameStateUtility::TryGetClosestPointOnMesh(state, target).Projection;
        // The command carries the frame when the item appears, while the event goes out now with
        // the delay beside it. Only loot items name the trigger in the event; the others carry 0
        // there.
        if (drop.Type != DropItemType::LootItem) {
            state.SpawnTreasureCommandBuffer.Enqueue({frame + delay, drop.SpawnLootID, point});
            state.CrateSpawnLootEventBuffer.Enqueue({frame, delay, transform.Position, point, 0});
        } else {
            state.SpawnLootCommandBuffer.Enqueue({frame + delay, drop.SpawnLootID, point, 0});
            state.CrateSpawnLootEventBuffer.Enqueue({frame, delay, transform.Position, point, data->ObstacleTriggerID});
        }
    }
}

void TriggerWithoutEffect(GameState& /*state*/, Entity /*entity*/, int32_t /*playerIndex*/, int32_t /*triggerIndex*/) {}

void UpdateTriggerFrame(GameState& state, Entity entity, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    ObstacleTrigger trigger = obstacle.ObstacleTriggerList[triggerIndex];
    const ObstacleTriggerData* data = TryGetTriggerData(state, entity, obstacle, triggerIndex);
    if (!data)
        return;
    // Counts from the actual firing, not from the frame that was due: due in frame 130 but fired
    // in 134, a loop of 30 frames leads to 164.
    trigger.TriggerFrame = state.CurrentFrame() + data->TriggerLoopFrame.LogicFrame();
    SaveTrigger(state, entity, obstacle, triggerIndex, trigger);
}

void UpdateTriggerCounter(GameState& state, Entity entity, int32_t triggerIndex) {
    const Obstacle obstacle = ReadObstacle(state, entity);
    ObstacleTrigger trigger = obstacle.ObstacleTriggerList[triggerIndex];
    trigger.TriggerCounter -= 1;
    // A counter of 3 queues the removal at the third firing. The comparison includes values below
    // zero, so a further firing before the command is handled queues it again.
    if (trigger.TriggerCounter <= 0)
        state.RemoveObstacleCommandBuffer.Enqueue({entity, -1});
    // Saved even when the count has run out, since the obstacle stays in the store until the
    // removal is handled.
    SaveTrigger(state, entity, obstacle, triggerIndex, trigger);
}

// `DataID` holds the trigger's id here, while the rotate event puts the obstacle's id there, so a
// reader must look at `Type` first. The id is read from the store, so the event has to be queued
// while the obstacle still exists.
void EnqueueTriggerEvent(GameState& state, Entity entity, int32_t triggerIndex) {
    state.ObstacleEventBuffer.Enqueue({
        .Frame = state.CurrentFrame(),
        .Type = ObstacleEventType::Trigger,
        .Entity = entity,
        .DataID = ReadObstacle(state, entity).ObstacleTriggerList[triggerIndex].TriggerID,
    });
}

} // namespace TriggerUtility

} // namespace Dravik::ZQ::GameCore

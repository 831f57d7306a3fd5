#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/LootData.h"
#include "battle/data/Transform.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/common/Flags.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixBox3D.h"
#include "math/Hash.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

enum class ObstacleFlags : int32_t {
    None = 0,
    AIDestructibility = 1,
};
ZQ_ENUM_NAMES(ObstacleFlags, None, AIDestructibility);
ZQ_FLAGS(ObstacleFlags);

/// What fires a trigger.
enum class TriggerType : int32_t {
    None = 0,
    Natural = 1,
    Proximity = 2,
    Destroy = 3,
    Spawn = 4,
    Activation = 5,
};
ZQ_ENUM_NAMES(TriggerType, None, Natural, Proximity, Destroy, Spawn, Activation);

/// Who can fire a trigger, seen from the obstacle's owner.
enum class TriggerCondition : int32_t {
    None = 0,
    Ally = 1,
    Enemy = 2,
};
ZQ_ENUM_NAMES(TriggerCondition, None, Ally, Enemy);

enum class TriggerEffect : int32_t {
    None = 0,
    SpawnProjectile = 1,
    SpawnRandomProjectile = 2,
    SpawnAutoAimingProjectile = 3,
    GiveBuff = 4,
    SpawnForceField = 5,
    SpawnLoot = 6,
    SpawnObstacle = 7,
    ProgressRing = 8,
    TriggerWithoutEffect = 9,
};
ZQ_ENUM_NAMES(TriggerEffect, None, SpawnProjectile, SpawnRandomProjectile, SpawnAutoAimingProjectile, GiveBuff,
              SpawnForceField, SpawnLoot, SpawnObstacle, ProgressRing, TriggerWithoutEffect);

/// The boxes that block movement.
struct ObstacleCollisionData {
    ReadOnlyArray<FixBox3D> Boxes{};
    ZQ_FIELDS(Boxes);

    int32_t GetHashCode() const { return HashFieldsSeeded(-652972190, *this); }
};

/// The boxes that can be hit. Only they count for equality and hash.
struct ObstacleHurtData {
    FrameUnit InvincibleFrame{}; ///< After each hit.
    ReadOnlyArray<FixBox3D> Boxes{};
    ZQ_FIELD_LIST(InvincibleFrame, Boxes);

    bool operator==(const ObstacleHurtData& other) const { return Boxes == other.Boxes; }
    int32_t GetHashCode() const { return HashSeeded(-652972190, Boxes); }
};

/// A crate, a turret, a trap or any other thing that stands in the arena.
struct ObstacleData {
    static constexpr std::string_view TableName = "ObstacleData";

    int32_t ObstacleID{};
    int32_t Duribility{};  ///< Hit points.
    bool IgnoreSameTeam{}; ///< The owner's team passes through it.
    bool CanBeHomingTarget{};
    ObstacleFlags Flags{};
    Fix16 RotateSpeed{}; ///< Of an aiming obstacle, in radians per logic frame.
    ObstacleCollisionData CollisionData{};
    ObstacleHurtData HurtData{};
    int32_t ObstacleTriggerID0{};
    int32_t ObstacleTriggerID1{};
    int32_t ObstacleTriggerID2{};
    int32_t ObstacleTriggerID3{};
    FrameUnit AliveFrame{};

    ZQ_FIELDS(ObstacleID, Duribility, IgnoreSameTeam, CanBeHomingTarget, Flags, RotateSpeed, CollisionData, HurtData,
              ObstacleTriggerID0, ObstacleTriggerID1, ObstacleTriggerID2, ObstacleTriggerID3, AliveFrame);

    /// Derived: the four trigger ids in order, unused slots included.
    std::array<int32_t, 4> ObstacleTriggerIDs{};

    void Initialize();
    int32_t ID() const { return ObstacleID; }
    int32_t GetHashCode() const { return HashFieldsSeeded(1345459445, *this); }
};

/// An obstacle that a trigger spawns.
struct TriggerObstacleSpawnData {
    int32_t Obstacle{};
    GameCore::Transform Transform{};
    ZQ_FIELDS(Obstacle, Transform);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// Something that an obstacle does: when, for whom and with what effect.
struct ObstacleTriggerData {
    static constexpr std::string_view TableName = "ObstacleTriggerData";

    int32_t ObstacleTriggerID{};
    TriggerType Type{};
    GameCore::TriggerCondition TriggerCondition{};
    GameCore::TriggerEffect TriggerEffect{};
    ReadOnlyArray<FixBox3D> Boxes{}; ///< The volumes of a proximity trigger.

    int32_t SpawnProjectileID{};
    ReadOnlyArray<int32_t> SpawnRandomProjectileIDs{};
    Transform SpawnProjectileTransform{};

    FrameUnit FirstTriggerDelayFrame{};
    FrameUnit TriggerLoopFrame{};
    bool IsCounter{}; ///< Fires only `TriggerCounter` times.
    int32_t TriggerCounter{};

    ReadOnlyArray<LootCrateDropData> LootCrateData{};
    ReadOnlyArray<TreasureCrateDropData> TreasureCrateData{};
    Fix16 LootScatterDistance{};
    Fix16 LootScatterAngleRange{}; ///< In degrees.
    FrameUnit LootSpawnDelay{};

    int32_t GiveBuffID{};
    int32_t GiveBuffStack{};
    bool IsRelative{}; ///< Spawned obstacles take the firing one as their parent.
    ReadOnlyArray<TriggerObstacleSpawnData> ObstacleSpawnDatas{};
    bool SpawnBelongToTriggerer{};
    int32_t ForceFieldID{};
    int32_t RingIndex{}; ///< The phase up to which `ProgressRing` unlocks the ring.

    ZQ_FIELDS(ObstacleTriggerID, Type, TriggerCondition, TriggerEffect, Boxes, SpawnProjectileID,
              SpawnRandomProjectileIDs, SpawnProjectileTransform, FirstTriggerDelayFrame, TriggerLoopFrame, IsCounter,
              TriggerCounter, LootCrateData, TreasureCrateData, LootScatterDistance, LootScatterAngleRange,
              LootSpawnDelay, GiveBuffID, GiveBuffStack, IsRelative, ObstacleSpawnDatas, SpawnBelongToTriggerer,
              ForceFieldID, RingIndex);

    /// Derived: the drops of each group by ascending group number, loot before treasure.
    ReadOnlyArray<ReadOnlyArray<DropData>> DropDataByGroup{};

    void Initialize();
    int32_t ID() const { return ObstacleTriggerID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore

#pragma once

#include "battle/data/Transform.h"
#include "battle/state/Entity.h"
#include "foundation/records/Fields.h"
#include "math/FixBox3D.h"
#include "math/Hash.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace Dravik::ZQ::GameCore {

struct ObstacleTriggerData;

/// The state of one trigger of an obstacle. It is plain data: what it does is looked up by `TriggerID`.
struct ObstacleTrigger {
    /// Its node in the obstacle trigger tree; -1 for none.
    int32_t TreeNodeIndex;
    /// -1 for an empty slot.
    int32_t TriggerID;
    int64_t SpawnFrame;
    /// The earliest frame of the next firing.
    int64_t TriggerFrame;
    /// Firings left, for a trigger that counts them.
    int32_t TriggerCounter;
    /// The player that an aiming trigger tracks; -1 for none.
    int32_t CurrentAimingTarget;
    bool IsCompleteRotate;

    static const ObstacleTrigger Default;
    static ObstacleTrigger Create(const ObstacleTriggerData& triggerData);

    ZQ_FIELDS(TreeNodeIndex, TriggerID, SpawnFrame, TriggerFrame, TriggerCounter, CurrentAimingTarget,
              IsCompleteRotate);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

inline constexpr ObstacleTrigger ObstacleTrigger::Default{.TreeNodeIndex = -1, .TriggerID = -1};

/// The four trigger slots of an obstacle. Any other index reads as an empty slot and cannot be written.
struct ObstacleTriggerList {
    static constexpr int32_t Length = 4;

    std::array<ObstacleTrigger, Length> Triggers;

    /// Four empty slots.
    static const ObstacleTriggerList Default;

    ObstacleTrigger operator[](int32_t index) const {
        return HasSlot(index) ? Triggers[index] : ObstacleTrigger::Default;
    }

    void SaveTrigger(int32_t index, const ObstacleTrigger& trigger) {
        if (HasSlot(index))
            Triggers[index] = trigger;
    }

    ZQ_FIELDS(Triggers);

    /// The 397 chain over the four slots, not a collection hash.
    int32_t GetHashCode() const { return Hash397(Triggers[0], Triggers[1], Triggers[2], Triggers[3]); }

private:
    static bool HasSlot(int32_t index) { return index >= 0 && index < Length; }
};

inline constexpr ObstacleTriggerList ObstacleTriggerList::Default{
    {ObstacleTrigger::Default, ObstacleTrigger::Default, ObstacleTrigger::Default, ObstacleTrigger::Default}};

/// A crate, turret, trap or the like. Node and slot indices are -1 for none.
struct Obstacle {
    /// -1 for an obstacle that the map placed.
    int32_t OwnerIndex;
    int32_t ObstacleID;
    int64_t SpawnFrame;
    /// It can be hit only after this frame.
    int64_t InvincibleFrame;
    int32_t Durability;
    bool IgnoreSameTeam;
    bool CanBeHomingTarget;
    Fix16 RotateSpeed;
    int32_t CollisionTreeNodeIndex;
    int32_t HurtTreeNodeIndex;
    GameCore::ObstacleTriggerList ObstacleTriggerList;
    int64_t DestroyFrame;
    Entity GroupEntity;
    int32_t GroupIndex;
    Entity ParentObstacleEntity;

    ZQ_FIELDS(OwnerIndex, ObstacleID, SpawnFrame, InvincibleFrame, Durability, IgnoreSameTeam, CanBeHomingTarget,
              RotateSpeed, CollisionTreeNodeIndex, HurtTreeNodeIndex, ObstacleTriggerList, DestroyFrame, GroupEntity,
              GroupIndex, ParentObstacleEntity);
};

/// Obstacles that share one proximity box. A member's slot is never handed out again.
class ObstacleGroup {
public:
    static constexpr int32_t Capacity = 16;

    int32_t GroupID = 0;
    FixBox3D Box{};
    GameCore::Transform Transform{};
    int32_t TriggerTreeNodeIndex = 0;

    ObstacleGroup() = default;
    ObstacleGroup(int32_t groupID, const FixBox3D& box, const GameCore::Transform& transform, int32_t treeNodeIndex)
        : GroupID(groupID), Box(box), Transform(transform), TriggerTreeNodeIndex(treeNodeIndex) {
        _entities.fill(Entity::Null);
    }

    Entity GetEntity(int32_t index) const { return HasSlot(index) ? _entities[index] : Entity::Null; }

    void SaveEntity(int32_t index, Entity entity) {
        if (HasSlot(index))
            _entities[index] = entity;
    }

    /// The member's slot, or -1 when the group is full.
    int32_t EnqueueEntity(Entity entity) {
        if (!HasSlot(_index))
            return -1;
        _entities[_index] = entity;
        return _index++;
    }

    void RemoveEntity(int32_t index) { SaveEntity(index, Entity::Null); }
    bool IsEmpty() const { return std::ranges::count(_entities, Entity::Null) == Capacity; }

    /// The 397 chain with every member slot as a field of its own.
    int32_t GetHashCode() const {
        return std::apply(
            [this](const auto&... members) {
                return Hash397(GroupID, Box, Transform, TriggerTreeNodeIndex, _index, members...);
            },
            _entities);
    }

private:
    static bool HasSlot(int32_t index) { return index >= 0 && index < Capacity; }

    int32_t _index = 0;
    std::array<Entity, Capacity> _entities{};

public:
    ZQ_FIELDS(GroupID, Box, Transform, TriggerTreeNodeIndex, _index, _entities);
};

} // namespace Dravik::ZQ::GameCore

#pragma once

#include "battle/data/Transform.h"
#include "battle/state/records/CharacterRecords.h"
#include "battle/state/records/MotionRecords.h"
#include "math/FixBox3D.h"
#include "math/Shapes.h"

namespace Dravik::ZQ::GameCore {

struct Projectile {
    int64_t StartFrame;
    int32_t ProjectileDataID;
    /// The owner; -1 for none.
    int32_t PlayerIndex;
    int32_t TeamID;
    bool Active;
    bool Gravity;
    /// Hits left.
    int32_t HitCounter;
    Fix16 CameraTilt;
    bool Controllable;
    GameCore::ActionState ActionState;
    GameCore::Motion Motion;
    GameCore::Transform Transform;
    FixVec3 StartPosition;
    int32_t NextIndex;

    ZQ_FIELDS(StartFrame, ProjectileDataID, PlayerIndex, TeamID, Active, Gravity, HitCounter, CameraTilt, Controllable,
              ActionState, Motion, Transform, StartPosition, NextIndex);
};

struct LootItem {
    int64_t SpawnFrame;
    FixVec3 Position;
    int32_t LootItemDataID;
    /// Loot from a crate carries 0.
    int32_t SpawnPointIndex;

    ZQ_FIELDS(SpawnFrame, Position, LootItemDataID, SpawnPointIndex);
};

struct LootItemSpawnPoint {
    /// Loot lies here or is on its way.
    bool HasLoot;
    FixVec3 Position;
    int64_t LootedFrame;

    ZQ_FIELDS(HasLoot, Position, LootedFrame);
};

enum class TreasureStatus : int32_t { Closed, Opened, Occupied };

struct TreasureItem {
    int64_t Frame;
    int32_t TreasureID;
    /// The number of treasures there were before this one.
    int32_t TreasureIndex;
    /// The holder; -1 for none.
    int32_t OccupiedPlayerIndex;
    FixVec3 Position;
    TreasureStatus Status;

    ZQ_FIELDS(Frame, TreasureID, TreasureIndex, OccupiedPlayerIndex, Position, Status);
};

/// A volume that pushes or pulls the players inside it.
struct ForceField {
    int32_t OwnerIndex;
    int32_t ForceFieldID;
    int32_t TreeNodeIndex;
    /// The shape type of the design record, which says how to read `Shape`.
    int32_t ShapeIndex;
    UniversalShape Shape;
    GameCore::Transform Transform;
    /// The frame at which it ends.
    int64_t AliveFrame;

    ZQ_FIELDS(OwnerIndex, ForceFieldID, TreeNodeIndex, ShapeIndex, Shape, Transform, AliveFrame);
};

/// A fixed blocker of projectiles.
struct WallEntity {
    int32_t ID;
    GameCore::Transform Transform;
    FixBox3D Box;
    int32_t TreeNodeIndex;

    ZQ_FIELDS(ID, Transform, Box, TreeNodeIndex);
};

enum class RingPhase : int32_t { Wait, Shrink };

/// The safe area, which waits and shrinks in turns.
struct RingState {
    FixVec3 Center;
    Fix16 Radius;
    /// The stage that the ring waits at or shrinks towards.
    int32_t RingIndex;
    int32_t PhaseFramesRemain;
    RingPhase Phase;
    bool Pause;
    /// On a tutorial map the ring pauses once `RingIndex` passes this.
    int32_t IndexLock;

    ZQ_FIELDS(Center, Radius, RingIndex, PhaseFramesRemain, Phase, Pause, IndexLock);
};

} // namespace Dravik::ZQ::GameCore

#pragma once

#include "battle/data/Transform.h"
#include "battle/state/Entity.h"
#include "foundation/records/Record.h"

#include <iosfwd>

namespace Dravik::ZQ::GameCore {

// Steps hand work to each other through queues of these records. A command queued after its consumer has run waits for
// the next frame, so the queues are part of the state. A player index of -1 means nobody.

enum class DamageType : int32_t { Normal, Buff, Ring };

struct SpawnLootCommand {
    /// Until this frame the command holds back those behind it.
    int64_t SpawnFrame;
    int32_t LootID;
    FixVec3 Position;
    int32_t SpawnPointIndex;

    ZQ_FIELDS(SpawnFrame, LootID, Position, SpawnPointIndex);
};

struct SpawnObstacleCommand {
    int32_t OwnerIndex;
    int32_t ObstacleDataID;
    GameCore::Transform Transform;
    /// -1 for none.
    int32_t GroupID;
    Entity ParentObstacleEntity;

    ZQ_FIELDS(OwnerIndex, ObstacleDataID, Transform, GroupID, ParentObstacleEntity);
};

struct SpawnProjectileCommand {
    int32_t PlayerIndex;
    int32_t TeamID;
    int32_t ProjectileID;
    Fix16 CameraTilt;
    GameCore::Transform Transform;

    ZQ_FIELDS(PlayerIndex, TeamID, ProjectileID, CameraTilt, Transform);
};

struct SpawnTreasureCommand {
    int64_t SpawnFrame;
    int32_t TreasureID;
    FixVec3 Position;

    ZQ_FIELDS(SpawnFrame, TreasureID, Position);
};

/// Handed straight to the force field factory, never queued.
struct SpawnForceFieldCommand {
    int32_t OwnerIndex;
    int32_t DataID;
    GameCore::Transform Transform;
};

struct RemoveProjectileCommand {
    Entity ProjectileEntity;

    ZQ_FIELDS(ProjectileEntity);
};

struct RemoveObstacleCommand {
    Entity ObstacleEntity;
    int32_t DestroyerPlayer;

    ZQ_FIELDS(ObstacleEntity, DestroyerPlayer);
};

struct RemoveForceFieldCommand {
    Entity ForceFieldEntity;

    ZQ_FIELDS(ForceFieldEntity);
};

struct BuffAttachCommand {
    int32_t BuffID;
    int32_t Stack;
    int32_t Source;
    int32_t Target;
    /// The buff that caused it; -1 for none.
    int32_t SourceBuffIndex;
    Entity SourceObstacleEntity;

    ZQ_FIELDS(BuffID, Stack, Source, Target, SourceBuffIndex, SourceObstacleEntity);
};
/// Field by field, for a test's failure message.
void PrintTo(const BuffAttachCommand& command, std::ostream* out);

struct BuffDetachCommand {
    GameCore::Entity Entity;
    int32_t Stack;

    ZQ_FIELDS(Entity, Stack);
};

/// Runs the kill, block or loot hook of a player's buffs.
struct BuffSpecialCommand {
    enum class SpecialCommandType : int32_t { OnKill, OnBlock, OnGetLoot };

    int32_t Source;
    int32_t Target;
    SpecialCommandType CommandType;

    /// The servers' snapshots leave the type out, so every command reads back as `OnKill`.
    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;

    ZQ_FIELDS(Source, Target, CommandType);
};

struct UseItemRequestCommand {
    int32_t PlayerIndex;
    int32_t SlotIndex;

    ZQ_FIELDS(PlayerIndex, SlotIndex);
};

struct UseItemCommand {
    int32_t PlayerIndex;
    int32_t SlotIndex;

    ZQ_FIELDS(PlayerIndex, SlotIndex);
};

struct HoldItemCommand {
    int32_t PlayerIndex;
    int32_t ItemSlot;

    ZQ_FIELDS(PlayerIndex, ItemSlot);
};

struct InteractRequestCommand {
    int32_t PlayerIndex;

    ZQ_FIELDS(PlayerIndex);
};

struct InteractCommand {
    int32_t PlayerIndex;
    Entity InteractEntityIndex;

    ZQ_FIELDS(PlayerIndex, InteractEntityIndex);
};

struct ResurrectCommand {
    int32_t PlayerIndex;
    Entity ResurrectEntityIndex;

    ZQ_FIELDS(PlayerIndex, ResurrectEntityIndex);
};

struct TreasureCommand {
    enum class TreasureCommandType : int32_t { Spawn, Obtain, Dispose };

    int32_t PlayerIndex;
    int32_t TreasureIndex;
    FixVec3 DisposePos;
    TreasureCommandType Status;

    ZQ_FIELDS(PlayerIndex, TreasureIndex, DisposePos, Status);
};

struct PlayerDamagedCommand {
    int64_t Frame;
    int32_t AttackerIndex;
    int32_t VictimIndex;
    GameCore::DamageType DamageType;
    int32_t DamageDataID;
    int32_t Damage;

    static const PlayerDamagedCommand Default;

    ZQ_FIELDS(Frame, AttackerIndex, VictimIndex, DamageType, DamageDataID, Damage);
};

inline constexpr PlayerDamagedCommand PlayerDamagedCommand::Default{
    .Frame = -1, .AttackerIndex = -1, .VictimIndex = -1, .DamageDataID = -1};

} // namespace Dravik::ZQ::GameCore

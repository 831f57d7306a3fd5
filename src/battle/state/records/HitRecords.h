#pragma once

#include "battle/data/HitBoxData.h"
#include "battle/state/Entity.h"
#include "foundation/records/Record.h"
#include "math/FixVec3.h"

namespace Dravik::ZQ::GameCore {

/// The payload of the hit-and-hurt tree. Inner nodes summarise their children, so whole subtrees can be skipped.
struct HitHurtNodeData {
    enum class OwnerType : uint8_t { Invalid, Internal, Player, Projectile, ShadowClone };
    enum class BoundType : uint8_t { Invalid, Hybrid, Hit, Hurt };

    /// For a player, (player index, 0).
    Entity OwnerEntity;
    int32_t TeamID;
    OwnerType NodeOwnerType;
    BoundType NodeBoundType;

    void SetValid(bool valid) {
        if (!valid)
            *this = {Entity::Null, -1, OwnerType::Invalid, BoundType::Invalid};
    }

    HitHurtNodeData Merge(const HitHurtNodeData& data) const {
        return {
            .OwnerEntity = Entity::Null,
            .TeamID = TeamID == data.TeamID ? TeamID : -1,
            .NodeOwnerType = OwnerType::Internal,
            .NodeBoundType = NodeBoundType == data.NodeBoundType ? NodeBoundType : BoundType::Hybrid,
        };
    }

    /// The two kinds take four bytes each here, unlike in a `HitResult`.
    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;

    ZQ_FIELDS(OwnerEntity, TeamID, NodeOwnerType, NodeBoundType);
};

/// A hit leaf and a hurt leaf whose bounds overlap.
struct PotentialHit {
    HitHurtNodeData Source;
    HitHurtNodeData Target;

    ZQ_FIELDS(Source, Target);
};

/// A confirmed hit. For a projectile or shadow clone the player index is its owner's.
struct HitResult {
    HitHurtNodeData::OwnerType SourceType;
    int32_t SourcePlayerIndex;
    Entity SourceProjectileEntity;
    HitHurtNodeData::OwnerType TargetType;
    int32_t TargetPlayerIndex;
    Entity TargetProjectileEntity;
    GameCore::HitBoxData HitBoxData;
    GameCore::HurtBoxData HurtBoxData;
    FixVec3 ContactPos;

    ZQ_FIELDS(SourceType, SourcePlayerIndex, SourceProjectileEntity, TargetType, TargetPlayerIndex,
              TargetProjectileEntity, HitBoxData, HurtBoxData, ContactPos);
};

/// Remembers a hit for as long as its action lasts, so that one action hits a target once per hit group.
struct HitRecord {
    int32_t SourcePlayerIndex;
    Entity SourceProjectileEntity;
    int32_t TargetPlayerIndex;
    Entity TargetProjectileEntity;
    int64_t SourceActionStartFrame;
    int32_t Group;

    ZQ_FIELDS(SourcePlayerIndex, SourceProjectileEntity, TargetPlayerIndex, TargetProjectileEntity,
              SourceActionStartFrame, Group);
};

/// A `HitRecord` for obstacles.
struct ObstacleHitRecord {
    Entity SourceProjectileEntity;
    int32_t SourcePlayerIndex;
    /// The obstacle's entity index, not its design id.
    int32_t TargetObstacleID;
    int64_t SourceActionStartFrame;
    int32_t Group;

    ZQ_FIELDS(SourcePlayerIndex, SourceProjectileEntity, TargetObstacleID, SourceActionStartFrame, Group);
};

} // namespace Dravik::ZQ::GameCore

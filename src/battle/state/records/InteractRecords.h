#pragma once

#include "battle/data/MapFeatures.h"
#include "battle/state/Entity.h"
#include "foundation/records/Fields.h"
#include "math/FixVec3.h"

#include <array>

namespace Dravik::ZQ::GameCore {

/// The spot from which a transfer or resurrect point is used.
struct InteractPointEntity {
    /// Player indices; -1 marks an empty slot.
    using FixedBuffer = std::array<int32_t, 5>;

    Entity EntityIndex;
    FixVec3 Position;
    Fix16 Radius;
    /// Logic frames of charging; 0 means at once.
    int32_t InteractFrames;
    GameCore::InteractTargetType InteractTargetType;
    /// The transfer or resurrect point that it serves.
    Entity InteractTargetIndex;
    int32_t TargetMapDataIndex;
    bool IsOccupied;
    bool IsOpen;
    bool HasPlayerInRange;
    FixedBuffer PlayersInRange;

    void SetData(Entity index, const InteractPoint& interactPoint, GameCore::InteractTargetType targetType,
                 Entity targetIndex, int32_t mapDataIndex);

    /// Players beyond the fifth are not recorded.
    void AddPlayerInRange(int32_t playerID);
    void ClearPlayersInRange();
    bool CheckPlayerInRange(int32_t playerID) const;

    ZQ_FIELDS(EntityIndex, Position, Radius, InteractFrames, InteractTargetType, InteractTargetIndex,
              TargetMapDataIndex, IsOccupied, IsOpen, HasPlayerInRange, PlayersInRange);
};

/// Bars one player from one interact point for a while.
struct InteractPointCooldown {
    Entity InteractPointEntityIndex;
    int32_t PlayerIndex;
    int32_t CooldownRemain;

    ZQ_FIELDS(InteractPointEntityIndex, PlayerIndex, CooldownRemain);
};

struct ResurrectPointEntity {
    Entity EntityIndex;
    int32_t MapResurrectPointDataIndex;
    bool IsOpen;
    Entity ActivatePointEntityIndex;
    int32_t UsageRemain;

    ZQ_FIELDS(EntityIndex, MapResurrectPointDataIndex, IsOpen, ActivatePointEntityIndex, UsageRemain);
};

struct TransferPointEntity {
    Entity EntityIndex;
    int32_t MapTransferDataIndex;
    bool IsOpen;
    /// Set when the ring is about to cover the point; 0 or less while no closing is pending.
    int32_t ExpireTimer;
    Entity ActivatePointEntityIndex;

    ZQ_FIELDS(EntityIndex, MapTransferDataIndex, IsOpen, ExpireTimer, ActivatePointEntityIndex);
};

} // namespace Dravik::ZQ::GameCore

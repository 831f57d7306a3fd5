#pragma once

#include "battle/state/Entity.h"
#include "foundation/records/Fields.h"
#include "math/FixVec3.h"

#include <limits>

namespace Dravik::ZQ::GameCore {

/// The frame count of something that is not under way.
inline constexpr int32_t kNeverFrames = std::numeric_limits<int32_t>::max();

struct ItemSlotState {
    /// -1 for an empty slot.
    int32_t ItemID;
    int32_t Amount;

    ZQ_FIELDS(ItemID, Amount);
};

/// The wind-up between asking to use an item and using it.
struct ItemChargingState {
    bool IsCharging;
    int32_t UsingSlotIndex;
    int32_t ChargedFrames;
    int32_t RequiredFrames;

    static const ItemChargingState Default;

    ZQ_FIELDS(IsCharging, UsingSlotIndex, ChargedFrames, RequiredFrames);
};

inline constexpr ItemChargingState ItemChargingState::Default{.UsingSlotIndex = -1, .RequiredFrames = kNeverFrames};

/// The wind-up at a transfer or resurrect point.
struct InteractChargingState {
    bool IsCharging;
    Entity InteractPointIndex;
    int32_t ChargedFrames;
    int32_t RequiredFrames;

    static const InteractChargingState Default;

    ZQ_FIELDS(IsCharging, ChargedFrames, RequiredFrames, InteractPointIndex);
};

inline constexpr InteractChargingState InteractChargingState::Default{.RequiredFrames = kNeverFrames};

struct PlayerCurrencyState {
    /// Logic frames counted towards the next regular payout.
    int32_t Frame;

    ZQ_FIELDS(Frame);
};

/// What a fallen player leaves for a teammate to carry to a resurrect point.
struct PlayerSoulState {
    bool Available;
    FixVec3 Position;
    /// The carrier; -1 for none.
    int32_t PossessedPlayerID;

    static const PlayerSoulState Default;

    ZQ_FIELDS(Available, Position, PossessedPlayerID);
};

inline constexpr PlayerSoulState PlayerSoulState::Default{.PossessedPlayerID = -1};

/// A ride: from `StartPoint` onto the rail, along it, and off it to `TargetPoint`. Frames count from its start.
struct PlayerTransferringState {
    bool IsTransferring;
    Entity UsingInteractPoint;
    int32_t UsingPathIndex;
    /// Put on the interact point, for this player, when the ride ends.
    int32_t CooldownTime;
    bool ReversePath;
    FixVec3 StartPoint;
    FixVec3 TargetPoint;
    int32_t TargetMeshIndex;
    int32_t ElapsedFrames;
    int32_t OnRailFrame;
    int32_t OffRailFrame;
    int32_t EndTransferFrame;
    FixVec3 PathDirection;

    static const PlayerTransferringState Default;

    ZQ_FIELDS(IsTransferring, UsingInteractPoint, UsingPathIndex, CooldownTime, ReversePath, StartPoint, TargetPoint,
              TargetMeshIndex, ElapsedFrames, OnRailFrame, OffRailFrame, EndTransferFrame, PathDirection);
};

inline constexpr PlayerTransferringState PlayerTransferringState::Default{
    .UsingPathIndex = -1,
    .ElapsedFrames = -1,
    .OnRailFrame = kNeverFrames,
    .OffRailFrame = kNeverFrames,
    .EndTransferFrame = kNeverFrames,
};

/// The obstacle that a homing action steers towards.
struct ObstacleSteerTarget {
    Entity TargetEntity;
    FixVec3 TargetPosition;

    ZQ_FIELDS(TargetEntity, TargetPosition);
};

} // namespace Dravik::ZQ::GameCore

/*
 * Holds one row of the hit table as plain values, with separate stop and stun times for the
 * different outcomes of a hit. The row is identified by its HitID, and its hash is computed from
 * the listed fields.
 */
#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/HitBoxData.h"
#include "battle/data/OnHitActionType.h"
#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// What a hit does. Stop frames freeze the action; stun frames keep the target in its reaction.
struct HitData {
    static constexpr std::string_view TableName = "HitData";

    int32_t HitID{};
    int32_t Damage{};
    int32_t BackstabDamage{};
    int32_t GuardDamage{};
    Fix16 PushBackStrength{};
    Fix16 GuardPushBackStrength{};
    OnHitActionType OnHitType{};
    // The stop and stun times are design units, 60 to the second, and shrink when converted to
    // logic frames: 12 units become 3 frames, not 4. A value of 1 or 2 still lasts one frame; only
    // zero gives none.
    FrameUnit HitStopFrame{};
    FrameUnit GuardCrushStopFrame{};
    FrameUnit CounterHitStopFrame{};
    FrameUnit DeflectedStopFrame{};
    FrameUnit HitStunFrame{};
    FrameUnit BackstabHitStunFrame{};
    FrameUnit GuardStunFrame{};
    FrameUnit GuardCrushStunFrame{};
    FrameUnit CounterHitStunFrame{};
    FrameUnit DeflectedStunFrame{};
    bool TriggerBackstab{}; ///< The hit can count as a backstab.
    Fix16 SourceENGainOnHit{};
    Fix16 TargetENGainOnHit{};
    Fix16 SourceENGainOnGuard{};
    Fix16 TargetENGainOnGuard{};
    int32_t ApplyBuffID{}; ///< Attached to the target.

    // A new field must be added here too, or GetHashCode will not take it into account.
    ZQ_FIELDS(HitID, Damage, BackstabDamage, GuardDamage, PushBackStrength, GuardPushBackStrength, OnHitType,
              HitStopFrame, GuardCrushStopFrame, CounterHitStopFrame, DeflectedStopFrame, HitStunFrame,
              BackstabHitStunFrame, GuardStunFrame, GuardCrushStunFrame, CounterHitStunFrame, DeflectedStunFrame,
              TriggerBackstab, SourceENGainOnHit, TargetENGainOnHit, SourceENGainOnGuard, TargetENGainOnGuard,
              ApplyBuffID);

    int32_t ID() const { return HitID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore

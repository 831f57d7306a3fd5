#pragma once

#include "battle/data/FrameUnit.h"
#include "foundation/common/Flags.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixSphere.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// What a hit breaks through.
enum class HitFlags : int32_t {
    None = 0,
    BreakUnstoppable = 1,
    BreakGuard = 2,
};
ZQ_ENUM_NAMES(HitFlags, None, BreakUnstoppable, BreakGuard);
ZQ_FLAGS(HitFlags);

enum class HurtFlags : int32_t {
    None = 0,
    Unstoppable = 1,
};
ZQ_ENUM_NAMES(HurtFlags, None, Unstoppable);
ZQ_FLAGS(HurtFlags);

/// The states of a body; a hit sphere meets a hurt sphere when they share one.
enum class HitDetectFlags : uint8_t {
    None = 0,
    Standard = 1,
    Downed = 2,
    Guard = 4,
};
ZQ_ENUM_NAMES(HitDetectFlags, None, Standard, Downed, Guard);
ZQ_FLAGS(HitDetectFlags);

enum class AttackAttributes : uint8_t {
    None = 0,
    Attack = 1,
    Skill = 2,
};
ZQ_ENUM_NAMES(AttackAttributes, None, Attack, Skill);
ZQ_FLAGS(AttackAttributes);

/// How the target of a hit reacts.
enum class OnHitActionType : int32_t {
    None = 0,
    HurtUp = 10,
    HurtDown = 11,
    Stun = 20,
    Stumble = 30,
    Launched = 40,
    GuardStun = 10000,
    GuardCrushed = 20000,
    OverridedByAction = 30000,
};
ZQ_ENUM_NAMES(OnHitActionType, None, HurtUp, HurtDown, Stun, Stumble, Launched, GuardStun, GuardCrushed,
              OverridedByAction);

/// An attack sphere of an action.
struct HitBoxData {
    GameCore::HitFlags HitFlags{};
    HitDetectFlags Flags{};
    AttackAttributes Attributes{};
    int32_t Group{}; ///< Hits are recorded per group.
    FrameInterval Interval{};
    FixSphere Range{}; ///< In the actor's local frame.
    int32_t HitDataID{};
    ZQ_FIELDS(HitFlags, Flags, Attributes, Group, Interval, Range, HitDataID);

    int32_t GetHashCode() const { return HashFieldsSeeded(1543313205, *this); }
};

/// A body sphere of an action.
struct HurtBoxData {
    GameCore::HurtFlags HurtFlags{};
    HitDetectFlags Flags{};
    AttackAttributes CounteredByAttributes{};
    AttackAttributes DeflectAttributes{};
    FrameInterval Interval{};
    FixSphere Range{};              ///< In the actor's local frame.
    int32_t OverrideHurtActionID{}; ///< Replaces the reaction to a hit on this sphere.
    ZQ_FIELDS(HurtFlags, Flags, CounteredByAttributes, DeflectAttributes, Interval, Range, OverrideHurtActionID);

    int32_t GetHashCode() const { return HashFieldsSeeded(-456762217, *this); }
};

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

    ZQ_FIELDS(HitID, Damage, BackstabDamage, GuardDamage, PushBackStrength, GuardPushBackStrength, OnHitType,
              HitStopFrame, GuardCrushStopFrame, CounterHitStopFrame, DeflectedStopFrame, HitStunFrame,
              BackstabHitStunFrame, GuardStunFrame, GuardCrushStunFrame, CounterHitStunFrame, DeflectedStunFrame,
              TriggerBackstab, SourceENGainOnHit, TargetENGainOnHit, SourceENGainOnGuard, TargetENGainOnGuard,
              ApplyBuffID);

    int32_t ID() const { return HitID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore

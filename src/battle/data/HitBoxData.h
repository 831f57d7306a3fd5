#pragma once

#include "battle/data/FrameUnit.h"
#include "foundation/common/Flags.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/FixSphere.h"
#include "math/Hash.h"

#include <cstdint>

// The spheres of an action and their flags. A hit result of the battle carries a copy of both spheres, so the state
// includes these and not the hit record's header.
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

} // namespace Dravik::ZQ::GameCore

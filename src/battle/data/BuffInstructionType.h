/*
 * Numbers the effects that a buff instruction can have and registers their names for conversion to
 * and from text. The buff record's header declares the same enum ahead with `int32_t` beneath it,
 * so the underlying type can only change in both places together.
 */
#pragma once

#include "foundation/text/EnumNames.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// What one instruction of a buff does. Content names a value, while records and the battle's hash hold its number:
/// keep both as they stand.
enum class BuffInstructionType : int32_t {
    None = 0,
    DamageInputConstant = 1,
    DamageInputPercent = 2,
    DamageOutputConstant = 3,
    DamageOutputPercent = 4,
    MaxHPConstant = 5,
    MaxHPPercent = 6,
    MaxAPConstant = 7,
    MaxAPPercent = 8,
    MovementSpeedConstant = 9,
    MovementSpeedPercent = 10,
    RotationSpeedPercent = 11,
    BuffAddStack = 12,
    AttachBuffByKill = 13,
    AttachBuffByBlock = 14,
    AttachBuffByGetLoot = 15,
    TreasureBall = 16,
    DamageReduce = 17,
    // The numbering jumps from 17 to 101 here. Give a new entry an unused number of its own, so
    // that its neighbours keep theirs.
    HPConstant = 101,
    HPPercent = 102,
    Invisible = 203,
    ShadowClone = 204,
    AttachBuffByTime = 301,
    CreateProjectile = 302,
    GetConcurrency = 303,
    ChangePlayerAction = 304,
    AttachBuffByEnd = 305,
    TriggerObstacleByKill = 401,
    TriggerTutorial = 501,
    Trigger = 901,
};
// A new enumerator must be added here too, since the macro sees only the names it is given.
ZQ_ENUM_NAMES(BuffInstructionType, None, DamageInputConstant, DamageInputPercent, DamageOutputConstant,
              DamageOutputPercent, MaxHPConstant, MaxHPPercent, MaxAPConstant, MaxAPPercent, MovementSpeedConstant,
              MovementSpeedPercent, RotationSpeedPercent, BuffAddStack, AttachBuffByKill, AttachBuffByBlock,
              AttachBuffByGetLoot, TreasureBall, DamageReduce, HPConstant, HPPercent, Invisible, ShadowClone,
              AttachBuffByTime, CreateProjectile, GetConcurrency, ChangePlayerAction, AttachBuffByEnd,
              TriggerObstacleByKill, TriggerTutorial, Trigger);

} // namespace Dravik::ZQ::GameCore

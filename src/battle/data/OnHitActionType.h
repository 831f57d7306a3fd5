/*
 * Lists hit reactions under explicit numbers with gaps, so a value is no array index; the
 * declaration in `RecordDeclarations.h` must keep the same underlying type.
 */
#pragma once

#include "foundation/text/EnumNames.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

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

} // namespace Dravik::ZQ::GameCore

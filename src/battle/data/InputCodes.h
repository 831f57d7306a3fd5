#pragma once

#include "foundation/common/Flags.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// The buttons of a player.
enum class CompositeButtonCode : uint8_t {
    None = 0,
    Attack = 1,
    Guard = 2,
    Dodge = 4,
    Skill = 8,
    ULTSkill = 16,
    Treasure = 32,
};
ZQ_ENUM_NAMES(CompositeButtonCode, None, Attack, Guard, Dodge, Skill, ULTSkill, Treasure);
ZQ_FLAGS(CompositeButtonCode);

/// `Positive` is a press, `Negative` a release.
enum class ButtonTriggerType : int32_t {
    Positive = 1,
    Negative = 2,
};
ZQ_ENUM_NAMES(ButtonTriggerType, Positive, Negative);

/// Where the stick points, `Zero` being at rest. They are bits so that a move can accept several.
enum class JoystickQuadrant : uint8_t {
    None = 0,
    Zero = 1,
    Front = 2,
    Right = 4,
    Back = 8,
    Left = 16,
};
ZQ_ENUM_NAMES(JoystickQuadrant, None, Zero, Front, Right, Back, Left);
ZQ_FLAGS(JoystickQuadrant);

} // namespace Dravik::ZQ::GameCore

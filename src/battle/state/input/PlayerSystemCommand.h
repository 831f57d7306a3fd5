#pragma once

#include "foundation/records/Fields.h"

#include <array>
#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// Each with the meaning of its `Params`.
enum class PlayerSystemCommandType : int32_t {
    None,
    /// Buff id, stacks.
    GiveBuff,
    /// Buff id.
    RemoveBuff,
    /// Victim, damage.
    DirectDamage,
    /// The one player who is spared, damage.
    DirectDamageReverse,
    /// None. Sent by the room alone: the command's player has left the battle without ever playing in it.
    Leave,
};

/// An out-of-band order that travels, and rolls back, like an input.
struct PlayerSystemCommand {
    int64_t Frame;
    int32_t PlayerIndex;
    PlayerSystemCommandType Type;
    std::array<int32_t, 4> Params;

    ZQ_FIELDS(Frame, PlayerIndex, Type, Params);
};

} // namespace Dravik::ZQ::GameCore

#pragma once

#include <cstdint>

namespace Dravik::ZQ {

/// The developer switches that battles read. The developer panel writes them.
struct BattleDebugSwitches {
    /// A bot plays the local player, whose own input is dropped.
    static inline bool EnableAutoBattle = false;
    /// The room shown in the debug information; -1 reads "N/A".
    static inline int64_t RoomID = -1;
};

} // namespace Dravik::ZQ

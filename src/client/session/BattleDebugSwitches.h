#pragma once

#include <cstdint>

namespace Dravik::ZQ {

/// What a battle tells the debug information; the developer switches themselves are `DebugSwitches`.
struct BattleDebugSwitches {
    /// The room shown in the debug information; -1 reads "N/A".
    static inline int64_t RoomID = -1;
};

} // namespace Dravik::ZQ

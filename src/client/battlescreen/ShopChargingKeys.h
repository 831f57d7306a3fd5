#pragma once

#include "foundation/messaging/MessageKey.h"

#include <cstdint>

/// The item shop panel's charging bar, which shows the watched player charging a battle item.
namespace Dravik::ZQ::ShopChargingKeys {

/// The slot being charged and the frames the charge takes.
inline constexpr MessageKey<int32_t, int32_t> StartCharging{"[MessageKey]StartCharging"};
/// The frames charged so far.
inline constexpr MessageKey<int32_t> ItemCharging{"[MessageKey]ItemCharging"};
/// True when the charge was broken off.
inline constexpr MessageKey<bool> EndCharging{"[MessageKey]EndCharging"};

} // namespace Dravik::ZQ::ShopChargingKeys

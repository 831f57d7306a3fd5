#pragma once

#include <cstdint>

namespace Dravik::Net::Gateway {

/// The first byte of every gateway frame body. Some codes mean one thing from the client and another from the gateway.
namespace GatewayFrame {

inline constexpr uint8_t Data = 30;
/// From the client: join a service. From the gateway: the join is refused.
inline constexpr uint8_t JoinService = 31;
inline constexpr uint8_t ExitService = 32;
/// From the client: log out. From the gateway: removed from a service.
inline constexpr uint8_t Logout = 33;
inline constexpr uint8_t RejoinAccepted = 34;
inline constexpr uint8_t EndLink = 35;
inline constexpr uint8_t Handshake = 112;
inline constexpr uint8_t Reconnect = 113;
inline constexpr uint8_t AddressAdded = 202;
inline constexpr uint8_t AddressRemoved = 203;

} // namespace GatewayFrame
} // namespace Dravik::Net::Gateway

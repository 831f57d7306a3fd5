#pragma once

#include "foundation/text/EnumNames.h"

#include <cstdint>

namespace Dravik::Net {

/// How a direct peer reaches its server. Only TCP and UDP are built.
enum class ConnectionMode : uint8_t { UDP, TCP, WebSocket, WebSocketSecure, Xdll };
ZQ_ENUM_NAMES(ConnectionMode, UDP, TCP, WebSocket, WebSocketSecure, Xdll);

} // namespace Dravik::Net

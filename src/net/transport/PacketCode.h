#pragma once

#include "foundation/text/EnumNames.h"

#include <array>
#include <cstdint>

namespace Dravik::Net {

/// The last byte of every frame body but a raw one: what the frame is for.
enum class PacketCode : uint8_t {
    None = 0,
    /// An ordered command, numbered per connection and direction.
    Packet = 30,
    NoOrderPacket = 31,
    /// An unordered command that its receiver handles at once, on the socket's thread.
    NoOrderPacketImmediately = 32,
    Disconnect = 33,
    Connect = 112,
    Reconnect = 113,
    PingPong = 199,
    /// Acknowledges every ordered command up to its number.
    Discard = 250,
    Live = 255,
};
ZQ_ENUM_NAMES(PacketCode, None, Packet, NoOrderPacket, NoOrderPacketImmediately, Disconnect, Connect, Reconnect,
              PingPong, Discard, Live);

namespace SocketConstants {

/// The whole keep-alive frame.
inline constexpr std::array<uint8_t, 4> LivePacket{0x00, 0x00, 0x01, 0xFF};

/// The number, category, command, present byte and code behind the payload of a command frame.
inline constexpr size_t CommandTrailerSize = 7;
/// The largest body that a 3-byte length can announce.
inline constexpr size_t MaxBodySize = 0xFFFFFF;

/// Sends and the keep-alive check share this period; a peer silent for IdleLimit is dropped.
inline constexpr int64_t LiveIntervalMilliseconds = 5000;
inline constexpr int64_t LiveAfterSilentSendTicks = 30'000'000;
inline constexpr int64_t IdleLimitTicks = 150'000'000;

} // namespace SocketConstants
} // namespace Dravik::Net

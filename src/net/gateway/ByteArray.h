#pragma once

#include "foundation/time/TimeSpan.h"
#include "net/codec/Payload.h"

#include <cstdint>
#include <span>
#include <string>

/// The bytes of the gateway link. Numbers that the link writes itself are big-endian; a command's code in a message
/// trailer is low byte first.
namespace Dravik::Net::Gateway {

/// Bytes that grow at the end, with a read position that never leaves them: reading past the end gives zeros.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::span<const uint8_t> bytes) : _bytes(bytes.begin(), bytes.end()) {}
    ByteArray(const ByteArray& source, int32_t start, int32_t length);

    const Bytes& bytes() const { return _bytes; }
    int32_t size() const { return static_cast<int32_t>(_bytes.size()); }
    int32_t position() const { return _position; }
    /// Clamped to the bytes.
    void position(int32_t value);
    int32_t available() const { return size() - _position; }

    // Each write appends and moves the position to the end.
    void writeByte(int32_t value);
    void writeBytes(std::span<const uint8_t> bytes);
    void writeBytes(const ByteArray& bytes) { writeBytes(bytes.bytes()); }
    void writeBytes(const ByteArray& source, int32_t start, int32_t length);

    /// 0, without moving, when nothing is left.
    uint8_t readUnsignedByte();
    /// `count` bytes, most significant first; only the last four count.
    static uint32_t readUInt(ByteArray& bytes, int32_t count);
    static int32_t readInt(ByteArray& bytes, int32_t count) { return static_cast<int32_t>(readUInt(bytes, count)); }
    /// UTF-16 little-endian from the position to the end.
    static std::string readString(ByteArray& bytes);
    static std::string readString(ByteArray& bytes, int32_t length);
    /// The low `count` bytes of the value, most significant first.
    static ByteArray writeInt(int32_t value, int32_t count);

    /// "[1,2,3]"
    std::string ToString() const;

private:
    Bytes _bytes;
    int32_t _position = 0;
};

/// A numbered data frame, kept until the gateway has it.
struct CPacket {
    CPacket(int32_t no, ByteArray buff);

    int32_t packetNo;
    ByteArray buffer;
    TimeSpan sendTime;
};

/// Command messages: the payload, then category, command (low byte first), a payload-present byte and the code 1.
namespace ByteArrayHelper {

inline constexpr uint8_t kCommandMessage = 1;
inline constexpr uint8_t kPingPongMessage = 199;
inline constexpr uint8_t kAuthenticationMessage = 250;

ByteArray CreatePacket(uint8_t category, int16_t command, const Payload& payload);
/// A payload is handed on with its trailer zeroed, five bytes longer than it was sent.
void ParsePacket(ByteArray& byteArray, uint8_t& category, int16_t& command, Payload& payload);

} // namespace ByteArrayHelper
} // namespace Dravik::Net::Gateway

#pragma once

#include "net/transport/ISocket.h"

#include <array>
#include <cstdint>
#include <span>

namespace Dravik::Net {

/// One frame to be written: at most three segments, written in one gathered write. A payload is shared, never copied;
/// every framing byte fits in the scratch array.
///
/// A body of more than 16,777,215 bytes cannot be framed: SetData throws ArgumentError("number {0} is overflow.").
class TCPSender {
public:
    /// A raw frame: the length, then the bytes, without a code.
    void SetData(const SharedPayload& data);
    void SetData(PacketCode code);
    void SetData(PacketCode code, uint16_t number);
    void SetData(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber);
    /// Payload, then number, category, command, present byte (0xFF for any payload, also an empty one) and code.
    void SetData(PacketCode code, uint16_t number, uint8_t category, int16_t command, const SharedPayload& data);

    std::array<std::span<const uint8_t>, 3> Buffer() const;
    size_t Size() const;

private:
    std::span<uint8_t> Scratch(size_t offset, size_t count) { return std::span(_buffer).subspan(offset, count); }
    void WriteLength(size_t length);

    std::array<uint8_t, 18> _buffer{};
    uint8_t _headCount = 0;
    uint8_t _tailOffset = 0;
    uint8_t _tailCount = 0;
    SharedPayload _data;
};

} // namespace Dravik::Net

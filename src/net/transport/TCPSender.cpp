#include "net/transport/TCPSender.h"

#include "foundation/bytes/ByteArrayExtension.h"

#include <limits>

namespace Dravik::Net {

using ByteArrayExtension::WriteLittleEndian;

void TCPSender::WriteLength(size_t length) {
    const auto number = static_cast<int32_t>(std::min<size_t>(length, std::numeric_limits<int32_t>::max()));
    ByteArrayExtension::Write3BytesBigEndian(_buffer, 0, number);
}

void TCPSender::SetData(const SharedPayload& data) {
    WriteLength(data ? data->size() : 0);
    _headCount = 3;
    _data = data;
}

void TCPSender::SetData(PacketCode code) {
    WriteLength(1);
    _buffer[3] = static_cast<uint8_t>(code);
    _headCount = 4;
}

void TCPSender::SetData(PacketCode code, uint16_t number) {
    WriteLength(3);
    WriteLittleEndian(_buffer, 3, number);
    _buffer[5] = static_cast<uint8_t>(code);
    _headCount = 6;
}

void TCPSender::SetData(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber) {
    WriteLength(11);
    size_t offset = WriteLittleEndian(_buffer, 3, serialNumber);
    offset = WriteLittleEndian(_buffer, offset, randomNumber);
    offset = WriteLittleEndian(_buffer, offset, receiveNumber);
    _buffer[offset] = static_cast<uint8_t>(code);
    _headCount = 14;
}

void TCPSender::SetData(PacketCode code, uint16_t number, uint8_t category, int16_t command,
                        const SharedPayload& data) {
    const size_t payloadSize = data ? data->size() : 0;
    WriteLength(payloadSize + SocketConstants::CommandTrailerSize);
    // The trailer sits behind the length in the scratch array; without a payload both are one segment.
    constexpr size_t trailer = 3;
    size_t offset = WriteLittleEndian(_buffer, trailer, number);
    _buffer[offset++] = category;
    offset = WriteLittleEndian(_buffer, offset, command);
    _buffer[offset++] = data ? 0xFF : 0x00;
    _buffer[offset] = static_cast<uint8_t>(code);
    if (data) {
        _headCount = 3;
        _data = data;
        _tailOffset = static_cast<uint8_t>(trailer);
        _tailCount = SocketConstants::CommandTrailerSize;
    } else {
        _headCount = 10;
    }
}

std::array<std::span<const uint8_t>, 3> TCPSender::Buffer() const {
    const std::span<const uint8_t> scratch(_buffer);
    return {scratch.first(_headCount), _data ? std::span<const uint8_t>(*_data) : std::span<const uint8_t>(),
            scratch.subspan(_tailOffset, _tailCount)};
}

size_t TCPSender::Size() const {
    return size_t{_headCount} + (_data ? _data->size() : 0) + _tailCount;
}

} // namespace Dravik::Net

/*
 * Holds the byte buffer of the link and the layout of its command messages. Writes append and
 * leave the position at the end, so code that hands a filled buffer to a reader must rewind it
 * first. CreatePacket puts the fixed fields after the payload, and ParsePacket finds them by
 * counting back from the end.
 */
#include "net/gateway/ByteArray.h"

#include "foundation/time/TimeX.h"
#include "net/codec/SingleValuePayload.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Dravik::Net::Gateway {

ByteArray::ByteArray(const ByteArray& source, int32_t start, int32_t length) {
    writeBytes(source, start, length);
    // The write left the position at the end, where reads would give only zeros.
    _position = 0;
}

void ByteArray::position(int32_t value) {
    _position = _bytes.empty() ? 0 : std::clamp(value, 0, size());
}

void ByteArray::writeByte(int32_t value) {
    _bytes.push_back(static_cast<uint8_t>(value));
    _position = size();
}

void ByteArray::writeBytes(std::span<const uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    _position = size();
}

void ByteArray::writeBytes(const ByteArray& source, int32_t start, int32_t length) {
    const int32_t first = std::clamp(start, 0, source.size());
    // From a source of 10 bytes, start 8 and length 5 copy bytes 8 and 9.
    const int32_t last = std::clamp(first + std::max(length, 0), first, source.size());
    writeBytes(std::span(source._bytes).subspan(static_cast<size_t>(first), static_cast<size_t>(last - first)));
}

uint8_t ByteArray::readUnsignedByte() {
    if (available() <= 0)
        return 0;
    return _bytes[static_cast<size_t>(_position++)];
}

uint32_t ByteArray::readUInt(ByteArray& bytes, int32_t count) {
    uint32_t value = 0;
    // Earlier bytes shift out at the top when the count exceeds four.
    for (int32_t i = 0; i < count; ++i)
        value = value << 8 | bytes.readUnsignedByte();
    return value;
}

std::string ByteArray::readString(ByteArray& bytes) {
    return readString(bytes, bytes.available());
}

std::string ByteArray::readString(ByteArray& bytes, int32_t length) {
    std::vector<char16_t> units;
    for (int32_t i = 0; i + 1 < length; i += 2) {
        // The low byte needs its own statement, since the operands of | have no fixed order of
        // evaluation.
        const uint8_t low = bytes.readUnsignedByte();
        units.push_back(static_cast<char16_t>(low | bytes.readUnsignedByte() << 8));
    }
    // An odd last byte is skipped so that the position still moves by the whole length: 5 reads
    // two units and drops one byte.
    if (length % 2 != 0)
        bytes.readUnsignedByte();
    return ByteArrayExtension::FromUtf16(units);
}

ByteArray ByteArray::writeInt(int32_t value, int32_t count) {
    ByteArray bytes;
    // 258 in two bytes gives 1, 2. Places above the fourth are 0 even for a negative value, as a
    // shift by 32 or more would be undefined.
    for (int32_t i = count - 1; i >= 0; --i)
        bytes.writeByte(i < 4 ? static_cast<int32_t>(static_cast<uint32_t>(value) >> (8 * i)) : 0);
    bytes._position = 0;
    return bytes;
}

std::string ByteArray::ToString() const {
    return fmt::format("[{}]", fmt::join(_bytes, ","));
}

CPacket::CPacket(int32_t no, ByteArray buff) : packetNo(no), buffer(std::move(buff)), sendTime(TimeX::Elapsed()) {}

namespace ByteArrayHelper {
namespace {

constexpr int32_t kTrailerSize = 5;
constexpr uint8_t kPayloadPresent = 255;

} // namespace

// Payload {7}, category 2 and command 258 give 7, 2, 2, 1, 255, 1.
ByteArray CreatePacket(uint8_t category, int16_t command, const Payload& payload) {
    ByteArray message;
    if (payload)
        message.writeBytes(*payload);
    message.writeByte(category);
    message.writeByte(command & 0xFF);
    message.writeByte(static_cast<uint16_t>(command) >> 8);
    message.writeByte(payload ? kPayloadPresent : 0);
    message.writeByte(kCommandMessage);
    return message;
}

void ParsePacket(ByteArray& byteArray, uint8_t& category, int16_t& command, Payload& payload) {
    // A message shorter than the trailer is read from its start, with zeros for the bytes it
    // lacks.
    byteArray.position(byteArray.size() - kTrailerSize);
    category = byteArray.readUnsignedByte();
    const uint8_t low = byteArray.readUnsignedByte();
    command = static_cast<int16_t>(byteArray.readUnsignedByte() << 8 | low);
    // Bytes before the trailer prove a payload by themselves, so the presence byte is not
    // consulted here.
    if (byteArray.size() > kTrailerSize) {
        Bytes copy = byteArray.bytes();
        std::fill(copy.end() - kTrailerSize, copy.end(), 0);
        payload = std::move(copy);
        return;
    }
    // Only the trailer is left, and the position now stands on the presence byte, which tells an
    // empty payload from a missing one.
    payload = byteArray.readUnsignedByte() == kPayloadPresent ? Payload(Bytes{}) : std::nullopt;
}

} // namespace ByteArrayHelper
} // namespace Dravik::Net::Gateway

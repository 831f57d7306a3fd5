/*
 * Numbers and queues outgoing commands until they are confirmed, and decodes incoming command
 * bodies. A body ends in a trailer that holds the packet number, category and command. Both
 * ReceiveCommand overloads check that the trailer fits before reading it, and only the numbered
 * one enforces order.
 */
#include "net/transport/Packet.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/bytes/HexConvertor.h"
#include "foundation/common/Errors.h"
#include "foundation/text/FormatText.h"
#include "net/services/SubsystemCategory.h"

#include <algorithm>

namespace Dravik::Net {
namespace {

using ByteArrayExtension::ReadLittleEndian;
constexpr size_t kTrailer = SocketConstants::CommandTrailerSize;

void ReadTrailer(Bytes& data, uint8_t& category, int16_t& command, Payload& payload) {
    const size_t length = data.size();
    category = data[length - 5];
    ReadLittleEndian(data, length - 4, command);
    if (length > kTrailer) {
        // Category and command have to be read before this. The trailer is zeroed in place and the
        // buffer moved on without a copy, so the payload is as long as the whole body.
        std::fill(data.end() - kTrailer, data.end(), uint8_t{0});
        payload = std::move(data);
    } else if (data[length - 2] == 0xFF) {
        payload = Bytes();
    } else {
        payload = std::nullopt;
    }
}

void RequireTrailer(const Bytes& data) {
    if (data.size() < kTrailer)
        throw ArgumentError(FormatText("A command body of {0} bytes has no room for its trailer.", data.size()));
}

} // namespace

std::string Packet::ToString() const {
    return FormatText("SendNumber : {0}>, Category : {1}, Command : {2}, {3}", Number,
                      EnumToString(static_cast<SubsystemCategory>(Category)), Command,
                      Payload ? HexConvertor::ToHexString(*Payload) : std::string());
}

// Numbering, queueing and sending share one lock, so packets from several threads leave in number
// order. If onSend throws, the packet stays queued for a resend.
void Packet::Queue::Send(uint8_t category, int16_t command, SharedPayload payload, const SendAction& onSend) {
    const std::lock_guard lock(_mutex);
    _lastSendNumber = NextNumber(_lastSendNumber);
    _packets.push_back({_lastSendNumber, category, command, std::move(payload)});
    onSend(_packets.back());
}

// Drops everything up to and including the number: with 5, 6 and 7 queued, 6 leaves only 7.
// Equality is tested, not order, because 16-bit numbers wrap.
void Packet::Queue::Remove(uint16_t number) {
    const std::lock_guard lock(_mutex);
    const uint16_t next = NextNumber(number);
    while (!_packets.empty() && _packets.front().Number != next)
        _packets.pop_front();
}

// With 5, 6 and 7 queued, number 5 passes on 6 and 7. Number 7 empties the queue and passes on an
// empty list. Number 9 matches nothing and throws.
void Packet::Queue::Resend(uint16_t number, const ResendAction& onResend) {
    const std::lock_guard lock(_mutex);
    const uint16_t next = NextNumber(number);
    while (!_packets.empty() && _packets.front().Number != next)
        _packets.pop_front();
    if (_packets.empty() && number != _lastSendNumber)
        throw Error(FormatText("Resend Number {0} is not equal Last Send Number {1}", number, _lastSendNumber));
    const std::vector<Packet> packets(_packets.begin(), _packets.end());
    // Still under the lock, so no new packet can go out ahead of the resent ones.
    onResend(next, packets);
}

uint16_t Packet::Queue::LastSendNumber() const {
    const std::lock_guard lock(_mutex);
    return _lastSendNumber;
}

size_t Packet::Queue::Count() const {
    const std::lock_guard lock(_mutex);
    return _packets.size();
}

bool Packet::ReceiveCommand(Bytes& data, uint16_t& receiveNumber, uint16_t& packetNumber, uint8_t& category,
                            int16_t& command, Net::Payload& payload) {
    RequireTrailer(data);
    ReadLittleEndian(data, data.size() - kTrailer, packetNumber);
    // After 41 only 42 is accepted. Any other number leaves receiveNumber as it was and clears the
    // outputs.
    if (packetNumber != NextNumber(receiveNumber)) {
        category = 0;
        command = 0;
        payload = std::nullopt;
        return false;
    }
    receiveNumber = packetNumber;
    ReadTrailer(data, category, command, payload);
    return true;
}

// Takes a body in any order: the packet number is not looked at.
void Packet::ReceiveCommand(Bytes& data, uint8_t& category, int16_t& command, Net::Payload& payload) {
    RequireTrailer(data);
    ReadTrailer(data, category, command, payload);
}

} // namespace Dravik::Net

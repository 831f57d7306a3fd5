#pragma once

#include "net/codec/Payload.h"
#include "net/transport/ISocket.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Net {

/// One outgoing ordered command. Numbers count modulo 65536 and the first is 1.
struct Packet {
    uint16_t Number = 0;
    uint8_t Category = 0;
    int16_t Command = 0;
    SharedPayload Payload;

    /// "SendNumber : {0}>, Category : {1}, Command : {2}, {3}", the payload in hexadecimal.
    std::string ToString() const;

    static constexpr uint16_t NextNumber(uint16_t number) { return static_cast<uint16_t>(number + 1); }

    /// Numbers outgoing commands and keeps them until the peer has them. Every operation, callbacks included, holds
    /// the queue's lock, so frames leave in number order whatever thread sends them.
    class Queue {
    public:
        using SendAction = std::function<void(const Packet&)>;
        using ResendAction = std::function<void(uint16_t next, std::span<const Packet> packets)>;

        void Send(uint8_t category, int16_t command, SharedPayload payload, const SendAction& onSend);
        /// Drops every packet up to and including `number`; all of them when `number` + 1 is not kept.
        void Remove(uint16_t number);
        /// Drops what the peer has, then hands back what it lacks; the packets stay until acknowledged. Throws Error
        /// "Resend Number {0} is not equal Last Send Number {1}" when the peer's position cannot be matched.
        void Resend(uint16_t number, const ResendAction& onResend);

        uint16_t LastSendNumber() const;
        size_t Count() const;

    private:
        mutable std::mutex _mutex;
        std::deque<Packet> _packets;
        uint16_t _lastSendNumber = 0;
    };

    /// Takes an ordered command body apart when its number is `receiveNumber` + 1, and then advances `receiveNumber`.
    /// The payload is the body itself, its 7 trailer bytes zeroed; a body of only the trailer gives an empty payload or
    /// none, as its present byte says. Throws ArgumentError for a body shorter than the trailer.
    static bool ReceiveCommand(Bytes& data, uint16_t& receiveNumber, uint16_t& packetNumber, uint8_t& category,
                               int16_t& command, Net::Payload& payload);
    /// The same for an unordered command, whose number is not read.
    static void ReceiveCommand(Bytes& data, uint8_t& category, int16_t& command, Net::Payload& payload);
};

} // namespace Dravik::Net

#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/time/TimeSpan.h"
#include "net/transport/PacketCode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Net {

/// A payload shared by everyone who may still send it: the resend queue, and writes queued on a socket.
using SharedPayload = std::shared_ptr<const std::vector<uint8_t>>;

/// What a connector needs of a TCP or UDP socket. Bodies arrive through a callback of the socket's owner, on the
/// socket's own thread, and so does the end, once. Sends may come from any thread.
class ISocket : public IDisposable {
public:
    virtual bool IsConnected() const = 0;
    /// The time since a whole frame was last received: bytes that never make one up keep no link alive.
    virtual TimeSpan IdleTime() const = 0;

    /// A raw frame: the body as it is, with no code added. Servers answer handshakes with it.
    virtual void Send(const SharedPayload& body) = 0;
    virtual void Send(PacketCode code) = 0;
    virtual void Send(PacketCode code, uint16_t number) = 0;
    virtual void Send(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber) = 0;
    /// A command frame; a null payload is sent as missing, which differs from an empty one.
    virtual void Send(PacketCode code, uint16_t number, uint8_t category, int16_t command,
                      const SharedPayload& data) = 0;

    virtual std::string ToString() const = 0;
};

using SocketPtr = std::shared_ptr<ISocket>;

} // namespace Dravik::Net

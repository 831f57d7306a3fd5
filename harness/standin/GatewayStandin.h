#pragma once

#include "net/codec/Payload.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Dravik::Standin {

/// One client link as the gateway knows it: from its handshake to its logout, across any number of reconnects. The
/// player is the one its login proved, and nothing a payload says changes that.
struct GatewayLink {
    uint32_t Serial = 0;
    int64_t PlayerId = 0;
};

/// A service behind the gateway, by its service ID. Both handlers run under the gateway's lock.
struct GatewayServiceHandlers {
    /// The authentication bytes (the message without its code) of a link that joined.
    std::function<void(GatewayLink& link, const Net::Bytes& authentication)> OnAuthenticate;
    /// A command, with its payload as the link delivers it: trailer bytes zeroed behind it.
    std::function<void(GatewayLink& link, uint8_t category, int16_t command, const Net::Payload& payload)> OnCommand;
    /// A link that left the service, or logged out while in it.
    std::function<void(GatewayLink& link)> OnLeft;
};

/// The gateway end of the link on a loopback port: the handshake, joins, exits and logouts, ordered data numbered per
/// service and kept for resending after a reconnect, and rejoins that resend what the client lacks. A first join gets
/// no answer. Before it goes away it ends every link with frame 35, and it answers a reconnect it does not know the
/// same way. A link whose connection ends and does not reconnect within a few seconds is ended as by its logout.
class GatewayStandin {
public:
    /// Port 0 lets the system choose one.
    explicit GatewayStandin(uint16_t port = 0);
    ~GatewayStandin();
    GatewayStandin(const GatewayStandin&) = delete;
    GatewayStandin& operator=(const GatewayStandin&) = delete;

    uint16_t Port() const;
    /// "127.0.0.1:port"
    std::string Address() const;

    void Register(uint16_t serviceId, GatewayServiceHandlers handlers);
    /// An ordered command to the link on a service; kept until a rejoin shows that the client has it.
    void SendCommand(GatewayLink& link, uint16_t serviceId, uint8_t category, int16_t command,
                     const Net::Payload& payload);
    /// The players with a connected link on the service, each once, in order of their ids.
    std::vector<int64_t> PlayersOn(uint16_t serviceId) const;
    /// Ends every link with frame 35 and stops accepting.
    void Shutdown();
    /// Resets every connection at once, as a lost network would; the links wait for their reconnect.
    void CutConnections();
    size_t LinkCount() const;
    /// Runs `work` under the gateway's lock, as the services' handlers run, for a thread of another service's own.
    void RunLocked(const std::function<void()>& work);
    /// Whether the link has joined the service and has not gone: it is connected, or waits for its reconnect.
    bool IsInService(uint32_t serial, uint16_t serviceId) const;
    /// Whether the link has not gone and its connection stands: a game is on it, rather than having logged out, lost
    /// its connection or closed it, as a game's process does when it ends.
    bool IsConnected(uint32_t serial) const;
    /// Told, under the gateway's lock, when a signed-in link's connection ends without its logout and when the link
    /// reconnects after that; a link that does not come back is ended later as by its logout.
    void OnConnection(std::function<void(const GatewayLink& link, bool connected)> handler);
    /// Ends the link at once as its logout would, out of every service, whether its connection stands or waits for its
    /// reconnect. A connection that stands is left open, so that what was sent on it before still reaches its game, but
    /// nothing it sends counts any more. A link that waits for its reconnect may still come back within its rejoin
    /// time, to rejoin its services and be sent what was sent to it before it ended, and nothing more; a later
    /// reconnect of it is answered with frame 35.
    void EndLink(uint32_t serial);

private:
    struct Core;
    std::shared_ptr<Core> _core;
    /// Ends the links that lost their connection for good.
    std::jthread _expiry;
};

} // namespace Dravik::Standin

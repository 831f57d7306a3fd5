/*
 * Connects a service straight to an address through a direct peer, taking the port as the
 * service's id.
 */
#include "net/services/DirectServiceBase.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "net/services/DirectServicePeerManager.h"

#include <charconv>

namespace Dravik::Net {
namespace {

// Reads the digits between the first colon and the next one or the end: "host:7000" and
// "host:7000:1" both give 7000. "host:", "host:70x" and "host:70000", which overflows 16 bits,
// give nothing.
std::optional<uint16_t> PortOf(const std::string& ipPort) {
    const size_t colon = ipPort.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    // Without a second colon find returns npos, the largest size_t, so min picks the end of the
    // string.
    const size_t end = std::min(ipPort.find(':', colon + 1), ipPort.size());
    const char* first = ipPort.data() + colon + 1;
    const char* last = ipPort.data() + end;
    uint16_t port = 0;
    const auto [stop, error] = std::from_chars(first, last, port);
    if (error != std::errc() || stop != last || first == last)
        return std::nullopt;
    return port;
}

} // namespace

// The cast is not checked at run time, so the manager must create a DirectServicePeer.
DirectServiceBase::DirectServiceBase(DirectServicePeerManager& manager, ConnectionMode connectionMode)
    : _connectionMode(connectionMode),
      _servicePeer(std::static_pointer_cast<DirectServicePeer>(manager.CreateServicePeer())) {
    SubscribeToPeer();
}

void DirectServiceBase::Connect(const std::string& ipPort, Payload authInfo) {
    const auto port = PortOf(ipPort);
    if (!port)
        throw ArgumentError("Illegl IPAdress : " + ipPort);
    // Set only once the port is valid; a bad address throws before the id or peer changes.
    _serviceId = *port;
    _servicePeer->Start(ipPort, _connectionMode, std::move(authInfo));
    // The last stop removed this service from the peer's events; one room service serves every room of a login.
    SubscribeToPeer();
    FuncInfo("[{0}] {1}", ServiceName(), _servicePeer->ToString());
}

void RoomService::Connect(const std::string& ipPort, const WireString& token) {
    DirectServiceBase::Connect(ipPort, TokenAuthInfoExtension::GetBytes(TokenAuthInfo{token}));
}

} // namespace Dravik::Net

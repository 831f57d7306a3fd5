/*
 * Links a service to its peer: it subscribes to the peer's events, logs what arrives and passes it
 * on through the service's own events.
 */
#include "net/services/BaseService.h"

#include "foundation/common/TypeName.h"
#include "foundation/logging/Log.h"

namespace Dravik::Net {

void BaseService::Dispose() {
    OnConnected.Clear();
    OnDisconnected.Clear();
}

void BaseService::Disconnect() {
    // A subscriber may destroy this service during the stop.
    const std::string name = ServiceName();
    // A shared pointer of its own keeps the peer alive for the log line after the stop.
    const auto peer = ServicePeer();
    peer->Stop(StopReason::ByClient);
    FuncInfo("[{0}] {1} Disconnect.", name, peer->ToString());
}

void BaseService::SubscribeToPeer() {
    const auto peer = ServicePeer();
    if (!peer->OnAuthed.Contains({this, &BaseService::OnAuthed}))
        peer->OnAuthed.Add(this, &BaseService::OnAuthed);
    if (!peer->OnStoped.Contains({this, &BaseService::OnStoped}))
        peer->OnStoped.Add(this, &BaseService::OnStoped);
}

// Keeps what follows the last colon, so "Dravik::Net::RoomService" becomes "RoomService". Without
// a colon, npos + 1 wraps to 0 and the whole name stays.
std::string BaseService::ServiceName() const {
    const std::string name = TypeName(typeid(*this));
    return name.substr(name.rfind(':') + 1);
}

// Logs first, as a subscriber may destroy this service during the event.
void BaseService::OnAuthed(Net::ServicePeer& peer, AuthResult result, int64_t id, const WireString& ioKey) {
    FuncInfo("[{0}] {1} OnAuthed {2}, {3}", ServiceName(), peer.ToString(), EnumToString(result), id);
    OnConnected(*this, result, id, ioKey);
}

void BaseService::OnStoped(Net::ServicePeer& peer, StopReason reason) {
    FuncInfo("[{0}] {1} OnStoped {2}", ServiceName(), peer.ToString(), EnumToString(reason));
    OnDisconnected(*this, reason);
}

} // namespace Dravik::Net

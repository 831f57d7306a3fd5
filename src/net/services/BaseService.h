#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/events/Event.h"
#include "net/services/ServicePeer.h"

#include <memory>
#include <string>

namespace Dravik::Net {

/// Owns one peer and reports its comings and goings through events that, unlike the peer's, outlast a stop.
class BaseService : public IDisposable, public Trackable {
public:
    /// After every authentication, successful or not, with the player's id and IO key.
    Event<BaseService&, AuthResult, int64_t, const WireString&> OnConnected;
    Event<BaseService&, StopReason> OnDisconnected;

    virtual std::shared_ptr<Net::ServicePeer> ServicePeer() const = 0;
    /// Removes all subscribers. The peer is not stopped.
    void Dispose() override;
    virtual void Disconnect();

protected:
    /// A stop removes the peer's subscribers, so call this after every start. It never subscribes twice.
    void SubscribeToPeer();
    /// The name of the derived class, for the log.
    std::string ServiceName() const;

private:
    void OnAuthed(Net::ServicePeer& peer, AuthResult result, int64_t id, const WireString& ioKey);
    void OnStoped(Net::ServicePeer& peer, StopReason reason);
};

} // namespace Dravik::Net

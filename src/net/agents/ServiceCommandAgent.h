#pragma once

#include "foundation/collections/OrderedMap.h"
#include "foundation/common/IDisposable.h"
#include "foundation/events/Trackable.h"
#include "net/services/IServicePeer.h"

#include <initializer_list>
#include <memory>

namespace Dravik::Net {

/// The base of every feature's agent: it speaks for one category on one peer. A derived agent lists its handlers in its
/// constructor,
///
///     Initialize({{BindCommand::Info, {this, &BindAgent::OnInfo}}, ...});
///
/// and they are removed by Dispose or, failing that, by the destructor.
class ServiceCommandAgent : public IDisposable, public Trackable {
public:
    ServiceCommandAgent(const ServiceCommandAgent&) = delete;
    ServiceCommandAgent& operator=(const ServiceCommandAgent&) = delete;
    ~ServiceCommandAgent() override;

    const std::shared_ptr<IServicePeer>& ServicePeer() const { return _servicePeer; }
    void Dispose() override;

protected:
    struct HandlerEntry {
        CommandCode Command;
        ServiceCommandHandler Handler;
    };

    ServiceCommandAgent(std::shared_ptr<IServicePeer> peer, SubsystemCategory category);

    void Initialize(std::initializer_list<HandlerEntry> handlers);
    void SendCommand(CommandCode command, Payload payload = std::nullopt);
    void SendNoOrderCommand(CommandCode command, Payload payload = std::nullopt);

private:
    OrderedMap<int16_t, ServiceCommandHandler> _commandHandlers;
    SubsystemCategory _category;
    std::shared_ptr<IServicePeer> _servicePeer;
    bool _isRegistered = false;
};

} // namespace Dravik::Net

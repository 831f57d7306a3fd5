#pragma once

#include "net/codec/Payload.h"
#include "net/services/ServiceCommandHandler.h"
#include "net/services/SubsystemCategory.h"

#include <string>

namespace Dravik::Net {

/// All that an agent needs of a service on a server. There is one handler for each category and command.
class IServicePeer {
public:
    virtual ~IServicePeer() = default;

    virtual void AddCommandHandler(SubsystemCategory category, CommandCode command,
                                   const ServiceCommandHandler& handler) = 0;
    virtual void RemoveCommandHandler(SubsystemCategory category, CommandCode command,
                                      const ServiceCommandHandler& handler) = 0;
    /// Arrives once and in order, also across reconnects.
    virtual void SendCommand(SubsystemCategory category, CommandCode command, Payload payload) = 0;
    /// May be lost, and is while the peer is not connected.
    virtual void SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) = 0;

    virtual std::string ToString() const = 0;
};

} // namespace Dravik::Net

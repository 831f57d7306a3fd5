#pragma once

#include "net/services/CommandHandlerTable.h"
#include "net/services/IServicePeer.h"

#include <deque>
#include <memory>

namespace Dravik::Net {

/// Stands in for a peer that comes and goes. Agents register and send on it at any time; handlers follow it from one
/// real peer to the next, and ordered commands wait while there is none. For one thread only.
class VirtualServicePeer final : public IServicePeer {
public:
    const std::shared_ptr<IServicePeer>& ServicePeer() const { return _servicePeer; }
    /// Null unbinds.
    void SetServicePeer(std::shared_ptr<IServicePeer> peer);

    void AddCommandHandler(SubsystemCategory category, CommandCode command,
                           const ServiceCommandHandler& handler) override;
    void RemoveCommandHandler(SubsystemCategory category, CommandCode command,
                              const ServiceCommandHandler& handler) override;
    void SendCommand(SubsystemCategory category, CommandCode command, Payload payload) override;
    void SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) override;
    std::string ToString() const override;

private:
    struct Packet {
        SubsystemCategory Category;
        int16_t Command;
        Net::Payload Payload;
    };

    CommandHandlerTable _commandHandlerTable;
    std::deque<Packet> _packets;
    std::shared_ptr<IServicePeer> _servicePeer;
};

} // namespace Dravik::Net

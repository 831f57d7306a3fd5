/*
 * Keeps its own table of handlers and a queue of ordered commands, so both outlast any one real
 * peer. Registrations go to the table first and then to the bound peer, if there is one.
 * SetServicePeer moves the handlers across and then drains the queue.
 */
#include "net/services/VirtualServicePeer.h"

#include "foundation/logging/Log.h"

#include <utility>

namespace Dravik::Net {

void VirtualServicePeer::SetServicePeer(std::shared_ptr<IServicePeer> peer) {
    const auto entries = _commandHandlerTable.Entries();
    if (_servicePeer) {
        for (const auto& [key, handler] : entries)
            _servicePeer->RemoveCommandHandler(CategoryOfKey(key), CommandOfKey(key), handler);
    }

    _servicePeer = std::move(peer);
    if (!_servicePeer)
        return;
    // Handlers go in before the queued commands go out, so that an answer to one of them finds its
    // handler.
    for (const auto& [key, handler] : entries)
        _servicePeer->AddCommandHandler(CategoryOfKey(key), CommandOfKey(key), handler);
    // The peer is tested on each pass because a send may lead back here and unbind it; what is
    // left then waits for the next peer.
    while (_servicePeer && !_packets.empty()) {
        // Taken off the queue before sending, so a nested drain cannot send the same packet twice.
        Packet packet = std::move(_packets.front());
        _packets.pop_front();
        _servicePeer->SendCommand(packet.Category, packet.Command, std::move(packet.Payload));
    }
}

void VirtualServicePeer::AddCommandHandler(SubsystemCategory category, CommandCode command,
                                           const ServiceCommandHandler& handler) {
    // Only a change that the table reports as made reaches the real peer, which keeps the two in
    // step.
    if (_commandHandlerTable.Add(category, command, handler, ToString(), ", ", std::source_location::current()) &&
        _servicePeer)
        _servicePeer->AddCommandHandler(category, command, handler);
}

void VirtualServicePeer::RemoveCommandHandler(SubsystemCategory category, CommandCode command,
                                              const ServiceCommandHandler& handler) {
    if (_commandHandlerTable.Remove(category, command, handler, ToString(), ", ", std::source_location::current()) &&
        _servicePeer)
        _servicePeer->RemoveCommandHandler(category, command, handler);
}

void VirtualServicePeer::SendCommand(SubsystemCategory category, CommandCode command, Payload payload) {
    if (_servicePeer)
        _servicePeer->SendCommand(category, command, std::move(payload));
    else
        _packets.push_back({category, command, std::move(payload)});
}

// Without a peer the command is dropped, not queued.
void VirtualServicePeer::SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) {
    if (_servicePeer)
        _servicePeer->SendNoOrderCommand(category, command, std::move(payload));
}

std::string VirtualServicePeer::ToString() const {
    return _servicePeer ? _servicePeer->ToString() : std::string();
}

} // namespace Dravik::Net

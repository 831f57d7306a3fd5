/*
 * Keeps an agent's table of command handlers and ties it to a peer under one category. Initialize
 * fills the table and registers it, the send methods add the category to outgoing commands, and
 * Dispose takes out the same handlers that were registered.
 */
#include "net/agents/ServiceCommandAgent.h"

#include "foundation/common/TypeName.h"
#include "foundation/logging/Log.h"

#include <utility>

namespace Dravik::Net {

ServiceCommandAgent::ServiceCommandAgent(std::shared_ptr<IServicePeer> peer, SubsystemCategory category)
    : _category(category), _servicePeer(std::move(peer)) {}

ServiceCommandAgent::~ServiceCommandAgent() {
    ServiceCommandAgent::Dispose();
}

void ServiceCommandAgent::Dispose() {
    // Clearing the flag first makes a second call do nothing, as when the destructor follows an
    // explicit Dispose or Initialize never ran.
    if (!std::exchange(_isRegistered, false))
        return;
    for (const auto& [command, handler] : _commandHandlers)
        _servicePeer->RemoveCommandHandler(_category, command, handler);
}

void ServiceCommandAgent::Initialize(std::initializer_list<HandlerEntry> handlers) {
    for (const auto& [command, handler] : handlers) {
        // For a command listed twice the later handler wins, and the earlier one is only named in
        // the warning.
        if (const auto old = std::exchange(_commandHandlers[command], handler)) {
            FuncWarn("{0} CommandHandlers key {1} is conflict between {2} and {3}.", TypeName(typeid(*this)),
                     command.Value, old.Method(), handler.Method());
        }
    }
    // Registering from the finished table gives the peer one handler per command, even after a
    // conflict.
    for (const auto& [command, handler] : _commandHandlers)
        _servicePeer->AddCommandHandler(_category, command, handler);
    _isRegistered = true;
}

void ServiceCommandAgent::SendCommand(CommandCode command, Payload payload) {
    _servicePeer->SendCommand(_category, command, std::move(payload));
}

void ServiceCommandAgent::SendNoOrderCommand(CommandCode command, Payload payload) {
    _servicePeer->SendNoOrderCommand(_category, command, std::move(payload));
}

} // namespace Dravik::Net

/*
 * Attaches both connection-error helpers when the lobby state is entered and detaches them when it
 * is left, running the base class's handling afterwards. The _attached flag pairs the two, so a
 * repeated entry attaches nothing twice.
 */
#include "client/login/LobbyStateEvent.h"

#include "client/services/ServicesContainer.h"

namespace Dravik::ZQ {

void LobbyStateEvent::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    if (!_attached && ServicesContainer::Existing()) {
        _globalConnectErrorHelper.Attach();
        _lobbyConnectErrorHelper.Attach();
        _attached = true;
    }
    GameStateEvent::OnStateEnter(machine, state, layer);
}

void LobbyStateEvent::OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    // The exchange clears the flag even when no container is left, so a later entry can attach
    // again.
    if (std::exchange(_attached, false) && ServicesContainer::Existing()) {
        _globalConnectErrorHelper.Detach();
        _lobbyConnectErrorHelper.Detach();
    }
    GameStateEvent::OnStateExit(machine, state, layer);
}

} // namespace Dravik::ZQ

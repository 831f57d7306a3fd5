#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/login/ConnectErrorHelpers.h"

namespace Dravik::ZQ {

/// The flow state of the lobby: while it is active it alerts the player when the global or the lobby connection of
/// the signed-in player fails. Without a services container, as offline, there is nothing to watch.
class LobbyStateEvent final : public GameStateEvent {
public:
    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

    bool WatchersAttached() const { return _attached; }

private:
    GlobalConnectErrorHelper _globalConnectErrorHelper;
    LobbyConnectErrorHelper _lobbyConnectErrorHelper;
    bool _attached = false;
};

} // namespace Dravik::ZQ

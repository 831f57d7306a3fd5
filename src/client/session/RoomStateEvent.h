#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/login/ConnectErrorHelpers.h"

#include <string>

namespace Dravik::ZQ {

/// The flow state of a match: from the scene change that opens the battle until the player returns from it, outside
/// training, it watches the global, lobby and room connections.
class RoomStateEvent final : public GameStateEvent {
public:
    /// Ends an online match with a message, which the room's watcher shows while the state is active.
    static void ForceDisconnect(const std::string& reason);

    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

private:
    void OnStateEnterFinish();

    GlobalConnectErrorHelper _globalConnectErrorHelper;
    LobbyConnectErrorHelper _lobbyConnectErrorHelper;
    RoomConnectErrorHelper _roomConnectErrorHelper;
    bool _attached = false;
};

} // namespace Dravik::ZQ

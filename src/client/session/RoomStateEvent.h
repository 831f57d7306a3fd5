#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/login/ConnectErrorHelpers.h"

#include <string>

namespace Dravik::ZQ {

/// Tells the player that the battle room's connection failed, or that the battle ended it with a message, in the
/// connection popup whose confirm leaves the room, the global and the lobby services and returns to the sign-in.
class RoomConnectErrorHelper final : public ConnectErrorHelperBase {
public:
    void Attach() override;
    void Detach() override;
    /// Nothing for the client's own leave.
    void RoomConnectErrorNotifyHandler(const std::string& reason);
    void OnForceDisconnect(const std::string& reason);

private:
    bool _attached = false;
};

/// The flow state of a match: from the scene change that opens the battle until the player returns from it, outside
/// training, it watches the global, lobby and room connections.
class RoomStateEvent final : public GameStateEvent {
public:
    /// Ends an online match with a message, which the room's watcher shows while the state is active.
    static void ForceDisconnect(const std::string& reason);

    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

    bool WatchersAttached() const { return _attached; }

private:
    void OnStateEnterFinish();

    GlobalConnectErrorHelper _globalConnectErrorHelper;
    LobbyConnectErrorHelper _lobbyConnectErrorHelper;
    RoomConnectErrorHelper _roomConnectErrorHelper;
    bool _attached = false;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/login/ConnectErrorHelpers.h"

namespace Dravik::ZQ {

/// The lobby's flow state: it alerts the player when the global or lobby connection fails (without a services
/// container, as offline, there is nothing to watch), opens the lobby screen once the lobby has loaded, and moves the
/// flow on as soon as the server reports the whole party ready. The trigger is set at most once per entry.
class LobbyStateEvent final : public GameStateEvent {
public:
    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

    /// The party's teammate-status news; public so that the state can be driven without a server.
    void CheckAllReady(bool isAllReady);

private:
    void OnEnterFinish();
    void StopWatchingParty();

    GlobalConnectErrorHelper _globalConnectErrorHelper;
    LobbyConnectErrorHelper _lobbyConnectErrorHelper;
    bool _watchingParty = false;
    bool _attached = false;
};

/// The sign-in's flow state: the scene change and nothing more.
class LoginStateEvent final : public GameStateEvent {};

} // namespace Dravik::ZQ

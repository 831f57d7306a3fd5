/*
 * Follows a match's flow state and ties three connection watchers to it. Entering the state only
 * subscribes to OnFinish. The watchers are attached once that event fires, and leaving the state
 * detaches them. ForceDisconnect stands apart from this: it broadcasts a message and touches no
 * instance.
 */
#include "client/session/RoomStateEvent.h"

#include "client/meta/lobby/TrainingUtility.h"
#include "client/services/ServicesContainer.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void RoomStateEvent::ForceDisconnect(const std::string& reason) {
    MessageManager::Broadcast(OnlineBattleKeys::RoomDisconnect, reason);
}

void RoomStateEvent::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    // Subscribed before the base call, so a finish raised inside that call is heard as well.
    OnFinish.Add(this, &RoomStateEvent::OnStateEnterFinish);
    GameStateEvent::OnStateEnter(machine, state, layer);
}

void RoomStateEvent::OnStateEnterFinish() {
    OnFinish.Remove(this, &RoomStateEvent::OnStateEnterFinish);
    if (TrainingUtility::IsTraining)
        return;
    _globalConnectErrorHelper.Attach();
    _lobbyConnectErrorHelper.Attach();
    _roomConnectErrorHelper.Attach();
    _attached = true;
}

void RoomStateEvent::OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    // The exchange clears the flag as it reads it. An exit before OnFinish fired detaches nothing,
    // and a second exit does not detach twice.
    if (!TrainingUtility::IsTraining && std::exchange(_attached, false)) {
        _globalConnectErrorHelper.Detach();
        _lobbyConnectErrorHelper.Detach();
        _roomConnectErrorHelper.Detach();
    }
    GameStateEvent::OnStateExit(machine, state, layer);
}

} // namespace Dravik::ZQ

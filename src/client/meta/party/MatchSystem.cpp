#include "client/meta/party/MatchSystem.h"

#include "client/flow/GameFlow.h"
#include "client/services/ServicesContainer.h"
#include "foundation/logging/Log.h"
#include "net/services/VirtualServicePeer.h"

#include <utility>

namespace Dravik::ZQ::Match {

void MatchSystem::Awake() {
    SceneSingleton::Awake();
    ServicesContainer* container = ServicesContainer::Existing();
    const auto peer = container ? container->GlobalServicePeer() : nullptr;
    if (!peer)
        return;
    _matchAgent = std::make_unique<MatchAgent>(peer);
    _matchAgent->OnMatchStatusNotifyAction.Add(this, &MatchSystem::OnMatchStatusNotify);
    _matchAgent->OnMatchCancelNotifyAction.Add(this, &MatchSystem::OnMatchCancelNotify);
}

void MatchSystem::OnDestroyed() {
    if (_matchAgent) {
        _matchAgent->OnMatchStatusNotifyAction.Remove(this, &MatchSystem::OnMatchStatusNotify);
        _matchAgent->OnMatchCancelNotifyAction.Remove(this, &MatchSystem::OnMatchCancelNotify);
        _matchAgent->Dispose();
        _matchAgent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void MatchSystem::CancelMatch() {
    // The player leaves for the lobby already: the notice of the match called off that follows takes them nowhere.
    _isCalledOff = true;
    if (_matchAgent)
        _matchAgent->OnCancelMatchReq();
}

void MatchSystem::OnMatchStatusNotify(const Net::Wire<Records::MatchStatusNotify>& notify) {
    if (notify && !MatchStatusNotifyAction.IsEmpty())
        MatchStatusNotifyAction(notify->InMatchQueueCount, notify->WaitMatchTime);
}

void MatchSystem::OnMatchCancelNotify(const Net::Wire<Records::MatchCancelNotify>& notify) {
    if (!notify || std::exchange(_isCalledOff, true))
        return;
    // The party waits in the lobby again; what it did meanwhile, such as who left it, is told there.
    FuncInfo("Match-making of the party ended before its room, by player {0}", notify->PlayerID);
    if (ServicesContainer* container = ServicesContainer::Existing())
        container->SafeLeaveRoom();
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
}

} // namespace Dravik::ZQ::Match

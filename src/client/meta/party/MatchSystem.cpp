#include "client/meta/party/MatchSystem.h"

#include "client/services/ServicesContainer.h"
#include "net/services/VirtualServicePeer.h"

namespace Dravik::ZQ::Match {

void MatchSystem::Awake() {
    SceneSingleton::Awake();
    ServicesContainer* container = ServicesContainer::Existing();
    const auto peer = container ? container->GlobalServicePeer() : nullptr;
    if (!peer)
        return;
    _matchAgent = std::make_unique<MatchAgent>(peer);
    _matchAgent->OnMatchStatusNotifyAction.Add(this, &MatchSystem::OnMatchStatusNotify);
}

void MatchSystem::OnDestroyed() {
    if (_matchAgent) {
        _matchAgent->OnMatchStatusNotifyAction.Remove(this, &MatchSystem::OnMatchStatusNotify);
        _matchAgent->Dispose();
        _matchAgent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void MatchSystem::CancelMatch() {
    if (_matchAgent)
        _matchAgent->OnCancelMatchReq();
}

void MatchSystem::OnMatchStatusNotify(const Net::Wire<Records::MatchStatusNotify>& notify) {
    if (notify && !MatchStatusNotifyAction.IsEmpty())
        MatchStatusNotifyAction(notify->InMatchQueueCount, notify->WaitMatchTime);
}

} // namespace Dravik::ZQ::Match

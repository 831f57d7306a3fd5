#include "client/meta/broadcast/BroadcastSystem.h"

#include "client/meta/FeaturePeers.h"
#include "client/meta/broadcast/BroadcastAgent.h"

namespace Dravik::ZQ {
BroadcastSystem::BroadcastSystem() = default;

void BroadcastSystem::Awake() {
    SceneSingleton::Awake();
    if (const auto peers = FeaturePeers::Current()) {
        _agent = std::make_unique<BroadcastAgent>(peers->Global);
        _agent->OnBroadcastMessageNotifyAction.Add(this, &BroadcastSystem::OnBroadcastMessageNotify);
    }
}

BroadcastSystem::~BroadcastSystem() = default;

void BroadcastSystem::OnDestroyed() {
    if (_agent) {
        _agent->OnBroadcastMessageNotifyAction.Remove(this, &BroadcastSystem::OnBroadcastMessageNotify);
        _agent->Dispose();
        _agent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void BroadcastSystem::OnBroadcastMessageNotify(const Net::Broadcast::BroadcastMessageNotify& notify) {
    // Every kind of announcement is passed on with its text as the server wrote it: the kind is the server's own.
    if (!BroadcastMessageEvent.IsEmpty())
        BroadcastMessageEvent(notify.Message, notify.BroadcastTime);
}

} // namespace Dravik::ZQ

#include "client/meta/salon/SalonSystem.h"

#include "client/meta/FeaturePeers.h"
#include "client/meta/salon/SalonAgent.h"

namespace Dravik::ZQ {

SalonSystem::SalonSystem() = default;
SalonSystem::~SalonSystem() = default;

void SalonSystem::Awake() {
    SceneSingleton::Awake();
    if (const auto peers = FeaturePeers::Current()) {
        _salonAgent = std::make_unique<Salon::Agent>(peers->Lobby);
        _salonAgent->OnJoinNotifyHandler.Add(this, &SalonSystem::OnJoinNotify);
        _salonAgent->OnUpdateNotifyHandler.Add(this, &SalonSystem::OnUpdateNotify);
        _salonAgent->OnLeaveNotifyHandler.Add(this, &SalonSystem::OnLeaveNotify);
    }
}

void SalonSystem::OnDestroyed() {
    // The lobby's scenes end in the order they were loaded, this one before the salon map, whose own leave then
    // finds no system: a salon still joined leaves here, or the others keep seeing the player stand in it.
    if (_salonAgent && _joined)
        _salonAgent->SendLeave(nullptr);
    _joined = false;
    if (_salonAgent) {
        _salonAgent->Dispose();
        _salonAgent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void SalonSystem::SendJoin(Delegate<bool> callback) {
    if (!_salonAgent)
        return;
    _joined = true;
    _salonAgent->SendJoin(std::move(callback));
}

void SalonSystem::SendLeave(Delegate<bool> callback) {
    if (!_salonAgent)
        return;
    _joined = false;
    _salonAgent->SendLeave(std::move(callback));
}

void SalonSystem::SendUpdate(const Net::Salon::Member& member) {
    if (_salonAgent)
        _salonAgent->SendUpdate(member);
}

void SalonSystem::OnJoinNotify(int64_t playerID) {
    if (!JoinNotifyHandler.IsEmpty())
        JoinNotifyHandler(playerID);
}

void SalonSystem::OnUpdateNotify(const Net::Salon::Member& member) {
    if (!UpdateNotifyHandler.IsEmpty())
        UpdateNotifyHandler(member);
}

void SalonSystem::OnLeaveNotify(int64_t playerID) {
    if (!LeaveNotifyHandler.IsEmpty())
        LeaveNotifyHandler(playerID);
}

} // namespace Dravik::ZQ

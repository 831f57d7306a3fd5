/*
 * Passes credit requests to an agent made for the current login, which Follow renews before a
 * request when it finds another login, and logs the status of the answer.
 */
#include "client/meta/luckybag/ChargeSystem.h"

#include "client/meta/FeaturePeers.h"
#include "client/meta/luckybag/ChargeAgent.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"

namespace Dravik::ZQ {

// Defined here, where ChargeAgent is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
ChargeSystem::ChargeSystem() = default;
ChargeSystem::~ChargeSystem() = default;

void ChargeSystem::OnDestroyed() {
    if (_chargeAgent)
        _chargeAgent->Dispose();
    _chargeAgent.reset();
}

void ChargeSystem::Follow() {
    const auto peers = FeaturePeers::Current();
    // With no peers at hand the present agent is kept, and the same owner needs no new one.
    if (!peers || peers->Owner == _login)
        return;
    if (_chargeAgent)
        _chargeAgent->Dispose();
    _login = peers->Owner;
    _chargeAgent = std::make_unique<ChargeAgent>(peers->Lobby);
}

void ChargeSystem::ChargeSomething(const Net::Charge::ItemIDCount& item) {
    ChargeSomething(std::vector{item});
}

void ChargeSystem::ChargeSomething(const std::vector<Net::Charge::ItemIDCount>& items) {
    Follow();
    if (_chargeAgent)
        _chargeAgent->SendChargeRequest(items, {this, &ChargeSystem::OnChargeResponse});
}

void ChargeSystem::OnChargeResponse(const Net::Charge::ChargeResponse& response) {
    FuncInfo("{0}", std::string(EnumName(response.ChargeStatus)));
}

} // namespace Dravik::ZQ

/*
 * Sends credit requests as command 0 and hands the decoded answer, which comes back under the same
 * number, to the one waiting callback.
 */
#include "client/meta/luckybag/ChargeAgent.h"

#include "client/meta/AnswerSlot.h"

namespace Dravik::ZQ {

using Net::Charge::ChargeResponseExtension;
using Net::Charge::ItemIDCount;
using Net::Charge::ItemIDCountExtension;

ChargeAgent::ChargeAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::ChargeSubsystem) {
    Initialize({{0, {this, &ChargeAgent::OnChargeResponse}}});
}

void ChargeAgent::SendChargeRequest(const std::vector<ItemIDCount>& items, ChargeCallback callback) {
    // A filled slot means that an answer is still awaited; the new callback is discarded and never
    // called.
    if (_onChargeCallback)
        return;
    _onChargeCallback = std::move(callback);
    SendCommand(0, ItemIDCountExtension::GetBytes(items));
}

void ChargeAgent::OnChargeResponse(const Net::Payload& payload) {
    AnswerSlot(_onChargeCallback, [&] { return ChargeResponseExtension::GetChargeResponse(payload); });
}

} // namespace Dravik::ZQ

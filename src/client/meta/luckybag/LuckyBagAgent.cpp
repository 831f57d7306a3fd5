/*
 * Turns lucky-bag commands into typed callbacks and events. A request parks its callback in the
 * slot of its kind and sends its command; the answer arrives under the same command, is decoded
 * and goes to that slot through AnswerSlot. Notifications that no request asked for are raised as
 * events instead, and are decoded only when someone listens.
 */
#include "client/meta/luckybag/LuckyBagAgent.h"

#include "client/meta/AnswerSlot.h"
#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ {

using namespace Net::LuckyBag;
using Net::Charge::ChargeResponseExtension;
using Net::Charge::ItemIDCount;
using Net::Charge::ItemIDCountExtension;

LuckyBagAgent::LuckyBagAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::LuckyBagSubsystem) {
    Initialize({{LuckyBagData, {this, &LuckyBagAgent::OnGetLuckyBagDataResponse}},
                {OpenLuckyBag, {this, &LuckyBagAgent::OnOpenLuckyBagOpenResponse}},
                {CheckLuckyBagData, {this, &LuckyBagAgent::OnCheckLuckyBagData}},
                {LuckyBagCountNotify, {this, &LuckyBagAgent::OnLuckyBagCountNotify}},
                {OpenDataNotify, {this, &LuckyBagAgent::OnLuckyBagOpenDataNotify}},
                {LuckyBagDataNotify, {this, &LuckyBagAgent::GetLuckyBagDataNotify}}});
}

void LuckyBagAgent::SendGetLuckyBagDataRequest(DataCallback callback) {
    if (_onGetLuckyBagDataRequestCallback)
        return;
    _onGetLuckyBagDataRequestCallback = std::move(callback);
    SendCommand(LuckyBagData);
}

bool LuckyBagAgent::SendOpenLuckyBagRequest(int32_t luckyBagID, int32_t count, OpenCallback callback) {
    // The result lets a caller change its own state only for a request that went out, as
    // LuckyBagSystem::OpenNextBag does with its bag id.
    if (_onOpenLuckyBagRequestCallback)
        return false;
    _onOpenLuckyBagRequestCallback = std::move(callback);
    // The charge service's id and count pair is reused: three of bag 7 are sent as {7, 3}.
    SendCommand(OpenLuckyBag, ItemIDCountExtension::GetBytes(ItemIDCount{luckyBagID, count}));
    return true;
}

void LuckyBagAgent::SendCheckLuckyBagData(uint32_t hashCode, CheckCallback callback) {
    // LuckyBagSystem::Initialize checks with a null callback, which leaves this slot free for a
    // later check that wants its answer.
    if (_onCheckLuckyBagDataCallback)
        return;
    _onCheckLuckyBagDataCallback = std::move(callback);
    SendCommand(CheckLuckyBagData, ByteArrayExtension::GetBytes(hashCode));
}

void LuckyBagAgent::OnGetLuckyBagDataResponse(const Net::Payload& payload) {
    AnswerSlot(_onGetLuckyBagDataRequestCallback,
               [&] { return LuckyBagDataResponseExtension::GetLuckyBagDataResponse(payload); });
}

void LuckyBagAgent::OnOpenLuckyBagOpenResponse(const Net::Payload& payload) {
    AnswerSlot(_onOpenLuckyBagRequestCallback, [&] { return ChargeResponseExtension::GetChargeResponse(payload); });
}

void LuckyBagAgent::OnCheckLuckyBagData(const Net::Payload& payload) {
    // Decoded outside the lambda, so the payload is read whether or not a callback waits.
    const bool answer = ByteArrayExtension::GetBoolean(payload);
    AnswerSlot(_onCheckLuckyBagDataCallback, [&] { return answer; });
}

void LuckyBagAgent::OnLuckyBagCountNotify(const Net::Payload& payload) {
    // A missing list reaches the listeners as an empty one.
    if (!OnLuckyBagCountNotifyEvent.IsEmpty())
        OnLuckyBagCountNotifyEvent(Net::OrEmpty(ItemIDCountExtension::GetItemIDCountList(payload)));
}

void LuckyBagAgent::OnLuckyBagOpenDataNotify(const Net::Payload& payload) {
    if (OnLuckyBagOpenDataNotifyEvent.IsEmpty())
        return;
    // A payload that yields no record raises nothing, so listeners need no null test.
    if (const auto data = PlayerLuckyBagOpenDataExtension::GetPlayerLuckyBagOpenData(payload))
        OnLuckyBagOpenDataNotifyEvent(*data);
}

void LuckyBagAgent::GetLuckyBagDataNotify(const Net::Payload& payload) {
    if (OnGetLuckyBagDataNotifyEvent.IsEmpty())
        return;
    if (const auto notify = CommonLuckyBagAttrDataNotifyExtension::GetCommonLuckyBagAttrDataNotify(payload))
        OnGetLuckyBagDataNotifyEvent(*notify);
}

} // namespace Dravik::ZQ

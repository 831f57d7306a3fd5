/*
 * Sends billing queries, orders and shop table checks, and routes what comes back either to the
 * one callback waiting for it or to an event. Each of the three request kinds has its own slot, so
 * an order and a check can be out together while a second order cannot. Notifications bypass the
 * slots and go to the events.
 */
#include "client/meta/billing/BillingAgent.h"

#include "client/meta/AnswerSlot.h"
#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ {

using namespace Net::Billing;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeStatus;

BillingAgent::BillingAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::BillingSubsystem) {
    Initialize({{BillingData, {this, &BillingAgent::OnBillingDataResponse}},
                {Order, {this, &BillingAgent::OnOrderResponse}},
                {CheckShopData, {this, &BillingAgent::OnCheckShopData}},
                {ItemCountNotify, {this, &BillingAgent::OnNotifyItemCount}},
                {PurchasedIDNotify, {this, &BillingAgent::OnNotifyPurchasedIDs}},
                {PurchasedTimesNotify, {this, &BillingAgent::OnNotifyPurchasedTimes}},
                {ShopDataNotify, {this, &BillingAgent::GetShopData}}});
}

void BillingAgent::SendBillingDataRequest(BillingDataCallback callback) {
    // The caller is not told that the query was dropped, and its callback is never called.
    if (_onBillingDataCallback)
        return;
    _onBillingDataCallback = std::move(callback);
    SendCommand(BillingData);
}

// Inside the class the bare name Order is the command from BillingCommands, so the record type has
// to be spelled in full.
void BillingAgent::SendOrderRequest(const Net::Billing::Order& order, ChargeCallback callback) {
    if (_onOrderCallback) {
        // The refusal is delivered before this method returns, so the caller must be ready for its
        // callback by then. The order already out is not affected.
        if (callback)
            callback(ChargeResponse{ChargeStatus::OtherCharging, std::nullopt});
        return;
    }
    // The slot is filled before the command is sent, so that an answer finds its callback however
    // soon it comes.
    _onOrderCallback = std::move(callback);
    SendCommand(Order, OrderExtension::GetBytes(order));
}

bool BillingAgent::SendCheckShopData(uint32_t hashCode, CheckCallback callback) {
    if (_checkShopDataCallback)
        return false;
    _checkShopDataCallback = std::move(callback);
    SendCommand(CheckShopData, ByteArrayExtension::GetBytes(hashCode));
    return true;
}

// Each slot is freed only after its callback has returned, so that a request made inside it meets a taken slot.
void BillingAgent::OnBillingDataResponse(const Net::Payload& payload) {
    AnswerSlot(_onBillingDataCallback, [&] { return BillingDataResponseExtension::GetBillingDataResponse(payload); });
}

void BillingAgent::OnOrderResponse(const Net::Payload& payload) {
    AnswerSlot(_onOrderCallback, [&] { return Net::Charge::ChargeResponseExtension::GetChargeResponse(payload); });
}

void BillingAgent::OnCheckShopData(const Net::Payload& payload) {
    // Read before AnswerSlot is called, unlike the other two answers, so the lambda only hands
    // back a finished value.
    const bool stale = ByteArrayExtension::GetBoolean(payload);
    AnswerSlot(_checkShopDataCallback, [&] { return stale; });
}

void BillingAgent::OnNotifyItemCount(const Net::Payload& payload) {
    if (!OnNotifyItemCountEvent.IsEmpty())
        OnNotifyItemCountEvent(Net::OrEmpty(Net::Charge::ItemIDCountExtension::GetItemIDCountList(payload)));
}

void BillingAgent::OnNotifyPurchasedIDs(const Net::Payload& payload) {
    if (!OnNotifyPurchasedIDEvent.IsEmpty())
        OnNotifyPurchasedIDEvent(ByteArrayExtension::GetInt(payload));
}

void BillingAgent::OnNotifyPurchasedTimes(const Net::Payload& payload) {
    // This notification holds a single pair of item and count, not a list as the item count
    // notification does.
    if (!OnNotifyPurchasedTimesEvent.IsEmpty())
        OnNotifyPurchasedTimesEvent(Net::Charge::ItemIDCountExtension::GetItemIDCount(payload));
}

void BillingAgent::GetShopData(const Net::Payload& payload) {
    const auto notify = CommonShopAttrDataNotifyExtension::GetCommonShopAttrDataNotify(payload);
    // A payload that decodes to nothing is dropped, because the subscribers take a reference and
    // need a real record behind it.
    if (notify && !OnGetShopDataNotifyEvent.IsEmpty())
        OnGetShopDataNotifyEvent(*notify);
}

} // namespace Dravik::ZQ

#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/BillingRecords.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// The billing service on the lobby connection: the wallet and purchase history, the server's shop table and orders.
/// One request of each kind is out at a time, and its slot is freed only once its callback has returned. A request
/// without a callback is sent but takes no slot, so nothing waits for its answer.
class BillingAgent final : public Net::ServiceCommandAgent, public Net::Billing::BillingCommands {
public:
    using BillingDataCallback = Delegate<const Net::Billing::BillingDataResponse&>;
    using ChargeCallback = Delegate<const Net::Charge::ChargeResponse&>;
    using CheckCallback = Delegate<bool>;

    Event<const std::vector<Net::Charge::ItemIDCount>&> OnNotifyItemCountEvent;
    Event<int32_t> OnNotifyPurchasedIDEvent;
    Event<const Net::Charge::ItemIDCount&> OnNotifyPurchasedTimesEvent;
    Event<const Net::Billing::CommonShopAttrDataNotify&> OnGetShopDataNotifyEvent;

    explicit BillingAgent(std::shared_ptr<Net::IServicePeer> peer);

    /// Dropped while another is out.
    void SendBillingDataRequest(BillingDataCallback callback);
    /// While another order is out the callback is answered at once with `OtherCharging` and no results.
    void SendOrderRequest(const Net::Billing::Order& order, ChargeCallback callback);
    /// Dropped while another is out, false. The answer is true when the client's table is out of date.
    bool SendCheckShopData(uint32_t hashCode, CheckCallback callback);

private:
    void OnBillingDataResponse(const Net::Payload& payload);
    void OnOrderResponse(const Net::Payload& payload);
    void OnCheckShopData(const Net::Payload& payload);
    void OnNotifyItemCount(const Net::Payload& payload);
    void OnNotifyPurchasedIDs(const Net::Payload& payload);
    void OnNotifyPurchasedTimes(const Net::Payload& payload);
    void GetShopData(const Net::Payload& payload);

    BillingDataCallback _onBillingDataCallback;
    ChargeCallback _onOrderCallback;
    CheckCallback _checkShopDataCallback;
};

} // namespace Dravik::ZQ

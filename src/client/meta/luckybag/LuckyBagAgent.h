#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/ChargeRecords.h"
#include "net/records/LuckyBagRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// The lucky-bag service on the lobby connection: the bags owned and their open histories, opening bags, and the
/// content table. One request of each kind is out at a time, the others dropped with their callbacks never called; a
/// slot is freed once its callback has returned, and a request without a callback takes none.
class LuckyBagAgent final : public Net::ServiceCommandAgent, public Net::LuckyBag::LuckyBagCommands {
public:
    using DataCallback = Delegate<const Net::LuckyBag::LuckyBagDataResponse&>;
    using OpenCallback = Delegate<const Net::Charge::ChargeResponse&>;
    using CheckCallback = Delegate<bool>;

    Event<const std::vector<Net::Charge::ItemIDCount>&> OnLuckyBagCountNotifyEvent;
    Event<const Net::LuckyBag::PlayerLuckyBagOpenData&> OnLuckyBagOpenDataNotifyEvent;
    Event<const Net::LuckyBag::CommonLuckyBagAttrDataNotify&> OnGetLuckyBagDataNotifyEvent;

    explicit LuckyBagAgent(std::shared_ptr<Net::IServicePeer> peer);

    void SendGetLuckyBagDataRequest(DataCallback callback);
    /// False when it was dropped because another open is out.
    bool SendOpenLuckyBagRequest(int32_t luckyBagID, int32_t count, OpenCallback callback);
    void SendCheckLuckyBagData(uint32_t hashCode, CheckCallback callback);

private:
    void OnGetLuckyBagDataResponse(const Net::Payload& payload);
    void OnOpenLuckyBagOpenResponse(const Net::Payload& payload);
    void OnCheckLuckyBagData(const Net::Payload& payload);
    void OnLuckyBagCountNotify(const Net::Payload& payload);
    void OnLuckyBagOpenDataNotify(const Net::Payload& payload);
    void GetLuckyBagDataNotify(const Net::Payload& payload);

    DataCallback _onGetLuckyBagDataRequestCallback;
    OpenCallback _onOpenLuckyBagRequestCallback;
    CheckCallback _onCheckLuckyBagDataCallback;
};

} // namespace Dravik::ZQ

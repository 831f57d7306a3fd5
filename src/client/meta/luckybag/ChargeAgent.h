#pragma once

#include "foundation/events/Delegate.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/ChargeRecords.h"

#include <vector>

namespace Dravik::ZQ {

/// The charge service on the lobby connection: asks the server to credit items. One request at a time; another is
/// dropped.
class ChargeAgent final : public Net::ServiceCommandAgent {
public:
    using ChargeCallback = Delegate<const Net::Charge::ChargeResponse&>;

    explicit ChargeAgent(std::shared_ptr<Net::IServicePeer> peer);

    void SendChargeRequest(const std::vector<Net::Charge::ItemIDCount>& items, ChargeCallback callback);

private:
    void OnChargeResponse(const Net::Payload& payload);

    ChargeCallback _onChargeCallback;
};

} // namespace Dravik::ZQ

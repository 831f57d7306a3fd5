#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/BroadcastRecords.h"

namespace Dravik::ZQ {

/// Hears the server's announcements on the global connection. It asks nothing.
class BroadcastAgent final : public Net::ServiceCommandAgent {
public:
    Event<const Net::Broadcast::BroadcastMessageNotify&> OnBroadcastMessageNotifyAction;

    explicit BroadcastAgent(std::shared_ptr<Net::IServicePeer> peer);

private:
    void OnBroadcastMessageNotify(const Net::Payload& payload);
};

} // namespace Dravik::ZQ

#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/SalonRecords.h"

#include <cstdint>

namespace Dravik::ZQ::Salon {

/// Presence in the shared lobby scene, on the lobby connection: joining and leaving, the player's own movement, and
/// the other players' movement, arrivals and departures.
class Agent final : public Net::ServiceCommandAgent {
public:
    enum Command : int16_t {
        Join = 0,
        JoinNotify = 1,
        Leave = 2,
        LeaveNotify = 3,
        Update = 4,
        UpdateTransformNotify = 5,
    };
    using Callback = Delegate<bool>;

    Event<int64_t> OnJoinNotifyHandler;
    Event<const Net::Salon::Member&> OnUpdateNotifyHandler;
    Event<int64_t> OnLeaveNotifyHandler;

    explicit Agent(std::shared_ptr<Net::IServicePeer> peer);

    /// While a join with a callback waits for its answer, another join is dropped. Without a callback nothing waits.
    void SendJoin(Callback callback);
    void SendLeave(Callback callback);
    void SendUpdate(const Net::Salon::Member& member);

private:
    void OnJoinResp(const Net::Payload& payload);
    void OnJoinNotify(const Net::Payload& payload);
    void OnLeaveResp(const Net::Payload& payload);
    void OnLeaveNotify(const Net::Payload& payload);
    void OnUpdateTransformNotify(const Net::Payload& payload);

    Callback _onJoinRespHandler;
    Callback _onLeaveRespHandler;
};

} // namespace Dravik::ZQ::Salon

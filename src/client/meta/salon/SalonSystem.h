#pragma once

#include "client/host/SceneSingleton.h"
#include "foundation/events/Event.h"
#include "net/records/SalonRecords.h"

#include <cstdint>
#include <memory>

namespace Dravik::ZQ {

namespace Salon {
class Agent;
}

/// Presence in the shared lobby scene: the salon joins and leaves through it, the movement sender sends the player's
/// updates, and the scene hears the other players here. It lives with its scene; made before any login it sends and
/// hears nothing.
class SalonSystem final : public SceneSingleton<SalonSystem> {
public:
    Event<int64_t> JoinNotifyHandler;
    Event<const Net::Salon::Member&> UpdateNotifyHandler;
    Event<int64_t> LeaveNotifyHandler;

    SalonSystem();
    ~SalonSystem() override;

    void SendJoin(Delegate<bool> callback);
    void SendLeave(Delegate<bool> callback);
    void SendUpdate(const Net::Salon::Member& member);

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnJoinNotify(int64_t playerID);
    void OnUpdateNotify(const Net::Salon::Member& member);
    void OnLeaveNotify(int64_t playerID);

    std::unique_ptr<Salon::Agent> _salonAgent;
    /// A join went out and no leave since.
    bool _joined = false;
};

} // namespace Dravik::ZQ

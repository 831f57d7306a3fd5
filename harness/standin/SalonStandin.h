#pragma once

#include "harness/standin/LoginStandin.h"
#include "net/records/SalonRecords.h"

#include <cstdint>
#include <map>

namespace Dravik::Standin {

/// Presence in the shared lobby scene, behind the lobby service: who is in it, and each one's last movement, which a
/// newcomer is given at once. A member's update goes to every other member, under the member's own id whatever the
/// record says; a join and a leave are announced to the others. Nothing outlives the stand-in. Everything runs under
/// the gateway's lock.
class SalonStandin {
public:
    explicit SalonStandin(LoginStandin& login);

    size_t MemberCount() const { return _members.size(); }

private:
    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Join(int64_t playerId);
    void Leave(int64_t playerId);
    void Update(int64_t playerId, const Net::Payload& payload);
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);

    LoginStandin& _login;
    /// By player: the last update, if one came.
    std::map<int64_t, std::optional<Net::Salon::Member>> _members;
};

} // namespace Dravik::Standin

#include "harness/standin/SalonStandin.h"

#include "net/codec/SingleValuePayload.h"

namespace Dravik::Standin {
namespace {

enum Command : int16_t { Join = 0, JoinNotify = 1, Leave = 2, LeaveNotify = 3, Update = 4, UpdateNotify = 5 };

} // namespace

SalonStandin::SalonStandin(LoginStandin& login) : _login(login) {
    // Both callbacks capture `this` and are not withdrawn here, so this object must outlive their
    // use by `login`.
    login.Register(LoginStandin::kLobbyServiceId, Net::SubsystemCategory::SalonSystem,
                   [this](GatewayLink& link, int16_t command, const Net::Payload& payload) {
                       Handle(link.PlayerId, command, payload);
                   });
    // A player who leaves the lobby service, or the game, leaves the salon with it.
    login.OnLeft(LoginStandin::kLobbyServiceId, [this](GatewayLink& link) {
        // Erasing first keeps the leaver out of the loop, and a player who was not a member causes
        // no notice.
        if (_members.erase(link.PlayerId)) {
            for (const auto& [other, last] : _members)
                Send(other, LeaveNotify, ByteArrayExtension::GetBytes(link.PlayerId));
        }
    });
}

void SalonStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    switch (command) {
    case Command::Join: return Join(playerId);
    case Command::Leave: return Leave(playerId);
    case Command::Update: return Update(playerId, payload);
    default: return;
    }
}

void SalonStandin::Join(int64_t playerId) {
    // Read before the insertion below: a repeated join is answered again and gets the last updates
    // again, but is not announced twice.
    const bool isNew = !_members.contains(playerId);
    Send(playerId, Command::Join, ByteArrayExtension::GetBytes(uint8_t{1}));
    for (const auto& [other, last] : _members) {
        if (other == playerId)
            continue;
        if (isNew)
            Send(other, JoinNotify, ByteArrayExtension::GetBytes(playerId));
        if (last)
            Send(playerId, UpdateNotify, Net::Salon::MemberExtension::GetBytes(*last));
    }
    // Leaves an existing entry alone, so a repeated join keeps the member's last update.
    _members.try_emplace(playerId);
}

void SalonStandin::Leave(int64_t playerId) {
    const bool wasIn = _members.erase(playerId) != 0;
    Send(playerId, Command::Leave, ByteArrayExtension::GetBytes(static_cast<uint8_t>(wasIn ? 1 : 0)));
    for (const auto& [other, last] : _members)
        Send(other, LeaveNotify, ByteArrayExtension::GetBytes(playerId));
}

void SalonStandin::Update(int64_t playerId, const Net::Payload& payload) {
    // An update does not make its sender a member; before a join it is dropped undecoded.
    const auto found = _members.find(playerId);
    if (found == _members.end())
        return;
    Net::Salon::Member member = Net::Salon::MemberExtension::GetMember(payload);
    member.PlayerID = playerId;
    found->second = member;
    const auto relayed = Net::Salon::MemberExtension::GetBytes(member);
    for (const auto& [other, last] : _members) {
        if (other != playerId)
            Send(other, UpdateNotify, relayed);
    }
}

void SalonStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _login.SendToPlayer(playerId, LoginStandin::kLobbyServiceId, Net::SubsystemCategory::SalonSystem, command, payload);
}

} // namespace Dravik::Standin

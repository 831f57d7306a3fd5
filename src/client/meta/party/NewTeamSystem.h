#pragma once

#include "client/host/Singleton.h"
#include "foundation/events/Event.h"
#include "net/records/TeamSystemRecords.h"

#include <cstdint>
#include <memory>

namespace Dravik::ZQ {

namespace NewTeam {
class TeamAgent;
}

/// The party as the request-and-answer protocol keeps it: its id, preset and members, replaced by every notification.
/// A refused request shows its result in a confirm popup. It lives for the whole run; the first use under another
/// login forgets the stored party and speaks on the new login's global connection.
class NewTeamSystem final : public Singleton<NewTeamSystem> {
public:
    using Member = Net::TeamSystem::Member;
    using Status = Net::TeamSystem::Status;
    using TeamResult = Net::TeamSystem::TeamResult;

    Event<> OnUpdateTeamEvent;

    NewTeamSystem();
    ~NewTeamSystem() override;

    int64_t TeamID();
    int64_t PresetID();
    const Net::WireArray<Member>& Members();
    Status GetStatus() const { return _status; }

    /// The player: the login's id, the lobby's choice of character, idle.
    Member Myself();
    /// The chosen character with its default items, colour 0 and the player's name; nothing else.
    static Net::PlayerCustomData MyCustomData();

    void SendCreate();
    void SendUpdatePreset();
    void SendUpdateCustomData();
    void SendUpdateStatus();
    void SendLeave();

protected:
    void OnDestroyed() override;

private:
    /// The agent of the current login, made when the login is not the one bound.
    NewTeam::TeamAgent* Agent();
    void DropAgent();
    void HandleUpdateTeam(const Net::TeamSystem::TeamData& team);

    int64_t _teamID = 0;
    int64_t _presetID = 0;
    Net::WireArray<Member> _members;
    Status _status = Status::Idle;
    std::unique_ptr<NewTeam::TeamAgent> _agent;
    const void* _login = nullptr;
    int64_t _playerID = 0;
};

} // namespace Dravik::ZQ

/*
 * Keeps parties in a map by id and changes them on request. A request first looks up the sender's
 * party by scanning the members of the stored ones, so that no second index has to be kept in
 * step. A change that succeeds is answered to the sender first, and then the whole party goes out
 * to its members; a refusal is answered to the sender alone and leaves the party as it was.
 */
#include "harness/standin/NewTeamStandin.h"

#include "net/codec/SingleValuePayload.h"

#include <algorithm>

namespace Dravik::Standin {

using namespace Net::TeamSystem;

namespace {

enum Command : int16_t {
    CreateRpc = 31,
    UpdatePresetRpc = 32,
    UpdateCustomDataRpc = 33,
    UpdateStatusRpc = 34,
    LeaveRpc = 36,
    UpdateNotify = 38,
};

std::vector<Member>& MembersOf(TeamData& team) {
    return team.Members ? *team.Members : team.Members.emplace();
}

} // namespace

// The pointer aims into the map, so it holds while other parties come and go, but dangles once
// this party is erased.
const TeamData* NewTeamStandin::TeamOf(int64_t playerId) const {
    for (const auto& [id, team] : _teams) {
        const auto& members = Net::OrEmpty(team.Members);
        if (std::any_of(members.begin(), members.end(),
                        [&](const Member& member) { return member.PlayerID == playerId; }))
            return &team;
    }
    return nullptr;
}

TeamData* NewTeamStandin::FindTeam(int64_t playerId) {
    return const_cast<TeamData*>(TeamOf(playerId));
}

void NewTeamStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    TeamData* team = FindTeam(playerId);
    // Call this only after the null check on `team`: it dereferences both the party and the search
    // result, which exists because the party was found through this very member.
    const auto own = [&]() -> Member& {
        auto& members = MembersOf(*team);
        return *std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.PlayerID == playerId; });
    };
    switch (command) {
    case CreateRpc: {
        if (team)
            return Answer(playerId, command, TeamResult::AlreadyInTeam);
        const auto request = UpdateTeamCommandExtension::Decoder{}(payload);
        TeamData& made = _teams[_nextTeamId];
        made.TeamID = _nextTeamId++;
        made.PresetID = request.PresetID;
        // The player is who the link says, and starts idle.
        made.Members.emplace({Member{playerId, request.Member.CustomData, Status::Idle}});
        Answer(playerId, command, TeamResult::Success);
        return Notify(made);
    }
    case UpdatePresetRpc:
        if (!team)
            return Answer(playerId, command, TeamResult::NotExist);
        // The host is whoever stands first in the list. When the host leaves, the next member
        // moves to the front and becomes the host without further steps.
        if (MembersOf(*team).front().PlayerID != playerId)
            return Answer(playerId, command, TeamResult::NotHost);
        team->PresetID = ByteArrayExtension::GetInt(payload);
        break;
    case UpdateCustomDataRpc:
        if (!team)
            return Answer(playerId, command, TeamResult::NotExist);
        own().CustomData = Net::PayloadExtension<Net::PlayerCustomData>::Decoder{}(payload);
        break;
    case UpdateStatusRpc: {
        if (!team)
            return Answer(playerId, command, TeamResult::NotExist);
        const int32_t status = ByteArrayExtension::GetInt(payload);
        // The range is checked before the cast, so a number outside 0 to `Battle` never reaches
        // the other members as a status.
        if (status < 0 || status > static_cast<int32_t>(Status::Battle))
            return Answer(playerId, command, TeamResult::NotExist);
        own().Status = static_cast<Status>(status);
        break;
    }
    case LeaveRpc: {
        if (!team)
            return Answer(playerId, command, TeamResult::NotTeammate);
        // Removed before the notification, so the one who leaves gets only the answer and the rest
        // see the party without them. A party left empty is erased, which keeps `front()` valid
        // for the stored ones.
        std::erase_if(MembersOf(*team), [&](const Member& member) { return member.PlayerID == playerId; });
        Answer(playerId, command, TeamResult::Success);
        if (MembersOf(*team).empty())
            _teams.erase(team->TeamID);
        else
            Notify(*team);
        return;
    }
    default: return;
    }
    Answer(playerId, command, TeamResult::Success);
    Notify(*team);
}

void NewTeamStandin::Answer(int64_t playerId, int16_t command, TeamResult result) {
    _send(playerId, Net::SubsystemCategory::TeamSubsystem, command,
          ByteArrayExtension::GetBytes(static_cast<int32_t>(result)));
}

void NewTeamStandin::Notify(const TeamData& team) {
    // Encoded once, as every member receives the same bytes.
    const auto payload = TeamDataExtension::GetBytes(team);
    for (const Member& member : Net::OrEmpty(team.Members))
        _send(member.PlayerID, Net::SubsystemCategory::TeamSubsystem, UpdateNotify, payload);
}

} // namespace Dravik::Standin

#pragma once

#include "harness/standin/MatchStandin.h"
#include "net/records/TeamSystemRecords.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Dravik::Standin {

/// The request-and-answer party protocol, codes 31 to 38 of the party category: a player makes a party of their own,
/// its first member is the host who alone changes the preset, each member sets only their own loadout and status, and
/// every change sends the whole party to every member. Every request is answered with its result. Everything runs
/// under the gateway's lock.
class NewTeamStandin {
public:
    explicit NewTeamStandin(PlayerSender send) : _send(std::move(send)) {}

    static bool Serves(int16_t command) { return command >= 31 && command <= 38; }
    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);

    /// The party the player is in, if any.
    const Net::TeamSystem::TeamData* TeamOf(int64_t playerId) const;

private:
    using TeamResult = Net::TeamSystem::TeamResult;

    Net::TeamSystem::TeamData* FindTeam(int64_t playerId);
    void Answer(int64_t playerId, int16_t command, TeamResult result);
    void Notify(const Net::TeamSystem::TeamData& team);

    PlayerSender _send;
    int64_t _nextTeamId = 1;
    std::map<int64_t, Net::TeamSystem::TeamData> _teams;
};

} // namespace Dravik::Standin

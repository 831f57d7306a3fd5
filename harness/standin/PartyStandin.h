#pragma once

#include "harness/standin/MatchStandin.h"
#include "net/records/TeamRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::Standin {

/// The party service behind the global service. Every signed-in player who asks gets a party of their own; a party has
/// a host, a game preset and up to kMaxMembers members, no more than the preset's team, each with a loadout and a
/// status; a party too large for its preset's team cannot get ready. Invitations and join
/// requests are remembered until answered, and only one who was invited or asked may be let in. The host alone may
/// remove a member, change the preset and answer a join request; when the host leaves, the next member leads. A
/// player who leaves or is removed gets a party of their own again. When every member is ready the party goes to
/// match-making; a member's loading complete lets match-making push the room's address. Everything runs under the
/// gateway's lock.
class PartyStandin {
public:
    static constexpr size_t kMaxMembers = 3;

    /// `name` gives a player's name as others see it.
    PartyStandin(PlayerSender send, std::function<std::string(int64_t playerId)> name, MatchStandin& match);

    /// Commands of the party category from a signed-in player.
    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);

    struct Member {
        int64_t PlayerID = 0;
        Net::PlayerCustomData CustomData{};
        Net::Team::PlayerStatus Status = Net::Team::PlayerStatus::Idle;
        /// Their link is lost and waits for its reconnect: the others see them away, and their Ready starts nothing.
        bool Away = false;
    };

    struct Party {
        int64_t TeamID = 0;
        int64_t HostPlayerID = 0;
        int32_t PresetID = 0;
        std::vector<Member> Members;
    };

    /// The player has signed out or lost their link for good: they leave their party at once and the next member
    /// leads. A party that is queued or in its match goes on without them; in the party room those who were ready
    /// must get ready again. Invitations to and from them lapse, and whoever is waiting on one hears that nobody
    /// answered. A place in a room that they were given and never took is given up.
    void OnSignedOut(int64_t playerId);
    /// The player's link lost its connection, or has it back. While it is lost the others see the member away
    /// (`PlayerStatus::Away`) and the party goes to no match; one lost after the party's match was found, before
    /// loading it, never plays it and leaves the party as on a sign-out.
    void SetAway(int64_t playerId, bool away);

    /// The party the player is in, if any.
    const Party* PartyOf(int64_t playerId) const;

    /// What the player owns and wears as that character, which fills in a member's loadout beyond the character the
    /// client names: outfits, dyes and items. Without it a member wears nothing in particular.
    using LoadoutSource = std::function<Net::PlayerCustomData(int64_t playerId, int32_t characterId)>;
    void SetLoadoutOf(LoadoutSource loadout) { _loadout = std::move(loadout); }
    /// Told of each player whose party, or what it does, may have changed: joined, left, ready, queued or loaded.
    void SetOnChanged(std::function<void(int64_t playerId)> changed) { _changed = std::move(changed); }

private:
    using TeamResult = Net::Team::TeamResult;
    using TeamCommands = Net::Team::TeamCommands;

    Party* FindParty(int64_t playerId);
    Member* FindMember(Party& party, int64_t playerId);
    Party& CreateParty(int64_t playerId, int32_t presetId, std::optional<Net::PlayerCustomData> customData);
    /// Takes the player out of their party: the next member leads, an empty party goes, and the rest hear of it.
    /// Returns the loadout the player had there.
    /// `keepReadiness` keeps a queued party in the queue without the player, and the loading of a party in its match.
    std::optional<Net::PlayerCustomData> RemoveFromParty(int64_t playerId, bool keepReadiness = false);
    /// Moves the player out of any party and into this one, which everyone in it hears.
    void AddToParty(Party& party, int64_t playerId);
    /// Back to idle, out of the queue: a party that changes must be ready again.
    void ResetReady(Party& party);
    /// To every member but `except`.
    void BroadcastUpdate(const Party& party, int64_t except = 0);
    void BroadcastReadiness(const Party& party, int64_t except = 0);
    /// Tells `SetOnChanged` of every member.
    void NoteChanged(const Party& party);
    /// Sends a party whose members are all ready to match-making.
    void EnqueueIfAllReady(const Party& party);
    /// The refusal that stops a player from entering the party, or nothing.
    std::optional<TeamResult> RefuseEntry(const Party& party) const;
    /// The player's name and loadout as the character last chosen, or that character.
    Net::PlayerCustomData DefaultCustomData(int64_t playerId, std::optional<int32_t> characterId = std::nullopt) const;

    void OnCreateTeam(int64_t playerId, const Net::Payload& payload);
    void OnAnswerInvitation(int64_t playerId, const Net::Payload& payload);
    void OnLeave(int64_t playerId);
    void OnKick(int64_t playerId, const Net::Payload& payload);
    void OnInvite(int64_t playerId, const Net::Payload& payload);
    void OnAskToJoin(int64_t playerId, const Net::Payload& payload);
    void OnAnswerJoinRequest(int64_t playerId, const Net::Payload& payload);
    void OnChangeCharacter(int64_t playerId, const Net::Payload& payload);
    void OnChangeGameMode(int64_t playerId, const Net::Payload& payload);
    void OnSetStatus(int64_t playerId, Net::Team::PlayerStatus status);
    void OnUpdateCustomData(int64_t playerId, const Net::Payload& payload);

    template <typename Record>
    void Send(int64_t playerId, TeamCommands command, const Record& record);
    template <typename Response>
    void Answer(int64_t playerId, TeamResult result);

    PlayerSender _send;
    std::function<std::string(int64_t)> _name;
    LoadoutSource _loadout;
    std::function<void(int64_t)> _changed;
    MatchStandin& _match;
    int64_t _nextTeamId = 1;
    std::map<int64_t, Party> _parties;
    std::map<int64_t, int64_t> _partyOfPlayer;
    /// Open invitations: (invited player, party) to the member who invited.
    std::map<std::pair<int64_t, int64_t>, int64_t> _invitations;
    /// Open join requests: (host asked, player asking).
    std::set<std::pair<int64_t, int64_t>> _joinRequests;
    /// The character each player chose last, also before they had a party.
    std::map<int64_t, int32_t> _chosenCharacter;
};

} // namespace Dravik::Standin

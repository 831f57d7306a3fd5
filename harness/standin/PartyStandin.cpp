/*
 * Keeps the parties of the players and answers their team requests. Handle turns each command into
 * one handler, which checks the request, changes the party, answers the sender and then broadcasts
 * the new state to the members. Parties are stored by team id, with an index from player to team
 * beside them, and the two must change together; CreateParty, AddToParty and RemoveFromParty do
 * that. Open invitations and join requests are remembered until they are answered or one of the
 * two players signs out. A party whose members are all ready and present is handed to the match
 * service, and most changes to a party first ask that service whether it is queued.
 */
#include "harness/standin/PartyStandin.h"

#include "foundation/logging/Log.h"
#include "net/codec/PayloadExtension.h"

#include <algorithm>
#include <exception>

namespace Dravik::Standin {
namespace {

using namespace Net::Team;

// Handlers treat an empty result as an unreadable request and refuse it with UnknownError.
// Anything thrown while reading ends in the catch of Handle instead.
template <typename Record>
std::optional<Record> Decode(const Net::Payload& payload) {
    return Net::Serializer::Get<Record>(payload);
}

} // namespace

PartyStandin::PartyStandin(PlayerSender send, std::function<std::string(int64_t)> name, MatchStandin& match)
    : _send(std::move(send)), _name(std::move(name)), _match(match) {
    // The handler captures this object, so the match service must not call it after the party
    // service is gone. The party is looked up again by id because it may have been erased since it
    // was queued. Members go back to Idle and the change callback runs, but no team update is sent
    // from here.
    _match.OnCancelled = [this](int64_t teamId) {
        if (const auto party = _parties.find(teamId); party != _parties.end()) {
            ResetReady(party->second);
            NoteChanged(party->second);
        }
    };
}

// Without a sender the record is dropped silently, so the party logic also runs with nobody
// listening.
template <typename Record>
void PartyStandin::Send(int64_t playerId, TeamCommands command, const Record& record) {
    if (_send)
        _send(playerId, Net::SubsystemCategory::TeamSubsystem, static_cast<int16_t>(command),
              Net::PayloadExtension<Record>::GetBytes(record));
}

// Fits only responses that carry nothing but a result; the command to send comes from the response
// type itself. Answers with more fields, such as a player name, are built by the handlers and go
// through Send.
template <typename Response>
void PartyStandin::Answer(int64_t playerId, TeamResult result) {
    Response response;
    response.Result = result;
    Send(playerId, response.Command, response);
}

// Goes from player to team id to party. Null means either that the player has no team or that the
// team is no longer stored, so callers need only one check.
const PartyStandin::Party* PartyStandin::PartyOf(int64_t playerId) const {
    const auto team = _partyOfPlayer.find(playerId);
    if (team == _partyOfPlayer.end())
        return nullptr;
    const auto party = _parties.find(team->second);
    return party == _parties.end() ? nullptr : &party->second;
}

// The const_cast is sound because this method is not const itself, so the party it reaches is not
// a const object.
PartyStandin::Party* PartyStandin::FindParty(int64_t playerId) {
    return const_cast<Party*>(PartyOf(playerId));
}

// The pointer leads into the member list, so it must not be kept across a call that adds or
// removes members.
PartyStandin::Member* PartyStandin::FindMember(Party& party, int64_t playerId) {
    const auto found =
        std::ranges::find_if(party.Members, [playerId](const Member& member) { return member.PlayerID == playerId; });
    return found == party.Members.end() ? nullptr : &*found;
}

// The character is the one passed in, else the player's last choice, else 0. The loadout is asked
// first and the character id and name are written over its result, so these two hold whatever the
// loadout returned. Outfits are kept only as a list of exactly four: a list of three becomes -1,
// -1, -1, -1.
Net::PlayerCustomData PartyStandin::DefaultCustomData(int64_t playerId, std::optional<int32_t> characterId) const {
    if (!characterId) {
        const auto chosen = _chosenCharacter.find(playerId);
        characterId = chosen == _chosenCharacter.end() ? 0 : chosen->second;
    }
    Net::PlayerCustomData data = _loadout ? _loadout(playerId, *characterId) : Net::PlayerCustomData{};
    data.CharacterID = *characterId;
    data.Name = _name ? _name(playerId) : std::string();
    if (!data.ItemIDs)
        data.ItemIDs.emplace();
    // What is not known is not worn: the room fills in the rest.
    if (!data.OutfitIDs || data.OutfitIDs->size() != 4)
        data.OutfitIDs.emplace(4, -1);
    // Items and dyes are made present even when empty, so a record from here has all its lists
    // set.
    if (!data.DyeID)
        data.DyeID.emplace();
    return data;
}

// Every failure that is thrown as a standard exception stops here, so one bad request does not
// reach the caller. The sender then gets no answer, only the log has a line, and changes made
// before the throw stay.
void PartyStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    try {
        switch (static_cast<TeamCommands>(command)) {
        case TeamCommands::CreateTeamReq: return OnCreateTeam(playerId, payload);
        case TeamCommands::JoinTeamReq: return OnAnswerInvitation(playerId, payload);
        case TeamCommands::LeaveTeamReq: return OnLeave(playerId);
        case TeamCommands::KickPlayerReq: return OnKick(playerId, payload);
        case TeamCommands::InviteFriendReq: return OnInvite(playerId, payload);
        case TeamCommands::JoinFriendTeamReq: return OnAskToJoin(playerId, payload);
        case TeamCommands::ReplyJoinFriendTeamReq: return OnAnswerJoinRequest(playerId, payload);
        case TeamCommands::ChangeCharacterReq: return OnChangeCharacter(playerId, payload);
        case TeamCommands::ChangeGameModeReq: return OnChangeGameMode(playerId, payload);
        // Ready, cancel and loading complete carry nothing to read, so they share one handler and
        // differ only in the status passed.
        case TeamCommands::SetReadyReq: return OnSetStatus(playerId, PlayerStatus::Ready);
        case TeamCommands::SetReadyCancelReq: return OnSetStatus(playerId, PlayerStatus::Idle);
        case TeamCommands::SetCompleteLoadingReq: return OnSetStatus(playerId, PlayerStatus::CompleteLoading);
        case TeamCommands::UpdateCustomDataReq: return OnUpdateCustomData(playerId, payload);
        default: FuncWarn("Party command {0} of player {1} is not a request", command, playerId); return;
        }
    } catch (const std::exception& error) {
        FuncWarn("Party command {0} of player {1} is unreadable: {2}", command, playerId, error.what());
    }
}

// The member list is the same for everyone, but the statuses are built for each recipient. With A
// ready and B ready but away, A receives Ready, Away while B receives Ready, Ready. Statuses stand
// in member order, so entry n of one list belongs to entry n of the other.
void PartyStandin::BroadcastUpdate(const Party& party, int64_t except) {
    UpdateTeamNotify notify;
    notify.TeamID = party.TeamID;
    notify.HostPlayerID = party.HostPlayerID;
    notify.CurrentPresetID = party.PresetID;
    notify.TeamPlayersInfo.emplace();
    for (const Member& member : party.Members)
        notify.TeamPlayersInfo->push_back({member.PlayerID, 0, member.CustomData});
    for (const Member& recipient : party.Members) {
        if (recipient.PlayerID == except)
            continue;
        // One who reads it is there: what reaches a lost link is read once it is back, so nobody sees himself away.
        notify.PlayersStatus.emplace();
        // Replaces the list made for the previous recipient; without it the statuses would pile up
        // from one recipient to the next.
        for (const Member& member : party.Members) {
            const bool away = member.Away && member.PlayerID != recipient.PlayerID;
            notify.PlayersStatus->push_back(away ? PlayerStatus::Away : member.Status);
        }
        Send(recipient.PlayerID, TeamCommands::UpdateTeamNotify, notify);
    }
    // The member left out of the broadcast is still reported here, since their state as others see
    // it may be what changed.
    NoteChanged(party);
}

void PartyStandin::NoteChanged(const Party& party) {
    if (!_changed)
        return;
    for (const Member& member : party.Members)
        _changed(member.PlayerID);
}

// Readiness is worked out over all members, including the one who is left out of the sending. One
// member away is enough to make it false, the same rule by which EnqueueIfAllReady decides.
void PartyStandin::BroadcastReadiness(const Party& party, int64_t except) {
    UpdateTeammateStatusNotify notify;
    notify.IsAllReady = std::ranges::all_of(
        party.Members, [](const Member& member) { return member.Status == PlayerStatus::Ready && !member.Away; });
    for (const Member& member : party.Members) {
        if (member.PlayerID != except)
            Send(member.PlayerID, TeamCommands::UpdateTeammateStatusNotify, notify);
    }
}

// Returns nothing when one more player may enter, else the reason to pass on. The queue is checked
// first, so a queued party answers Matching even if it is also full. With a team size of 3, a
// party of 3 is full; a size of 1 takes nobody and answers SingleRoom rather than TeamIsFull.
std::optional<TeamResult> PartyStandin::RefuseEntry(const Party& party) const {
    if (_match.IsQueued(party.TeamID))
        return TeamResult::Matching;
    // A party fights as one team of its preset.
    const auto teamSize = static_cast<size_t>(_match.PresetOf(party.PresetID).TeamSize);
    if (teamSize <= 1)
        return TeamResult::SingleRoom;
    if (party.Members.size() >= std::min(kMaxMembers, teamSize))
        return TeamResult::TeamIsFull;
    return std::nullopt;
}

// Does not take the player out of an earlier party: callers must have done so, or the old party
// would keep a member whose index entry points elsewhere. Nothing is sent from here either, so the
// caller broadcasts once its own answer is out.
PartyStandin::Party& PartyStandin::CreateParty(int64_t playerId, int32_t presetId,
                                               std::optional<Net::PlayerCustomData> customData) {
    const int64_t teamId = _nextTeamId++;
    Party& party = _parties[teamId];
    party.TeamID = teamId;
    party.HostPlayerID = playerId;
    party.PresetID = presetId;
    party.Members.push_back({playerId, customData ? *customData : DefaultCustomData(playerId), PlayerStatus::Idle});
    _partyOfPlayer[playerId] = teamId;
    return party;
}

// Returns the look the member had in the party, so that a following party can take it over;
// nothing when there was no party. With keepReadiness, as on signing out, a match already under
// way goes on for the others where it can. Without it the whole party is withdrawn and everybody
// starts again from Idle.
std::optional<Net::PlayerCustomData> PartyStandin::RemoveFromParty(int64_t playerId, bool keepReadiness) {
    Party* party = FindParty(playerId);
    // The party has to be found before this line, because the search goes through the very entry
    // erased here.
    _partyOfPlayer.erase(playerId);
    if (!party)
        return std::nullopt;
    // The one who goes is out of the party's room and its match, whatever comes next for them: told on the way out.
    struct TellOnReturn {
        // The destructor runs on each return below, after the broadcasts and after an empty party
        // is erased, so the callback finds the player already out. It must not throw: an exception
        // leaving a destructor ends the program.
        const std::function<void(int64_t)>& Changed;
        int64_t PlayerID;
        ~TellOnReturn() {
            if (Changed)
                Changed(PlayerID);
        }
    } const told{_changed, playerId};
    const auto member =
        std::ranges::find_if(party->Members, [playerId](const Member& entry) { return entry.PlayerID == playerId; });
    std::optional<Net::PlayerCustomData> customData;
    bool lostBeforeLoading = false;
    if (member != party->Members.end()) {
        customData = member->CustomData;
        // Read before the member is erased. It stays false if the player was not in the list, and
        // then no match is called off.
        lostBeforeLoading = member->Status != PlayerStatus::CompleteLoading;
        party->Members.erase(member);
    }
    // A match found for the party, which the one who went had not loaded yet, was asked for with them: it does not
    // start for the others without them.
    const bool calledOff =
        keepReadiness && lostBeforeLoading && !party->Members.empty() && _match.CallOff(party->TeamID, playerId);
    // One of three things happens to the match. If it was called off, the others return to Idle;
    // if readiness is kept, only the one who went is dropped; otherwise the whole party is
    // withdrawn.
    if (calledOff) {
        for (Member& other : party->Members)
            other.Status = PlayerStatus::Idle;
    } else if (keepReadiness) {
        _match.Drop(party->TeamID, playerId);
    } else {
        _match.Withdraw(party->TeamID);
    }
    _match.Forget(party->TeamID, playerId);
    // The last member takes the party along. The pointer is dead after the erase, hence the return
    // at once.
    if (party->Members.empty()) {
        _match.Forget(party->TeamID);
        _parties.erase(party->TeamID);
        return customData;
    }
    // New members are added at the end, so the front is the one who has been in the party longest.
    // If host A leaves A, B, C, then B becomes host.
    if (party->HostPlayerID == playerId)
        party->HostPlayerID = party->Members.front().PlayerID;
    if (keepReadiness) {
        // A party that is queued after the one who went had loaded goes on as it was, and a loading complete stands.
        // In the party room a Ready was given to play with the one who went: those who gave it choose again, and never
        // find themselves in a match they did not ask for.
        if (!calledOff && !_match.IsQueued(party->TeamID)) {
            for (Member& member : party->Members) {
                if (member.Status == PlayerStatus::Ready)
                    member.Status = PlayerStatus::Idle;
            }
        }
        BroadcastUpdate(*party);
        return customData;
    }
    // Here even a completed loading is cleared, unlike in the branch above.
    ResetReady(*party);
    BroadcastUpdate(*party);
    return customData;
}

// Open invitations and requests are settled first and the party is left last. RemoveFromParty is
// told to keep readiness, so those who are already loaded are not thrown out of their match.
void PartyStandin::OnSignedOut(int64_t playerId) {
    _match.GiveUpUntakenPlace(playerId);
    // Whoever invited the player, or was invited by them, waits no longer.
    for (auto invitation = _invitations.begin(); invitation != _invitations.end();) {
        // The key and the inviter are copied, not referenced, because they are still needed after
        // the entry is erased below.
        const auto [invited, teamId] = invitation->first;
        const int64_t inviter = invitation->second;
        if (invited != playerId && inviter != playerId) {
            ++invitation;
            continue;
        }
        invitation = _invitations.erase(invitation);
        // Only a waiting inviter is told. When it was the inviter who went, the invitation just
        // disappears, and a later acceptance is answered with NotExistTeam.
        if (invited == playerId) {
            InviteesPostBackNotify postBack;
            postBack.PlayerID = playerId;
            postBack.RespondType = TeamResult::NoRespondTeamInvite;
            Send(inviter, TeamCommands::InviteesPostBackNotify, postBack);
        }
    }
    for (auto request = _joinRequests.begin(); request != _joinRequests.end();) {
        // A copy again, as the entry is erased before its values are used. A waiting asker is
        // told; when the asker went, the host hears nothing now and gets NoPlayer on answering.
        const auto [host, asker] = *request;
        if (host != playerId && asker != playerId) {
            ++request;
            continue;
        }
        request = _joinRequests.erase(request);
        if (host == playerId) {
            ReplyJoinFriendTeamResp answer;
            answer.Result = TeamResult::NoRespondTeamInvite;
            answer.PlayerName = _name ? _name(playerId) : std::string();
            Send(asker, TeamCommands::ReplyJoinFriendTeamResp, answer);
        }
    }
    if (const Party* party = PartyOf(playerId)) {
        FuncInfo("Player {0} signed out of party {1}", playerId, party->TeamID);
        RemoveFromParty(playerId, true);
    }
}

// A repeated report of the same state does nothing, so the others are not told twice. A player
// without a party has no away state to keep.
void PartyStandin::SetAway(int64_t playerId, bool away) {
    Party* party = FindParty(playerId);
    Member* member = party ? FindMember(*party, playerId) : nullptr;
    if (!member || member->Away == away)
        return;
    // Lost once the party's match was found, before loading it: they never play it, as if they had closed the game.
    if (away && member->Status == PlayerStatus::Ready && party->Members.size() > 1 && _match.IsMatched(party->TeamID)) {
        FuncInfo("Player {0} of party {1} was lost before loading the match", playerId, party->TeamID);
        return OnSignedOut(playerId);
    }
    member->Away = away;
    // With nobody else in the party the flag is stored, but there is no one to tell.
    if (party->Members.size() < 2)
        return;
    FuncInfo("Player {0} of party {1} is {2}", playerId, party->TeamID, away ? "away" : "back");
    // The one who comes back hears the party as it stands now, with himself as he was.
    const int64_t except = away ? playerId : 0;
    BroadcastUpdate(*party, except);
    BroadcastReadiness(*party, except);
    // The return may be all the party was waiting for. If A pressed Ready while B was ready but
    // away, the party was not queued then, and it is queued now. A party that already has its
    // match must not be queued again.
    if (!away && !_match.IsMatched(party->TeamID))
        EnqueueIfAllReady(*party);
}

// Checks nothing itself: callers run RefuseEntry first. The team id is copied before the player
// leaves the old party, and the target is looked up again after it.
void PartyStandin::AddToParty(Party& party, int64_t playerId) {
    const int64_t teamId = party.TeamID;
    auto customData = RemoveFromParty(playerId);
    // The removal may have erased another party, never this one: it has a member other than the player.
    Party& target = _parties.at(teamId);
    // The newcomer keeps the look from the old party and starts Idle. The others are reset as
    // well, so a match begins only after everyone has confirmed the new line-up.
    target.Members.push_back({playerId, customData ? *customData : DefaultCustomData(playerId), PlayerStatus::Idle});
    _partyOfPlayer[playerId] = teamId;
    ResetReady(target);
    BroadcastUpdate(target);
}

// Takes the party out of the queue before clearing the statuses. It sends nothing, so callers that
// want the members to see the change must broadcast afterwards.
void PartyStandin::ResetReady(Party& party) {
    _match.Withdraw(party.TeamID);
    for (Member& member : party.Members)
        member.Status = PlayerStatus::Idle;
}

void PartyStandin::OnCreateTeam(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<CreateTeamReq>(payload);
    if (!request)
        return Answer<CreateTeamResp>(playerId, TeamResult::UnknownError);
    if (Party* party = FindParty(playerId)) {
        if (_match.IsQueued(party->TeamID))
            return Answer<CreateTeamResp>(playerId, TeamResult::Matching);
        // Back from a match, or the lobby opened again: the same party, with the host's preset, ready once more.
        _match.Forget(party->TeamID, playerId);
        // The preset sent by a member who is not the host is ignored, yet the request still resets
        // everyone's readiness.
        if (party->HostPlayerID == playerId)
            party->PresetID = request->PresetID;
        ResetReady(*party);
        Answer<CreateTeamResp>(playerId, TeamResult::Success);
        return BroadcastUpdate(*party);
    }
    Party& party = CreateParty(playerId, request->PresetID, std::nullopt);
    Answer<CreateTeamResp>(playerId, TeamResult::Success);
    BroadcastUpdate(party);
}

// The invitation must match in player, team and inviter. It is used up by any matching answer,
// even an acceptance that is then refused because the party is full or queued, and a new one is
// needed after that.
void PartyStandin::OnAnswerInvitation(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<JoinTeamReq>(payload);
    if (!request)
        return Answer<JoinTeamResp>(playerId, TeamResult::UnknownError);
    const auto invitation = _invitations.find({playerId, request->TeamUID});
    if (invitation == _invitations.end() || invitation->second != request->InviteMePlayerID)
        return Answer<JoinTeamResp>(playerId, TeamResult::NotExistTeam);
    // Copied because the entry it comes from is erased on the next line.
    const int64_t inviter = invitation->second;
    _invitations.erase(invitation);
    InviteesPostBackNotify postBack;
    postBack.PlayerID = playerId;
    postBack.RespondType = request->RespondType;
    // A refusal reaches the inviter with the response type the player sent. The player gets
    // Success, which here means only that the answer was taken.
    if (request->RespondType != TeamResult::AcceptTeamInvite) {
        Answer<JoinTeamResp>(playerId, TeamResult::Success);
        return Send(inviter, TeamCommands::InviteesPostBackNotify, postBack);
    }
    const auto party = _parties.find(request->TeamUID);
    if (party == _parties.end())
        return Answer<JoinTeamResp>(playerId, TeamResult::NotExistTeam);
    // Checked again although OnInvite did so, since the party may have filled up or been queued in
    // the meantime. The inviter gets no message in that case.
    if (const auto refusal = RefuseEntry(party->second))
        return Answer<JoinTeamResp>(playerId, *refusal);
    Answer<JoinTeamResp>(playerId, TeamResult::Success);
    AddToParty(party->second, playerId);
    Send(inviter, TeamCommands::InviteesPostBackNotify, postBack);
}

void PartyStandin::OnLeave(int64_t playerId) {
    Party* party = FindParty(playerId);
    if (!party)
        return Answer<LeaveTeamResp>(playerId, TeamResult::NotExistTeam);
    // Preset and size are read now because removing a lone member erases the party. If B leaves A,
    // B, C, then A and C get their update during the removal, and B gets the answer followed by
    // the update of the new party.
    const int32_t presetId = party->PresetID;
    const bool alone = party->Members.size() == 1;
    auto customData = RemoveFromParty(playerId);
    Answer<LeaveTeamResp>(playerId, TeamResult::Success);
    // One who leaves a party of others is at once the host of a party of their own; one alone just has none.
    if (!alone)
        BroadcastUpdate(CreateParty(playerId, presetId, customData));
}

void PartyStandin::OnKick(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<KickPlayerReq>(payload);
    KickPlayerResp answer;
    Party* party = FindParty(playerId);
    // The order matters: request and party are tested for presence before a later check reads
    // them. A host cannot kick themselves, which means the party always has a member left after
    // the removal.
    if (!request)
        answer.Result = TeamResult::UnknownError;
    else if (!party)
        answer.Result = TeamResult::NotExistTeam;
    else if (party->HostPlayerID != playerId)
        answer.Result = TeamResult::NotHost;
    else if (request->PlayerID == playerId || !FindMember(*party, request->PlayerID))
        answer.Result = TeamResult::NoPlayer;
    if (answer.Result != TeamResult::Success)
        return Send(playerId, TeamCommands::KickPlayerResp, answer);
    // The kicked player keeps look and preset and becomes host of a new party. The host's answer
    // and the kicked player's notice go out before the update of that party.
    const int64_t removed = request->PlayerID;
    const int32_t presetId = party->PresetID;
    answer.PlayerName = _name ? _name(removed) : std::string();
    auto customData = RemoveFromParty(removed);
    Send(playerId, TeamCommands::KickPlayerResp, answer);
    Answer<KickedTeamResp>(removed, TeamResult::Success);
    BroadcastUpdate(CreateParty(removed, presetId, customData));
}

void PartyStandin::OnInvite(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<InviteFriendReq>(payload);
    if (!request)
        return Answer<InviteFriendResp>(playerId, TeamResult::UnknownError);
    Party* party = FindParty(playerId);
    const std::string invitedName = _name ? _name(request->PlayerID) : std::string();
    if (!party)
        return Answer<InviteFriendResp>(playerId, TeamResult::NotExistTeam);
    if (request->PlayerID == playerId || FindMember(*party, request->PlayerID))
        return Answer<InviteFriendResp>(playerId, TeamResult::ExistTeam);
    // An empty name counts as being offline, so without a name lookup nobody can be invited.
    if (invitedName.empty())
        return Answer<InviteFriendResp>(playerId, TeamResult::Offline);
    if (const auto refusal = RefuseEntry(*party))
        return Answer<InviteFriendResp>(playerId, *refusal);
    // There is one invitation per invited player and team, and a later inviter replaces the
    // earlier one. If A and then B invite C to the same party, only an answer that names B is
    // accepted.
    _invitations[{request->PlayerID, party->TeamID}] = playerId;
    Answer<InviteFriendResp>(playerId, TeamResult::Success);
    InviteFriendNotify notify;
    notify.InviterPlayerID = playerId;
    notify.TeamUID = party->TeamID;
    notify.InviterPlayerName = _name ? _name(playerId) : std::string();
    notify.GamePresetID = party->PresetID;
    Send(request->PlayerID, TeamCommands::InviteFriendNotify, notify);
}

// The request is stored under the host at the time of asking, and only that player can answer it
// while still host. Asking twice keeps a single entry but notifies the host again.
void PartyStandin::OnAskToJoin(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<JoinFriendTeamReq>(payload);
    if (!request)
        return Answer<JoinFriendTeamResp>(playerId, TeamResult::UnknownError);
    Party* party = FindParty(request->PlayerID);
    if (!party)
        return Answer<JoinFriendTeamResp>(playerId, TeamResult::NotExistTeam);
    if (FindMember(*party, playerId))
        return Answer<JoinFriendTeamResp>(playerId, TeamResult::ExistTeam);
    if (const auto refusal = RefuseEntry(*party))
        return Answer<JoinFriendTeamResp>(playerId, *refusal);
    // The host decides, whichever member was asked.
    _joinRequests.insert({party->HostPlayerID, playerId});
    Answer<JoinFriendTeamResp>(playerId, TeamResult::Success);
    JoinFriendNotify notify;
    notify.PlayerID = playerId;
    notify.PlayerName = _name ? _name(playerId) : std::string();
    Send(party->HostPlayerID, TeamCommands::JoinFriendNotify, notify);
}

void PartyStandin::OnAnswerJoinRequest(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<ReplyJoinFriendTeamReq>(payload);
    ReplyJoinFriendTeamResp answer;
    answer.PlayerName = _name ? _name(playerId) : std::string();
    // An answer that cannot be read is refused to its sender, who would otherwise wait for nothing.
    if (!request) {
        answer.Result = TeamResult::UnknownError;
        return Send(playerId, TeamCommands::ReplyJoinFriendTeamResp, answer);
    }
    const int64_t asker = request->PlayerID;
    // Only the host who was asked may answer, and only once.
    Party* party = FindParty(playerId);
    // The request is erased last in this chain, so a player who is not the host cannot use it up.
    // A member who is not host gets NotHost; a player without a party, or without such a request,
    // gets NoPlayer.
    if (!party || party->HostPlayerID != playerId || !_joinRequests.erase({playerId, asker})) {
        answer.Result = party && party->HostPlayerID != playerId ? TeamResult::NotHost : TeamResult::NoPlayer;
        return Send(playerId, TeamCommands::ReplyJoinFriendTeamResp, answer);
    }
    // The host hears that the answer went through, the one who asked hears what it was: a host who refuses would
    // otherwise hear nothing at all, and his game would count the link lost for want of an answer.
    ReplyJoinFriendTeamResp done;
    done.Result = TeamResult::Success;
    done.PlayerName = _name ? _name(asker) : std::string();
    Send(playerId, TeamCommands::ReplyJoinFriendTeamResp, done);
    // A denial is passed on as such, and every other answer that is not an acceptance reaches the
    // asker as NoRespondTeamInvite.
    if (request->RespondType != TeamResult::AcceptTeamInvite) {
        answer.Result = request->RespondType == TeamResult::DenyTeamInvite ? TeamResult::DenyTeamInvite
                                                                           : TeamResult::NoRespondTeamInvite;
        return Send(asker, TeamCommands::ReplyJoinFriendTeamResp, answer);
    }
    // The party may have filled up or been queued since the question was asked. The reason goes to
    // the asker alone, as the host has already been answered.
    if (const auto refusal = RefuseEntry(*party)) {
        answer.Result = *refusal;
        return Send(asker, TeamCommands::ReplyJoinFriendTeamResp, answer);
    }
    answer.Result = TeamResult::AcceptTeamInvite;
    Send(asker, TeamCommands::ReplyJoinFriendTeamResp, answer);
    // The asker is told of the move before AddToParty sends the first update of the new party.
    ChangeToFriendTeamNotify moved;
    moved.PlayerName = answer.PlayerName;
    moved.Result = TeamResult::Success;
    Send(asker, TeamCommands::ChangeToFriendTeamNotify, moved);
    AddToParty(*party, asker);
}

void PartyStandin::OnChangeCharacter(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<ChangeCharacterReq>(payload);
    if (!request)
        return Answer<ChangeCharacterResp>(playerId, TeamResult::UnknownError);
    Party* party = FindParty(playerId);
    if (party && _match.IsQueued(party->TeamID))
        return Answer<ChangeCharacterResp>(playerId, TeamResult::Matching);
    if (request->CharacterID < 0)
        return Answer<ChangeCharacterResp>(playerId, TeamResult::IllegalCharacter);
    // A choice made before the party exists is the character the party will show.
    _chosenCharacter[playerId] = request->CharacterID;
    Answer<ChangeCharacterResp>(playerId, TeamResult::Success);
    if (!party)
        return;
    // The dereference relies on the player index and the member list agreeing.
    Member& member = *FindMember(*party, playerId);
    // Another character wears its own outfits and carries its own items.
    Net::PlayerCustomData changed = DefaultCustomData(playerId, request->CharacterID);
    // The colour index belongs to the place in the party, not to the character, so it is carried
    // over to the rebuilt record.
    changed.ColorIndex = member.CustomData.ColorIndex;
    member.CustomData = std::move(changed);
    BroadcastUpdate(*party);
}

void PartyStandin::OnChangeGameMode(int64_t playerId, const Net::Payload& payload) {
    const auto request = Decode<ChangeGameModeReq>(payload);
    Party* party = FindParty(playerId);
    if (!request)
        return Answer<ChangeGameModeResp>(playerId, TeamResult::UnknownError);
    if (!party)
        return Answer<ChangeGameModeResp>(playerId, TeamResult::NotExistTeam);
    if (party->HostPlayerID != playerId)
        return Answer<ChangeGameModeResp>(playerId, TeamResult::NotHost);
    if (_match.IsQueued(party->TeamID))
        return Answer<ChangeGameModeResp>(playerId, TeamResult::Matching);
    // A party larger than the new preset's team is not split here; OnSetStatus refuses its Ready
    // until it fits.
    party->PresetID = request->GameMode;
    ResetReady(*party);
    Answer<ChangeGameModeResp>(playerId, TeamResult::Success);
    BroadcastUpdate(*party);
}

void PartyStandin::OnSetStatus(int64_t playerId, PlayerStatus status) {
    Party* party = FindParty(playerId);
    if (!party)
        return Answer<SetStatusResp>(playerId, TeamResult::NotExistTeam);
    Member& member = *FindMember(*party, playerId);
    // Loading complete belongs to a match already found, so it skips the readiness broadcast and
    // the queueing below. The status is stored before the match service is told, because
    // RemoveFromParty reads it to decide whether a match can still be called off.
    if (status == PlayerStatus::CompleteLoading) {
        member.Status = status;
        Answer<SetStatusResp>(playerId, TeamResult::Success);
        BroadcastUpdate(*party);
        return _match.OnLoadComplete(playerId);
    }
    // Three members with a preset of team size 2 are refused here, which keeps an oversized party
    // out of the queue.
    if (status == PlayerStatus::Ready &&
        party->Members.size() > static_cast<size_t>(_match.PresetOf(party->PresetID).TeamSize))
        return Answer<SetStatusResp>(playerId, TeamResult::SingleRoom);
    // One member's cancel withdraws the whole party, while the others keep their Ready. The party
    // is queued again as soon as this member is ready once more.
    if (status == PlayerStatus::Idle)
        _match.Withdraw(party->TeamID);
    member.Status = status;
    Answer<SetStatusResp>(playerId, TeamResult::Success);
    BroadcastUpdate(*party);
    BroadcastReadiness(*party);
    EnqueueIfAllReady(*party);
    // Queued by the last Ready: friends see the party in match-making.
    NoteChanged(*party);
}

void PartyStandin::EnqueueIfAllReady(const Party& party) {
    // One whose link is lost is not there to play, whatever they said before.
    const bool allReady = std::ranges::all_of(
        party.Members, [](const Member& entry) { return entry.Status == PlayerStatus::Ready && !entry.Away; });
    // The test for no members is needed because all_of is true for an empty list. The queue test
    // keeps a party from being entered twice.
    if (!allReady || party.Members.empty() || _match.IsQueued(party.TeamID))
        return;
    // The looks go to the match as they are now; while the party is queued, the handlers that
    // change character or custom data refuse with Matching.
    std::vector<Net::Match::MatchInfo> members;
    for (const Member& entry : party.Members)
        members.push_back({entry.PlayerID, 0, entry.CustomData});
    _match.Enqueue(party.TeamID, party.PresetID, std::move(members));
}

void PartyStandin::OnUpdateCustomData(int64_t playerId, const Net::Payload& payload) {
    auto data = Decode<Net::PlayerCustomData>(payload);
    Party* party = FindParty(playerId);
    // An unreadable request is reported before a missing party when both apply.
    if (!data || !party)
        return Answer<UpdateCustomDataResp>(playerId, data ? TeamResult::NotExistTeam : TeamResult::UnknownError);
    if (_match.IsQueued(party->TeamID))
        return Answer<UpdateCustomDataResp>(playerId, TeamResult::Matching);
    // The client names only its character; the server knows the rest of what the player owns and wears.
    _chosenCharacter[playerId] = data->CharacterID;
    Net::PlayerCustomData stored = DefaultCustomData(playerId, data->CharacterID);
    stored.ColorIndex = data->ColorIndex;
    // Four empty slots name nothing: the server's own record of what is worn stands.
    const auto namesOutfits = [&] {
        return data->OutfitIDs && data->OutfitIDs->size() == 4 &&
               std::any_of(data->OutfitIDs->begin(), data->OutfitIDs->end(), [](int32_t id) { return id >= 0; });
    };
    // One named slot is enough to replace all four: 5, -1, -1, -1 is taken as it is, with three
    // slots empty, while -1 in every slot leaves the server's record.
    if (namesOutfits())
        stored.OutfitIDs = data->OutfitIDs;
    // An empty list counts as not sent, for dyes and items alike, so it cannot clear what the
    // loadout gave.
    if (data->DyeID && !data->DyeID->empty())
        stored.DyeID = data->DyeID;
    if (data->ItemIDs && !data->ItemIDs->empty())
        stored.ItemIDs = data->ItemIDs;
    FindMember(*party, playerId)->CustomData = std::move(stored);
    Answer<UpdateCustomDataResp>(playerId, TeamResult::Success);
    BroadcastUpdate(*party);
}

} // namespace Dravik::Standin

/*
 * Parties enter through Enqueue and wait in the queue until Gather puts some of them into one
 * room, either at once or from the gathering thread when their time is up. The room's addresses
 * are then held per player until that player reports its waiting room loaded, and PushRoom hands
 * each out once. CallOff, Withdraw, Drop and Forget undo these stages. The shared state is under
 * `_mutex`, which must be re-entrant because some methods call others that lock it again. Messages
 * are collected in an outbox under the lock and delivered by Flush after its release.
 */
#include "harness/standin/MatchStandin.h"

#include "foundation/logging/Log.h"
#include "net/codec/PayloadExtension.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <utility>

namespace Dravik::Standin {
namespace {

using namespace Net::Match;
using Net::OrEmpty;
using Net::PayloadExtension;

// Parses with exceptions on and comments in the JSON allowed. A missing file throws like a
// malformed one, so LoadMatchPresets handles both in one place.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("not found");
    return nlohmann::json::parse(in, nullptr, true, true);
}

/// The id that a referenced asset gives itself, as "gamedata/maps/Arena" gives its MapID.
int32_t IdOf(const std::filesystem::path& content, const nlohmann::json& reference, const char* idField) {
    // A number is taken as the id itself; null or another type gives 0.
    if (!reference.is_string())
        return reference.is_number_integer() ? reference.get<int32_t>() : 0;
    // The reference is a path below the content folder without its extension. An asset without the
    // field gives 0, while one that can't be read throws and costs the whole preset.
    return ReadJson(content / (reference.get<std::string>() + ".json")).value(idField, 0);
}

} // namespace

// A preset that fails is logged and left out while the others still load. A missing folder sets
// the error code instead of throwing and gives an empty map.
std::map<int32_t, MatchPreset> LoadMatchPresets(const std::filesystem::path& content) {
    std::map<int32_t, MatchPreset> presets;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(content / "gamedata" / "presets", missing)) {
        if (entry.path().extension() != ".json")
            continue;
        try {
            const nlohmann::json json = ReadJson(entry.path());
            MatchPreset preset;
            // At least 1, because Gather and OpenRoomsIn divide by the team size. The player count
            // is then raised to at least one team: TeamSize 4 with PlayerCount 2 gives 4.
            preset.TeamSize = std::max(1, json.value("TeamSize", preset.TeamSize));
            preset.PlayerCount = std::max(preset.TeamSize, json.value("PlayerCount", preset.PlayerCount));
            preset.SettingID = IdOf(content, json.value("SettingID", nlohmann::json()), "SettingID");
            preset.MapID = IdOf(content, json.value("MapID", nlohmann::json()), "MapID");
            // A file without a PresetID throws here before anything is stored. If two files share
            // an id, the one visited later wins, and directory order is unspecified.
            presets[json.at("PresetID").get<int32_t>()] = preset;
        } catch (const std::exception& error) {
            FuncError("The stand-in can't read the preset {0}: {1}", entry.path().string(), std::string(error.what()));
        }
    }
    return presets;
}

// Keeps a reference to `rooms`, which has to outlive the returned function. The players go into
// the plan in the order of the request, which Gather has arranged by teams.
RoomOpener OpenRoomsIn(RoomStandin& rooms, std::function<void(int32_t presetId, RoomPlan& plan)> fillPlan) {
    return [&rooms, fillPlan = std::move(fillPlan)](const RoomRequest& request) -> std::optional<RoomAddresses> {
        RoomPlan plan;
        for (const MatchInfo& player : request.Players) {
            const Net::PlayerCustomData& data = player.CustomData;
            RoomPlayer& place = plan.Players.emplace_back();
            place.PlayerID = player.PlayerID;
            place.Name = data.Name.value_or("");
            place.CharacterID = data.CharacterID;
            // Slots of -1 are empty: a loadout that wears nothing leaves the room its default outfit.
            const auto& outfits = OrEmpty(data.OutfitIDs);
            if (std::ranges::any_of(outfits, [](const auto& outfit) { return outfit >= 0; }))
                place.OutfitIDs.assign(outfits.begin(), outfits.end());
            const auto& dyes = OrEmpty(data.DyeID);
            place.DyeIDs.assign(dyes.begin(), dyes.end());
            // An empty list is a choice of no items; only an absent one leaves the character's own.
            if (data.ItemIDs)
                place.ItemIDs.emplace(data.ItemIDs->begin(), data.ItemIDs->end());
        }
        // The count below is rounded up to a multiple of this: 10 players in teams of 4 give (10 +
        // 3) / 4 * 4 = 12.
        plan.TeamSize = request.Preset.TeamSize;
        // The room wants whole teams.
        plan.PlayerCount = (request.Preset.PlayerCount + plan.TeamSize - 1) / plan.TeamSize * plan.TeamSize;
        plan.SettingID = request.Preset.SettingID;
        plan.MapID = request.Preset.MapID;
        // Runs last before the room opens, so it can override anything set above.
        if (fillPlan)
            fillPlan(request.PresetID, plan);
        const RoomTicket ticket = rooms.OpenRoom(std::move(plan));
        RoomAddresses addresses;
        // A player for whom the room has no connection info is left out of the map; Gather then
        // places them without an address.
        for (const MatchInfo& player : request.Players) {
            if (auto info = rooms.ConnectionInfo(ticket.RoomID, player.PlayerID))
                addresses[player.PlayerID] = std::move(*info);
        }
        return addresses;
    };
}

MatchStandin::MatchStandin(PlayerSender send, RoomOpener openRoom, std::map<int32_t, MatchPreset> presets,
                           std::chrono::milliseconds gatherTime)
    : _send(std::move(send)), _openRoom(std::move(openRoom)), _presets(std::move(presets)), _gatherTime(gatherTime) {
    // Without a gathering time there is no thread: Enqueue forces the gathering itself, no regular
    // status goes out, and a party whose room failed to open is tried again only when another one
    // joins the same preset's queue.
    if (_gatherTime.count() > 0)
        _gatherer = std::thread([this] { GatherLoop(); });
}

// The join happens after the lock is released, since the loop needs the mutex to see the flag and
// finish; joining under the lock would deadlock.
MatchStandin::~MatchStandin() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_gatherer.joinable())
        _gatherer.join();
}

// An unknown preset plays with the defaults of MatchPreset instead of being refused.
MatchPreset MatchStandin::PresetOf(int32_t presetId) const {
    const auto found = _presets.find(presetId);
    return found == _presets.end() ? MatchPreset{} : found->second;
}

// Only puts the message in the outbox. The caller holds `_mutex` and has to call Flush once it has
// let go of it.
void MatchStandin::Send(int64_t playerId, Net::SubsystemCategory category, int16_t command, Net::Payload payload) {
    _outbox.push_back({playerId, category, command, std::move(payload)});
}

// Swaps both lists out under the lock and calls out without it, so the receivers may call back
// into the match-making. Players get their messages before OnPlaced hears of the placing. Without
// a sender the messages are dropped.
void MatchStandin::Flush() {
    std::vector<Outgoing> out;
    std::vector<std::vector<int64_t>> placed;
    {
        const std::lock_guard lock(_mutex);
        out.swap(_outbox);
        placed.swap(_placedToTell);
    }
    if (_send) {
        for (const Outgoing& message : out)
            _send(message.PlayerID, message.Category, message.Command, message.Payload);
    }
    if (OnPlaced) {
        for (const auto& players : placed)
            OnPlaced(players);
    }
}

// True from queueing until the placed party is forgotten or called off, whereas IsQueued turns
// false as soon as a room is found.
bool MatchStandin::IsMatched(int64_t teamId) const {
    const std::lock_guard lock(_mutex);
    return _placedTeams.contains(teamId) ||
           std::ranges::any_of(_queue, [teamId](const Queued& queued) { return queued.TeamID == teamId; });
}

// True from the placing on, even while the address still waits for the player to load.
bool MatchStandin::HasRoom(int64_t playerId) const {
    const std::lock_guard lock(_mutex);
    return _teamOfPlayer.contains(playerId);
}

bool MatchStandin::IsQueued(int64_t teamId) const {
    const std::lock_guard lock(_mutex);
    return std::ranges::any_of(_queue, [teamId](const Queued& queued) { return queued.TeamID == teamId; });
}

// Takes no lock itself: the caller must hold `_mutex` while the queue is walked.
std::optional<int64_t> MatchStandin::QueuedTeamOf(int64_t playerId) const {
    for (const Queued& queued : _queue) {
        for (const MatchInfo& member : queued.Members) {
            if (member.PlayerID == playerId)
                return queued.TeamID;
        }
    }
    return std::nullopt;
}

void MatchStandin::Enqueue(int64_t teamId, int32_t presetId, std::vector<MatchInfo> members) {
    {
        const std::lock_guard lock(_mutex);
        // An empty party, one already waiting and one still placed are ignored without a word. A
        // party that has played must be forgotten before it can queue again.
        if (members.empty() || IsQueued(teamId) || _placedTeams.contains(teamId))
            return;
        _queue.push_back({teamId, presetId, std::move(members), std::chrono::steady_clock::now()});
        // Without a gathering time the room is forced open with whoever is there; otherwise only a
        // full one opens here and the thread does the rest.
        Gather(presetId, _gatherTime.count() <= 0);
    }
    Flush();
}

// Counts players, not parties, and includes the receiver's own: parties of 2 and 3 in one preset
// give 5. The time is in whole seconds and starts over when a room fails to open.
void MatchStandin::SendStatus(const Queued& party, int64_t playerId) {
    int32_t waiting = 0;
    for (const Queued& queued : _queue) {
        if (queued.PresetID == party.PresetID)
            waiting += static_cast<int32_t>(queued.Members.size());
    }
    MatchStatusNotify status;
    status.InMatchQueueCount = waiting;
    status.WaitMatchTime =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - party.Since).count();
    Send(playerId, Net::SubsystemCategory::ZQMatchManger, static_cast<int16_t>(MatchCommands::MatchStatusNotify),
         PayloadExtension<MatchStatusNotify>::GetBytes(status));
}

// Holds the lock except while it waits and while it flushes.
void MatchStandin::GatherLoop() {
    std::unique_lock lock(_mutex);
    auto lastStatus = std::chrono::steady_clock::now();
    while (!_stopping) {
        // There is no condition to check, as an early wake-up only means one more pass. Waking
        // every 50 ms bounds how late a due party is normally noticed.
        _wake.wait_for(lock, std::chrono::milliseconds(50));
        const auto now = std::chrono::steady_clock::now();
        if (now - lastStatus >= kStatusInterval) {
            lastStatus = now;
            for (const Queued& queued : _queue) {
                for (const MatchInfo& member : queued.Members) {
                    // Only members whose waiting room has loaded are told.
                    if (_loaded.contains(member.PlayerID))
                        SendStatus(queued, member.PlayerID);
                }
            }
        }
        // The presets are collected first because Gather erases from the queue, which must not
        // happen while it is walked. The set also makes each preset gather once a pass, however
        // many of its parties are due.
        std::set<int32_t> due;
        for (const Queued& queued : _queue) {
            if (now - queued.Since >= _gatherTime)
                due.insert(queued.PresetID);
        }
        // Forced by one overdue party, the room also takes younger parties of the same preset that
        // fit.
        for (const int32_t presetId : due)
            Gather(presetId, true);
        lock.unlock();
        Flush();
        lock.lock();
    }
}

// Tries to fill and open one room for the preset, with `_mutex` held by the caller. Nothing leaves
// the queue until the room is open.
void MatchStandin::Gather(int32_t presetId, bool force) {
    RoomRequest request;
    request.PresetID = presetId;
    request.Preset = PresetOf(presetId);
    const auto teamSize = static_cast<size_t>(request.Preset.TeamSize);
    // Unforced, a room counts as full when another whole team no longer fits. With teams of 4 and
    // room for 8, 4 players wait because 4 + 4 <= 8, while 5 players already open it.
    const auto capacity = static_cast<size_t>(std::min(request.Preset.PlayerCount, kMaxPlayersPerRoom));
    std::vector<int64_t> teams;
    // Parties are taken in queue order. With teams of 2 and room for 6, parties of 2, 1 and 2 give
    // a room of 3: after the single player 3 % 2 is not 0, so the last party stays queued.
    for (const Queued& queued : _queue) {
        // The room teams its places in order: a party keeps to a team of its own only if every party before it
        // filled one.
        if (queued.PresetID != presetId || queued.Members.size() > teamSize || request.Players.size() % teamSize != 0 ||
            request.Players.size() + queued.Members.size() > capacity)
            continue;
        // The team number is the party's position in `teams`, which later leads back from each
        // player to their party. The members are copied, so the queued ones stay as they were if
        // the room fails.
        const auto team = static_cast<int32_t>(teams.size());
        for (MatchInfo member : queued.Members) {
            member.TeamID = team;
            request.Players.push_back(std::move(member));
        }
        teams.push_back(queued.TeamID);
    }
    // Without a full room the parties wait for more, until their time is up.
    if (teams.empty() || (!force && request.Players.size() + teamSize <= capacity))
        return;
    std::optional<RoomAddresses> addresses;
    // Called with `_mutex` held, so an opener must not wait for another thread that needs it.
    // Having no opener counts as a failure to open.
    if (_openRoom)
        addresses = _openRoom(request);
    if (!addresses) {
        // The parties wait in the queue, for another gathering time; a cancel still takes them out.
        FuncWarn("No room could be opened for preset {0}; {1} players keep waiting", presetId, request.Players.size());
        // Restarting the clock keeps the thread from trying again on its very next pass.
        for (Queued& queued : _queue) {
            if (std::ranges::count(teams, queued.TeamID) > 0)
                queued.Since = std::chrono::steady_clock::now();
        }
        return;
    }
    // Queue and placed teams change under the same lock, so IsMatched never sees the party in
    // neither.
    std::erase_if(_queue, [&teams](const Queued& queued) { return std::ranges::count(teams, queued.TeamID) > 0; });
    for (const int64_t team : teams)
        _placedTeams.insert(team);
    // Flush passes this list to OnPlaced once the lock is released.
    std::vector<int64_t>& placed = _placedToTell.emplace_back();
    for (const MatchInfo& player : request.Players) {
        placed.push_back(player.PlayerID);
        _teamOfPlayer[player.PlayerID] = teams[static_cast<size_t>(player.TeamID)];
        if (const auto found = addresses->find(player.PlayerID); found != addresses->end())
            _addresses[player.PlayerID] = found->second;
        // Players who loaded before the room was found get it now; the others get it from
        // OnLoadComplete.
        if (_loaded.contains(player.PlayerID))
            PushRoom(player.PlayerID);
    }
    FuncInfo("Opened a room of preset {0} for {1} players in {2} parties", presetId, request.Players.size(),
             teams.size());
}

// Does nothing without a waiting address, so it can be called whenever a player loads. Taking the
// address out makes the hand-out happen once, and for a placed player its absence is what CallOff
// reads as already having the room.
void MatchStandin::PushRoom(int64_t playerId) {
    const auto found = _addresses.find(playerId);
    if (found == _addresses.end())
        return;
    Net::RoomConnectionInfo info = found->second;
    info.PlayerId = playerId;
    // Kept after the hand-out so that GiveUpUntakenPlace can still name the place.
    _roomTokens[playerId] = info.Token.value_or("");
    _addresses.erase(found);
    _loaded.erase(playerId);
    Send(playerId, Net::SubsystemCategory::ZQMatchManger, static_cast<int16_t>(MatchCommands::MatchSuccessNotify),
         PayloadExtension<MatchSuccessNotify>::GetBytes(MatchSuccessNotify{}));
    Send(playerId, Net::SubsystemCategory::RoomSystem, 1, Net::RoomConnectionInfoExtension::GetBytes(info));
}

// Loading and placing can come in either order, and whichever comes second sends the room.
void MatchStandin::OnLoadComplete(int64_t playerId) {
    {
        const std::lock_guard lock(_mutex);
        // A waiting room loaded for a match that was called off meanwhile waits for nothing.
        if (const auto calledOff = _calledOff.find(playerId); calledOff != _calledOff.end()) {
            SendCalledOff(playerId, calledOff->second);
            _calledOff.erase(calledOff);
        } else {
            // Marked before PushRoom, which clears the mark if it sends a room. Otherwise the mark
            // stays, and Gather pushes the room later.
            _loaded.insert(playerId);
            PushRoom(playerId);
            for (const Queued& queued : _queue) {
                const auto isMember = [playerId](const MatchInfo& member) { return member.PlayerID == playerId; };
                if (std::ranges::any_of(queued.Members, isMember))
                    SendStatus(queued, playerId);
            }
        }
    }
    Flush();
}

// The notice names the lost player, not the one who receives it.
void MatchStandin::SendCalledOff(int64_t playerId, int64_t lostPlayerId) {
    MatchCancelNotify cancelled;
    cancelled.Result = MatchResult::Success;
    cancelled.PlayerID = lostPlayerId;
    Send(playerId, Net::SubsystemCategory::ZQMatchManger, static_cast<int16_t>(MatchCommands::MatchCancelNotify),
         PayloadExtension<MatchCancelNotify>::GetBytes(cancelled));
}

// Returns true only if the match-making ended for the whole party. It is false for a party neither
// queued nor placed, for a lost player with no address left waiting, and when the others play on.
// Say A, B and C are placed and A has its room: if C is lost with its address unsent, only C is
// taken out and the result is false. Had nobody received a room, all three would be cleared and
// the result true.
bool MatchStandin::CallOff(int64_t teamId, int64_t lostPlayerId) {
    std::optional<Net::RoomConnectionInfo> forsaken;
    {
        const std::lock_guard lock(_mutex);
        std::vector<int64_t> members;
        if (const auto queued = std::ranges::find(_queue, teamId, &Queued::TeamID); queued != _queue.end()) {
            for (const MatchInfo& member : queued->Members)
                members.push_back(member.PlayerID);
            _queue.erase(queued);
        } else if (_placedTeams.contains(teamId)) {
            for (const auto& [player, team] : _teamOfPlayer) {
                if (team == teamId)
                    members.push_back(player);
            }
            // A member who has its room plays on in it, and the one lost, who never came, is out of it from its
            // start.
            if (std::ranges::any_of(members, [this](int64_t player) { return !_addresses.contains(player); })) {
                const auto lost = _addresses.find(lostPlayerId);
                if (lost == _addresses.end())
                    return false;
                // Copied out so that ForsakeRoom can be called with it after the lock is released.
                forsaken = lost->second;
                _addresses.erase(lost);
            }
            if (forsaken) {
                _teamOfPlayer.erase(lostPlayerId);
                _loaded.erase(lostPlayerId);
            } else {
                // Goes through the collected ids, as the map they came from is being erased from.
                for (const int64_t player : members) {
                    _addresses.erase(player);
                    _teamOfPlayer.erase(player);
                }
                _placedTeams.erase(teamId);
            }
        } else {
            return false;
        }
        if (forsaken) {
            FuncInfo("Player {0} of party {1} was lost before loading: the match goes on without them", lostPlayerId,
                     teamId);
        }
        // Members whose waiting room has loaded hear of it now. The others are noted in
        // `_calledOff` and told by OnLoadComplete, since nothing listens on their side yet. If the
        // match goes on, nobody is told.
        for (const int64_t player : forsaken ? std::vector<int64_t>{} : members) {
            if (player == lostPlayerId)
                _loaded.erase(player);
            else if (_loaded.erase(player))
                SendCalledOff(player, lostPlayerId);
            else
                _calledOff[player] = lostPlayerId;
        }
        if (!forsaken)
            FuncInfo("Match-making of party {0} called off: player {1} was lost before loading", teamId, lostPlayerId);
    }
    Flush();
    if (forsaken) {
        if (ForsakeRoom)
            ForsakeRoom(*forsaken);
        return false;
    }
    return true;
}

// Taking the token out under the lock means a second call finds nothing, and the callback runs
// without the lock. An empty token is dropped without a call.
void MatchStandin::GiveUpUntakenPlace(int64_t playerId) {
    std::string token;
    {
        const std::lock_guard lock(_mutex);
        const auto found = _roomTokens.find(playerId);
        if (found == _roomTokens.end())
            return;
        token = std::exchange(found->second, {});
        _roomTokens.erase(found);
    }
    if (ForsakeUntakenPlace && !token.empty())
        ForsakeUntakenPlace(token);
}

// Takes one member out of a waiting party and leaves placed parties alone.
void MatchStandin::Drop(int64_t teamId, int64_t playerId) {
    const std::lock_guard lock(_mutex);
    _loaded.erase(playerId);
    for (Queued& queued : _queue) {
        if (queued.TeamID == teamId)
            std::erase_if(queued.Members, [playerId](const MatchInfo& member) { return member.PlayerID == playerId; });
    }
    // A party without members would pass the size checks in Gather and be placed with nobody in
    // it.
    std::erase_if(_queue, [teamId](const Queued& queued) { return queued.TeamID == teamId && queued.Members.empty(); });
}

// Tells nobody and returns whether the party was waiting; a placed party is not affected.
bool MatchStandin::Withdraw(int64_t teamId) {
    const std::lock_guard lock(_mutex);
    // Its members leave the waiting room they loaded: the next time the party is queued they load another one.
    for (const Queued& queued : _queue) {
        if (queued.TeamID == teamId) {
            for (const MatchInfo& member : queued.Members)
                _loaded.erase(member.PlayerID);
        }
    }
    return std::erase_if(_queue, [teamId](const Queued& queued) { return queued.TeamID == teamId; }) > 0;
}

void MatchStandin::Forget(int64_t teamId, int64_t playerId) {
    const std::lock_guard lock(_mutex);
    _calledOff.erase(playerId);
    const auto found = _teamOfPlayer.find(playerId);
    // A player who has moved on to another party keeps that party's place when a late call names
    // the old one.
    if (found == _teamOfPlayer.end() || found->second != teamId)
        return;
    _teamOfPlayer.erase(found);
    _addresses.erase(playerId);
    _roomTokens.erase(playerId);
    _loaded.erase(playerId);
    // The last player to be forgotten frees the party, which Enqueue then accepts again.
    if (std::ranges::none_of(_teamOfPlayer, [teamId](const auto& entry) { return entry.second == teamId; }))
        _placedTeams.erase(teamId);
}

// Collects the players first, because the call for each one erases from the map being searched.
void MatchStandin::Forget(int64_t teamId) {
    const std::lock_guard lock(_mutex);
    std::vector<int64_t> players;
    for (const auto& [player, team] : _teamOfPlayer) {
        if (team == teamId)
            players.push_back(player);
    }
    for (const int64_t player : players)
        Forget(teamId, player);
    // Also frees a party of which no player was left in the map, for which the loop above did
    // nothing.
    _placedTeams.erase(teamId);
}

// Serves the cancel request only and ignores other commands. One member's cancel takes the whole
// party out of the queue.
void MatchStandin::Handle(int64_t playerId, int16_t command, const Net::Payload&) {
    if (command != static_cast<int16_t>(MatchCommands::CancelMatchReq))
        return;
    std::optional<int64_t> team;
    {
        const std::lock_guard lock(_mutex);
        CancelMatchResp answer;
        team = QueuedTeamOf(playerId);
        // A party that already has its room is no longer queued, so it gets NoMatching and keeps
        // its place.
        answer.Result = team ? MatchResult::Success : MatchResult::NoMatching;
        // The members whose waiting room listens, taken before the withdrawal forgets that they loaded it.
        std::vector<int64_t> members;
        for (const Queued& queued : _queue) {
            if (team && queued.TeamID == *team) {
                for (const MatchInfo& member : queued.Members) {
                    if (_loaded.contains(member.PlayerID))
                        members.push_back(member.PlayerID);
                }
            }
        }
        if (team)
            Withdraw(*team);
        // The answer is queued ahead of the notices. The player who cancelled gets a notice as
        // well if their waiting room had loaded.
        Send(playerId, Net::SubsystemCategory::ZQMatchManger, static_cast<int16_t>(MatchCommands::CancelMatchResp),
             PayloadExtension<CancelMatchResp>::GetBytes(answer));
        MatchCancelNotify cancelled;
        cancelled.Result = MatchResult::Success;
        cancelled.PlayerID = playerId;
        for (const int64_t member : members)
            Send(member, Net::SubsystemCategory::ZQMatchManger, static_cast<int16_t>(MatchCommands::MatchCancelNotify),
                 PayloadExtension<MatchCancelNotify>::GetBytes(cancelled));
    }
    Flush();
    // Called after the lock is released and the messages are out, and only if a party was really
    // withdrawn.
    if (team && OnCancelled)
        OnCancelled(*team);
}

} // namespace Dravik::Standin

/*
 * Answers friend commands from signed-in players and pushes the outcome to the other player
 * concerned. Handle picks the operation, the operation changes the per-player lists, saves them,
 * and then sends, so a reply goes out after the change it reports has been handed to Save. DataOf
 * builds what one player sees of another from accounts, party, connection and flags at the moment
 * of sending; it is not cached. Status news runs through TellFriends, which also records what was
 * told, so that TellFriendsOfAChange can stay silent when nothing visible differs.
 */
#include "harness/standin/FriendStandin.h"

#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "harness/standin/JsonFile.h"
#include "net/codec/SingleValuePayload.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Dravik::Standin {

using namespace Net::Friend;

namespace {

constexpr auto kCategory = Net::SubsystemCategory::FriendSubsystem;

using enum FriendCommands::Command;

// Removes the first match and says whether there was one. One is enough, since Add checks for a
// waiting request before it appends and NoteMet erases an id before putting it back.
bool Erase(std::vector<int64_t>& ids, int64_t id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return false;
    ids.erase(found);
    return true;
}

bool Contains(const std::vector<int64_t>& ids, int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The callbacks capture this, so the object has to stay where it is for as long as the login or
// its gateway may call them.
FriendStandin::FriendStandin(LoginStandin& login, std::filesystem::path dataDir) : _login(login) {
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "friends.json";
    }
    // The stored lists come in before the handlers are registered, so the first command or join
    // already works on them.
    Load();
    login.Register(LoginStandin::kGlobalServiceId, kCategory,
                   [this](GatewayLink& link, int16_t command, const Net::Payload& payload) {
                       Handle(link.PlayerId, command, payload);
                   });
    login.OnJoined(LoginStandin::kGlobalServiceId, [this](GatewayLink& link) { OnJoined(link.PlayerId); });
    login.OnLeft(LoginStandin::kGlobalServiceId, [this](GatewayLink& link) {
        _flags.erase(link.PlayerId);
        // The gateway takes a link out of the service before reporting it as left, so this link no
        // longer counts. Another connected link of the same player keeps them online, and then no
        // sign-out time is written.
        if (!IsOnline(link.PlayerId)) {
            _logoutTimes[link.PlayerId] = TimeX::UtcNow().ToUnixSeconds();
            Save();
        }
        TellFriends(link.PlayerId);
    });
    // A link that loses its connection is offline to friends until it comes back, as a game that crashed is, whether
    // or not the player is in a party; one that comes back is online again.
    login.Gateway().OnConnection([this](const GatewayLink& link, bool) { TellFriendsOfAChange(link.PlayerId); });
}

void FriendStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    // Creates an empty entry on a player's first command, whatever that command is. The reference
    // stays valid while the operations below add entries for other players, as a std::map does not
    // move its elements.
    Lists& lists = _players[playerId];
    switch (command) {
    case FindFriendList:
        return SendList(playerId, FindFriendListResp, FriendResult::Success,
                        {lists.Friends.begin(), lists.Friends.end()});
    case FindRecentList: return SendList(playerId, FindRecentListResp, FriendResult::Success, lists.Recent);
    case FriendAcceptList: return SendList(playerId, FriendAcceptListResp, FriendResult::Success, lists.Requests);
    case FriendQuery: {
        // A payload that does not decode, or one without a name, is looked up as an empty name. A
        // given name is tried as it stands first and then with the prefix: "Bob" finds "Bob", or
        // failing that "test:Bob". Asking for oneself counts as not found.
        const auto query = FriendQueryReqExtension::Decoder{}(payload);
        const std::string name = query ? query->PlayerName.value_or("") : "";
        auto account = _login.Accounts().FindByName(name);
        if (!account && !name.empty())
            account = _login.Accounts().FindByName("test:" + name);
        if (!account || account->PlayerId == playerId)
            return SendList(playerId, FriendQueryResp, FriendResult::NotFound, {});
        return SendList(playerId, FriendQueryResp, FriendResult::Success, {account->PlayerId});
    }
    case FriendAdd: return Add(playerId, ByteArrayExtension::GetLong(payload));
    case FriendAddReply:
        if (const auto reply = FriendAddReplyReqExtension::Decoder{}(payload))
            Reply(playerId, *reply);
        return;
    case FriendRemove: return Remove(playerId, ByteArrayExtension::GetLong(payload));
    case FriendUpdataStatus:
        if (const auto request = FriendUpdataStatusReqExtension::Decoder{}(payload))
            UpdateStatus(playerId, *request);
        return;
    default: return;
    }
}

// The flags belong to one stay in the service, so a join starts without them, and friends are told
// even if nothing else changed. The lookup uses find so that joining alone makes no entry. A
// notify of 1 means that requests are waiting; Reply sends 0 once the last is answered.
void FriendStandin::OnJoined(int64_t playerId) {
    _flags.erase(playerId);
    TellFriends(playerId);
    const auto found = _players.find(playerId);
    if (found != _players.end() && !found->second.Requests.empty())
        Send(playerId, FriendNewRequestNotify, ByteArrayExtension::GetBytes(uint8_t{1}));
}

// Each refusal comes before any list is changed or saved. The existence check stands before the
// target's entry is created, so an unknown id leaves no entry behind.
void FriendStandin::Add(int64_t playerId, int64_t targetId) {
    Lists& own = _players[playerId];
    const auto refuse = [&](FriendResult result) {
        SendData(playerId, FriendCommands::FriendAddResp, result, targetId);
    };
    if (targetId == playerId || !Exists(targetId))
        return refuse(FriendResult::NotFound);
    if (own.Friends.contains(targetId))
        return refuse(FriendResult::AlreadyFriend);
    Lists& target = _players[targetId];
    if (own.Friends.size() >= kMaxFriends)
        return refuse(FriendResult::SelfFriendFull);
    if (target.Friends.size() >= kMaxFriends)
        return refuse(FriendResult::TargetFriendFull);
    // A repeated request is not stored twice, yet it is answered and announced again like a new
    // one. The limit applies to new entries only: with 20 waiting, someone already among them may
    // still ask again, while a twenty-first player is refused.
    if (!Contains(target.Requests, playerId)) {
        if (target.Requests.size() >= kMaxRequests)
            return refuse(FriendResult::TargetRequestFull);
        target.Requests.push_back(playerId);
    }
    NoteMet(playerId, targetId);
    Save();
    SendData(playerId, FriendCommands::FriendAddResp, FriendResult::AddWaitListSuccess, targetId);
    SendData(targetId, FriendCommands::FriendAddResp, FriendResult::Success, playerId);
    Send(targetId, FriendNewRequestNotify, ByteArrayExtension::GetBytes(uint8_t{1}));
}

// Only a request that is still waiting can be answered, so nobody becomes a friend without having
// asked.
void FriendStandin::Reply(int64_t playerId, const FriendAddReplyReq& reply) {
    Lists& own = _players[playerId];
    const int64_t otherId = reply.PlayerID;
    if (!Contains(own.Requests, otherId))
        return SendData(playerId, FriendAddReplyResp, FriendResult::NotFound, otherId);
    if (!reply.AllowOrDeny) {
        Erase(own.Requests, otherId);
        Save();
        SendData(playerId, FriendAddReplyResp, FriendResult::RejectApply, otherId);
        // The one who asked hears who refused; one signed out finds the request gone from their lists.
        if (IsOnline(otherId))
            SendData(otherId, FriendCommands::FriendAddResp, FriendResult::RejectApply, playerId);
    } else {
        Lists& other = _players[otherId];
        // Both limits are checked again here, because either list may have filled up since the
        // request was made. These returns come before the request is erased, so it keeps waiting
        // and can be accepted once there is room.
        if (own.Friends.size() >= kMaxFriends)
            return SendData(playerId, FriendAddReplyResp, FriendResult::SelfFriendFull, otherId);
        if (other.Friends.size() >= kMaxFriends)
            return SendData(playerId, FriendAddReplyResp, FriendResult::TargetFriendFull, otherId);
        Erase(own.Requests, otherId);
        // Both players may have asked each other. Accepting one request settles the other too,
        // which would otherwise wait between two who are friends already.
        Erase(other.Requests, playerId);
        own.Friends.insert(otherId);
        other.Friends.insert(playerId);
        Save();
        SendData(playerId, FriendAddReplyResp, FriendResult::Success, otherId);
        // The one who asked hears the new list unasked.
        SendList(otherId, FindFriendListResp, FriendResult::Success, {other.Friends.begin(), other.Friends.end()});
    }
    if (own.Requests.empty())
        Send(playerId, FriendNewRequestNotify, ByteArrayExtension::GetBytes(uint8_t{0}));
}

// Friendship is held on both sides, so both entries are erased before the one save. The lists of
// recently met players stay as they are.
void FriendStandin::Remove(int64_t playerId, int64_t friendId) {
    Lists& own = _players[playerId];
    if (!own.Friends.erase(friendId))
        return SendData(playerId, FriendRemoveResp, FriendResult::NotFound, friendId);
    _players[friendId].Friends.erase(playerId);
    Save();
    SendData(playerId, FriendRemoveResp, FriendResult::Success, friendId);
    // The one removed hears it unasked, so that their lists no longer show a friend who is gone; one signed out finds
    // them so in the next lists.
    if (IsOnline(friendId))
        SendData(friendId, FriendRemoveResp, FriendResult::Success, playerId);
}

void FriendStandin::UpdateStatus(int64_t playerId, const FriendUpdataStatusReq& request) {
    // Only the store page is the player's own to say; the other flags are the server's.
    const auto flag = static_cast<int16_t>(request.Status) & static_cast<int16_t>(FriendActiveStatus::InBillPage);
    auto flags = static_cast<int16_t>(_flags[playerId]);
    // A request that names other flags is masked to 0, and then neither adding nor removing
    // changes anything: flags | 0 and flags & ~0 both give flags. A player without an entry starts
    // from no flags.
    flags = request.IsAdd ? static_cast<int16_t>(flags | flag) : static_cast<int16_t>(flags & ~flag);
    _flags[playerId] = static_cast<FriendActiveStatus>(flags);
    TellFriends(playerId);
}

void FriendStandin::TellFriends(int64_t playerId) {
    const auto found = _players.find(playerId);
    if (found == _players.end())
        return;
    const FriendData data = DataOf(playerId);
    const Net::Friend::FriendStatusNotify status{playerId, data.TeamID, data.TeamMemberCount, data.FriendOnlineStatus,
                                                 data.FriendActiveStatus};
    // Recorded even when no friend is online to hear it. A friend who signs in later gets the
    // current state from the friend list, which DataOf builds afresh.
    _told[playerId] = status;
    const auto notify = FriendStatusNotifyExtension::GetBytes(status);
    for (const int64_t friendId : found->second.Friends) {
        if (IsOnline(friendId))
            Send(friendId, FriendCommands::FriendStatusNotify, notify);
    }
}

void FriendStandin::TellFriendsOfAChange(int64_t playerId) {
    // One who has no friends, nor ever asked for any, has nobody to tell.
    if (!_players.contains(playerId))
        return;
    const FriendData data = DataOf(playerId);
    // With nothing told so far there is nothing to compare with, so the first call goes through to
    // TellFriends.
    const auto told = _told.find(playerId);
    // A party that changes without changing what friends see, as a member's Ready, tells them nothing.
    if (told != _told.end() && told->second.TeamID == data.TeamID &&
        told->second.TeamMemberCount == data.TeamMemberCount &&
        told->second.FriendOnlineStatus == data.FriendOnlineStatus &&
        told->second.FriendActiveStatus == data.FriendActiveStatus)
        return;
    TellFriends(playerId);
}

// Puts each player at the front of the other's list, newest first and without repeats: with 7, 3,
// 9 stored, meeting 9 again gives 9, 7, 3. A call adds at most one id, so dropping one from the
// back is enough to hold the limit. Saving is left to the caller.
void FriendStandin::NoteMet(int64_t playerId, int64_t otherId) {
    const auto note = [](Lists& lists, int64_t id) {
        Erase(lists.Recent, id);
        lists.Recent.insert(lists.Recent.begin(), id);
        if (lists.Recent.size() > kMaxRecent)
            lists.Recent.pop_back();
    };
    note(_players[playerId], otherId);
    note(_players[otherId], playerId);
}

// Keeps the order of the ids given. With no ids the reply carries an empty list rather than an
// absent one.
void FriendStandin::SendList(int64_t playerId, int16_t command, FriendResult result, const std::vector<int64_t>& ids) {
    FriendListResp resp{result, std::vector<Net::Wire<FriendData>>{}};
    for (const int64_t id : ids)
        resp.FriendDatas->push_back(DataOf(id));
    Send(playerId, command, FriendListRespExtension::GetBytes(resp));
}

// The data sent describes otherId, the player the result is about, not the one who receives it.
void FriendStandin::SendData(int64_t playerId, int16_t command, FriendResult result, int64_t otherId) {
    Send(playerId, command, FriendDataRespExtension::GetBytes(FriendDataResp{result, DataOf(otherId)}));
}

bool FriendStandin::Exists(int64_t playerId) const {
    return _login.Accounts().FindById(playerId).has_value();
}

bool FriendStandin::IsOnline(int64_t playerId) const {
    const auto online = _login.Gateway().PlayersOn(LoginStandin::kGlobalServiceId);
    // The binary search needs ascending ids, which PlayersOn gives because it collects them in a
    // std::set.
    return std::binary_search(online.begin(), online.end(), playerId);
}

FriendData FriendStandin::DataOf(int64_t playerId) const {
    FriendData data;
    data.PlayerID = playerId;
    const PartyView party = _partyOf ? _partyOf(playerId) : PartyView{};
    data.TeamID = party.TeamID;
    data.TeamMemberCount = party.MemberCount;
    // The login's name for the player comes first, then the account's name without its prefix, so
    // "test:Bob" is shown as "Bob", a name that FriendQuery can find again. With neither, the name
    // stays empty.
    std::string name = _login.PlayerName(playerId);
    if (name.empty()) {
        const auto account = _login.Accounts().FindById(playerId);
        name = account ? account->Name : "";
        if (name.starts_with("test:"))
            name = name.substr(5);
    }
    data.PlayerName = name;
    const bool online = IsOnline(playerId);
    data.FriendOnlineStatus = online ? FriendOnlineStatus::Online : FriendOnlineStatus::Offline;
    const auto flags = _flags.find(playerId);
    // A party of one is anyone's own; only a shared one counts as being in a party, and only in its room: a party in
    // match-making or in its battle is seen doing that, as a player alone is.
    FriendActiveStatus activity = FriendActiveStatus::Idle;
    if (party.Activity == PartyActivity::Matching)
        activity = FriendActiveStatus::InMatch;
    else if (party.Activity == PartyActivity::InBattle)
        activity = FriendActiveStatus::InBattle;
    else if (party.MemberCount > 1)
        activity = FriendActiveStatus::Idle | FriendActiveStatus::InTeam;
    // Offline hides everything else, even a party that still counts the player. Online, the
    // player's own flags are added to the activity, so a member of a party of three with the store
    // page open shows as idle, in a team and in the store at once.
    data.FriendActiveStatus = !online ? FriendActiveStatus::None
                                      : activity | (flags == _flags.end() ? FriendActiveStatus::None : flags->second);
    data.CharacterID = 1;
    if (const auto logout = _logoutTimes.find(playerId); logout != _logoutTimes.end())
        data.LogoutTime = logout->second;
    return data;
}

void FriendStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _login.SendToPlayer(playerId, LoginStandin::kGlobalServiceId, kCategory, command, payload);
}

// The reader fills the maps as it goes and may throw half way, on a missing key or a wrong type;
// the second callback empties both maps, so that no partly read state need remain.
void FriendStandin::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players")) {
                Lists& lists = _players[entry.at("PlayerId").get<int64_t>()];
                lists.Friends = entry.at("Friends").get<std::set<int64_t>>();
                lists.Requests = entry.at("Requests").get<std::vector<int64_t>>();
                lists.Recent = entry.at("Recent").get<std::vector<int64_t>>();
            }
            // LogoutTimes may be absent, unlike the keys read with at. The object is held in a
            // variable because items() refers to it throughout the loop.
            const nlohmann::json logoutTimes = document.value("LogoutTimes", nlohmann::json::object());
            for (const auto& [id, time] : logoutTimes.items())
                _logoutTimes[std::stoll(id)] = time.get<int64_t>();
        },
        [this] {
            _players.clear();
            _logoutTimes.clear();
        });
}

// Writes the lists of all players and the sign-out times as a whole. Flags and what friends were
// told are left out, as they describe the current sessions.
void FriendStandin::Save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [id, lists] : _players)
        players.push_back(
            {{"PlayerId", id}, {"Friends", lists.Friends}, {"Requests", lists.Requests}, {"Recent", lists.Recent}});
    nlohmann::json logoutTimes = nlohmann::json::object();
    // JSON object keys are strings, so the ids are written as text, and Load turns them back with
    // stoll.
    for (const auto& [id, time] : _logoutTimes)
        logoutTimes[std::to_string(id)] = time;
    JsonFile::Save(_file, {{"Players", players}, {"LogoutTimes", logoutTimes}});
}

} // namespace Dravik::Standin

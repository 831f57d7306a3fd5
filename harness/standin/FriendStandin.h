#pragma once

#include "harness/standin/LoginStandin.h"
#include "net/records/FriendRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Dravik::Standin {

/// The friend service behind the global service: each player's friends, the requests waiting for the player's answer
/// and the players met through requests, kept in `friends.json` of the data folder. A request reaches its target at
/// once when the target is signed in, and otherwise waits in the target's list; a refusal reaches the one who asked. A
/// player is online while a link of theirs is connected to the global service; friends hear when that starts and ends,
/// when the store page opens or closes, and when the player's party or match changes. The time of each player's last
/// sign-out is kept with the lists. Everything runs under the gateway's lock.
class FriendStandin {
public:
    static constexpr size_t kMaxFriends = 50;
    static constexpr size_t kMaxRequests = 20;
    static constexpr size_t kMaxRecent = 20;

    /// What a player's party is doing: in its room, in match-making or its waiting room, or in its battle.
    enum class PartyActivity { InRoom, Matching, InBattle };

    /// A player's party as friends see it: its id, its number of members and what it is doing.
    struct PartyView {
        int64_t TeamID = -1;
        int32_t MemberCount = 0;
        PartyActivity Activity = PartyActivity::InRoom;
    };

    FriendStandin(LoginStandin& login, std::filesystem::path dataDir);

    /// Tells where each player's party is; without it nobody is in one.
    void SetPartyOf(std::function<PartyView(int64_t playerId)> partyOf) { _partyOf = std::move(partyOf); }
    /// The player's party, or what it does, may have changed: their friends hear of it when what they see changes.
    void OnPartyChanged(int64_t playerId) { TellFriendsOfAChange(playerId); }

private:
    struct Lists {
        std::set<int64_t> Friends;
        std::vector<int64_t> Requests;
        std::vector<int64_t> Recent;
    };

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);
    void OnJoined(int64_t playerId);
    void Add(int64_t playerId, int64_t targetId);
    void Reply(int64_t playerId, const Net::Friend::FriendAddReplyReq& reply);
    void Remove(int64_t playerId, int64_t friendId);
    void UpdateStatus(int64_t playerId, const Net::Friend::FriendUpdataStatusReq& request);
    void SendList(int64_t playerId, int16_t command, Net::Friend::FriendResult result, const std::vector<int64_t>& ids);
    void SendData(int64_t playerId, int16_t command, Net::Friend::FriendResult result, int64_t otherId);
    void TellFriends(int64_t playerId);
    /// Tells the friends only when what they see of the player differs from what they were told last.
    void TellFriendsOfAChange(int64_t playerId);
    void NoteMet(int64_t playerId, int64_t otherId);

    bool Exists(int64_t playerId) const;
    bool IsOnline(int64_t playerId) const;
    Net::Friend::FriendData DataOf(int64_t playerId) const;
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    void Load();
    void Save() const;

    LoginStandin& _login;
    std::filesystem::path _file;
    std::map<int64_t, Lists> _players;
    /// The activity flags that players set themselves, while they are signed in.
    std::map<int64_t, Net::Friend::FriendActiveStatus> _flags;
    std::function<PartyView(int64_t)> _partyOf;
    /// When each player last signed out, in Unix seconds; a player who never did has none.
    std::map<int64_t, int64_t> _logoutTimes;
    /// What each player's friends were last told of them.
    std::map<int64_t, Net::Friend::FriendStatusNotify> _told;
};

} // namespace Dravik::Standin

#pragma once

#include "foundation/text/EnumNames.h"
#include "net/records/FriendRecords.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Dravik::ZQ {

/// How a listed player shows. The status colours are indexed by these values, and lists put Offline last.
enum class FriendStatus : int32_t { Offline, Online, Idle, InTeam, InMatch, InBattle, IsTeammate, Busy };
ZQ_ENUM_NAMES(FriendStatus, Offline, Online, Idle, InTeam, InMatch, InBattle, IsTeammate, Busy);

/// The client's copy of one listed player.
struct ClientFriendData {
    /// Whether a party id is the local player's own party. The party system installs it; without it nobody is a
    /// teammate.
    static inline std::function<bool(int64_t teamID)> IsSameTeam;

    int64_t PlayerID = 0;
    int64_t TeamID = 0;
    int32_t TeamMemberCount = 0;
    Net::WireString PlayerName;
    FriendStatus Status = FriendStatus::Offline;
    int32_t CharacterID = 0;
    int64_t LogoutTime = 0;

    ClientFriendData() = default;
    explicit ClientFriendData(const Net::Friend::FriendData& data);

    /// Takes the party and the state from a notification; the name, character and logout time stay.
    void Update(const Net::Friend::FriendStatusNotify& notify);

    /// Folds the server's flags into one status: the first that holds of offline, teammate, busy in the store, in a
    /// party, matching, fighting, idle, else online.
    static FriendStatus GetStatus(bool isSameTeam, Net::Friend::FriendOnlineStatus online,
                                  Net::Friend::FriendActiveStatus active);

    bool operator==(const ClientFriendData&) const = default;
};

} // namespace Dravik::ZQ

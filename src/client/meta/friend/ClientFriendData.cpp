/*
 * Builds and refreshes the client's copy of a listed player, folding the server's online state and
 * activity flags into one status. The constructor and Update both go through GetStatus, after
 * asking the installed IsSameTeam about the party. The status is stored, so a later change of the
 * local player's own party shows only with the next record or notification.
 */
#include "client/meta/friend/ClientFriendData.h"

namespace Dravik::ZQ {
namespace {

using Net::Friend::FriendActiveStatus;
using Net::Friend::FriendOnlineStatus;

bool Has(FriendActiveStatus active, FriendActiveStatus flag) {
    return (static_cast<int16_t>(active) & static_cast<int16_t>(flag)) != 0;
}

bool InSameTeam(int64_t teamID) {
    return ClientFriendData::IsSameTeam && ClientFriendData::IsSameTeam(teamID);
}

} // namespace

ClientFriendData::ClientFriendData(const Net::Friend::FriendData& data)
    : PlayerID(data.PlayerID), TeamID(data.TeamID), TeamMemberCount(data.TeamMemberCount), PlayerName(data.PlayerName),
      Status(GetStatus(InSameTeam(data.TeamID), data.FriendOnlineStatus, data.FriendActiveStatus)),
      CharacterID(data.CharacterID), LogoutTime(data.LogoutTime) {}

void ClientFriendData::Update(const Net::Friend::FriendStatusNotify& notify) {
    TeamID = notify.TeamID;
    TeamMemberCount = notify.TeamMemberCount;
    Status = GetStatus(InSameTeam(notify.TeamID), notify.FriendOnlineStatus, notify.FriendActiveStatus);
}

FriendStatus ClientFriendData::GetStatus(bool isSameTeam, FriendOnlineStatus online, FriendActiveStatus active) {
    if (online == FriendOnlineStatus::Offline)
        return FriendStatus::Offline;
    // Several flags can be set at once, so the order of the tests decides. InTeam with InBillPage
    // gives IsTeammate in the local player's party but Busy in another; InTeam with InMatch in
    // another party gives InTeam.
    if (Has(active, FriendActiveStatus::InTeam) && isSameTeam)
        return FriendStatus::IsTeammate;
    if (Has(active, FriendActiveStatus::InBillPage))
        return FriendStatus::Busy;
    if (Has(active, FriendActiveStatus::InTeam))
        return FriendStatus::InTeam;
    if (Has(active, FriendActiveStatus::InMatch))
        return FriendStatus::InMatch;
    if (Has(active, FriendActiveStatus::InBattle))
        return FriendStatus::InBattle;
    if (Has(active, FriendActiveStatus::Idle))
        return FriendStatus::Idle;
    return FriendStatus::Online;
}

} // namespace Dravik::ZQ

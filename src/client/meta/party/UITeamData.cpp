/*
 * Builds a team record in one go from an update, or refills and empties an existing one in place,
 * moving the lists in rather than copying them.
 */
#include "client/meta/party/UITeamData.h"

namespace Dravik::ZQ {

// The host's name and the camera keep their defaults, since an update brings neither.
UITeamData UITeamData::FromUpdate(UITeamType type, int64_t teamID, int64_t hostID, int32_t presetID,
                                  std::vector<Net::Match::MatchInfo> members, std::vector<int16_t> statuses) {
    UITeamData data;
    data.UIType = type;
    data.TeamID = teamID;
    data.HostPlayerID = hostID;
    data.CurrentPresetID = presetID;
    data.TeamPlayersInfo = std::move(members);
    data.PlayersStatus = std::move(statuses);
    return data;
}

// The host comes before the team here, the reverse of FromUpdate; both are int64_t, so swapped
// arguments still compile.
void UITeamData::SetData(std::string hostName, int64_t hostID, int64_t teamID,
                         std::vector<Net::Match::MatchInfo> infos) {
    TeamID = teamID;
    HostPlayerID = hostID;
    HostPlayerName = std::move(hostName);
    TeamPlayersInfo = std::move(infos);
}

void UITeamData::ClearData() {
    TeamID = -1;
    HostPlayerID = -1;
    HostPlayerName.clear();
    TeamPlayersInfo.clear();
}

} // namespace Dravik::ZQ

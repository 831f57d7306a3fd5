#include "client/meta/party/UITeamData.h"

namespace Dravik::ZQ {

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

#pragma once

#include "engine/core/Ref.h"
#include "net/records/MatchRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
}

namespace Dravik::ZQ {

enum class UITeamType : int32_t { Lobby = 0, Battle = 1 };

/// What the party room is opened with: the lobby builds one, and the battle too when the player plays again.
struct UITeamData {
    UITeamType UIType = UITeamType::Lobby;
    int64_t TeamID = -1;
    int64_t HostPlayerID = -1;
    std::string HostPlayerName;
    int32_t CurrentPresetID = 0;
    std::vector<Net::Match::MatchInfo> TeamPlayersInfo;
    std::vector<int16_t> PlayersStatus;
    /// The camera that draws the room's canvas; none lays it over the screen.
    Engine::Ref<Engine::Camera> UICamera;

    /// The room of the party that an update notice tells of (team, host, preset, members and their statuses).
    static UITeamData FromUpdate(UITeamType type, int64_t teamID, int64_t hostID, int32_t presetID,
                                 std::vector<Net::Match::MatchInfo> members, std::vector<int16_t> statuses);

    void SetData(std::string hostName, int64_t hostID, int64_t teamID, std::vector<Net::Match::MatchInfo> infos);
    /// Keeps the type, the preset and the statuses.
    void ClearData();
};

} // namespace Dravik::ZQ

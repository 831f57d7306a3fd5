/*
 * Declares the party state of the newer protocol, whose command codes are in Team::TeamCommands
 * from CreateRpc on. An UpdateTeamCommand carries a preset and one member, while TeamData
 * describes a whole party. Only TeamData gets a named decoder.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"
#include "net/records/BattleRecords.h"

#include <cstdint>

/// The second generation of the party protocol.
namespace Dravik::Net::TeamSystem {

enum class Status : int32_t { Idle, Ready, LoadBattleSceneReady, Battle };
ZQ_ENUM_NAMES(Status, Idle, Ready, LoadBattleSceneReady, Battle);

/// Travels as a single-value payload.
enum class TeamResult : int32_t { Success, AlreadyInTeam, NotExist, Full, NotTeammate, NotHost };
ZQ_ENUM_NAMES(TeamResult, Success, AlreadyInTeam, NotExist, Full, NotTeammate, NotHost);

struct Member {
    int64_t PlayerID = 0;
    PlayerCustomData CustomData{};
    // Qualified because the field hides the enum of the same name; UpdateTeamCommand does likewise
    // for Member.
    TeamSystem::Status Status{};

    ZQ_FIELDS(PlayerID, CustomData, Status);
};

struct UpdateTeamCommand {
    int32_t PresetID = 0;
    TeamSystem::Member Member{};

    ZQ_FIELDS(PresetID, Member);
};

struct TeamData {
    int64_t TeamID = 0;
    int32_t PresetID = 0;
    // Each member holds its own status, so no second array has to be kept in step.
    WireArray<Member> Members;

    ZQ_FIELDS(TeamID, PresetID, Members);
};

using UpdateTeamCommandExtension = PayloadExtension<UpdateTeamCommand>;

struct TeamDataExtension : PayloadExtension<TeamData> {
    static constexpr Decoder GetTeamData{};
};

} // namespace Dravik::Net::TeamSystem

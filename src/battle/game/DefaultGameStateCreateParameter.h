#pragma once

#include "battle/state/records/Commands.h"
#include "foundation/records/Record.h"

#include <optional>
#include <vector>

namespace Dravik::ZQ::GameCore {

struct PlayerBattleEntryData {
    int32_t CharacterID;
    int32_t TeamID;
    /// Absent means the character's default items, empty means none. Absent is written as empty.
    std::optional<std::vector<int32_t>> ItemIDs;

    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;

    ZQ_FIELDS(CharacterID, TeamID, ItemIDs);
};

/// All that a battle starts from, besides the design data. Match records store it.
struct DefaultGameStateCreateParameter {
    /// By player index.
    std::vector<PlayerBattleEntryData> PlayerBattleEntryDatas;
    uint32_t RandomSeed;
    int32_t SettingID;
    int32_t MapID;
    int32_t TeamSize;
    /// Attached in the first frame.
    std::vector<BuffAttachCommand> SystemBuffDatas;

    ZQ_FIELDS(PlayerBattleEntryDatas, RandomSeed, SettingID, MapID, TeamSize, SystemBuffDatas);
};

} // namespace Dravik::ZQ::GameCore

/*
 * Reads and writes one player's entry: two int32 values, then the item list.
 */
#include "battle/game/DefaultGameStateCreateParameter.h"

namespace Dravik::ZQ::GameCore {

void PlayerBattleEntryData::ReadBinary(BinaryReader& reader) {
    CharacterID = reader.ReadInt32();
    TeamID = reader.ReadInt32();
    // The list is present after reading, even when it is empty.
    Binary::Read(reader, ItemIDs.emplace());
}

void PlayerBattleEntryData::WriteBinary(BinaryWriter& writer) const {
    writer.Write(CharacterID);
    writer.Write(TeamID);
    Binary::Write(writer, ItemIDs.value_or(std::vector<int32_t>()));
}

} // namespace Dravik::ZQ::GameCore

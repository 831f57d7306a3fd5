/*
 * Reads and writes the head of a match record as a plain sequence of fields, so both methods must
 * keep the same order.
 */
#include "battle/game/GameRecordData.h"

namespace Dravik::ZQ::GameCore {

void GameRecordData::ReadBinary(BinaryReader& reader) {
    Version = reader.ReadString();
    RoomID = reader.ReadInt64();
    Binary::Read(reader, DataHash.emplace());
    Binary::Read(reader, Names.emplace());
    Binary::Read(reader, Parameter);
}

void GameRecordData::WriteBinary(BinaryWriter& writer) const {
    writer.WriteString(WrittenVersion());
    writer.Write(RoomID);
    // A missing list is written as an empty one and reads back as present.
    Binary::Write(writer, DataHash.value_or(std::vector<uint32_t>()));
    Binary::Write(writer, Names.value_or(std::vector<std::string>()));
    Binary::Write(writer, Parameter);
}

} // namespace Dravik::ZQ::GameCore

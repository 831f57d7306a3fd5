/*
 * Streams the payload of a tree node by hand; both methods must keep the same field order and
 * widths.
 */
#include "battle/state/records/HitRecords.h"

namespace Dravik::ZQ::GameCore {

void HitHurtNodeData::ReadBinary(BinaryReader& reader) {
    Binary::Read(reader, OwnerEntity);
    TeamID = reader.ReadInt32();
    NodeOwnerType = static_cast<OwnerType>(reader.ReadInt32());
    NodeBoundType = static_cast<BoundType>(reader.ReadInt32());
}

void HitHurtNodeData::WriteBinary(BinaryWriter& writer) const {
    Binary::Write(writer, OwnerEntity);
    writer.Write(TeamID);
    // Widened from the one-byte enum, and narrowed again on reading.
    writer.Write(static_cast<int32_t>(NodeOwnerType));
    writer.Write(static_cast<int32_t>(NodeBoundType));
}

} // namespace Dravik::ZQ::GameCore

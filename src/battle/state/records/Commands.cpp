#include "battle/state/records/Commands.h"

namespace Dravik::ZQ::GameCore {

void BuffSpecialCommand::ReadBinary(BinaryReader& reader) {
    Source = reader.ReadInt32();
    Target = reader.ReadInt32();
    CommandType = SpecialCommandType::OnKill;
}

void BuffSpecialCommand::WriteBinary(BinaryWriter& writer) const {
    writer.Write(Source);
    writer.Write(Target);
}

} // namespace Dravik::ZQ::GameCore

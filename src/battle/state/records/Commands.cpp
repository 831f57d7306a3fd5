/*
 * Gives BuffSpecialCommand a hand-written binary form of two integers, source then target, and
 * formats attach commands as text.
 */
#include "battle/state/records/Commands.h"

#include <fmt/format.h>

#include <ostream>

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

// Doubled braces print as single ones. The entity prints as index.version, so index 7 with version
// 2 reads 7.2.
void PrintTo(const BuffAttachCommand& command, std::ostream* out) {
    *out << fmt::format("{{BuffID {}, Stack {}, Source {}, Target {}, SourceBuffIndex {}, SourceObstacleEntity {}.{}}}",
                        command.BuffID, command.Stack, command.Source, command.Target, command.SourceBuffIndex,
                        command.SourceObstacleEntity.Index, command.SourceObstacleEntity.Version);
}

} // namespace Dravik::ZQ::GameCore

/*
 * Copies buffs between battle states, streams them in binary form and places shadow clones in the
 * world. Reading takes the scalars first, because BuffID selects the design record that supplies
 * the instruction count and parameters. That record must be loaded before a buff is read.
 */
#include "battle/state/records/BuffState.h"

#include "battle/data/BuffData.h"
#include "battle/data/StaticDataManager.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameCore {

namespace {

/// Every field but the instructions.
template <typename Buff>
auto ScalarsOf(Buff& buff) {
    // Holds references, so it can be read or assigned. The order must follow ZQ_FIELDS, which sets
    // the written order.
    return std::tie(buff.BuffID, buff.Stack, buff.Source, buff.Target, buff.SourceBuffIndex, buff.SourceObstacleEntity,
                    buff.StartFrame, buff.EndFrame);
}

} // namespace

// Const, yet it writes into the shared instruction array, so a call on a copy also updates the
// stored buff.
void BuffState::SetLastTickFrame(int64_t simulateFrame) const {
    for (BuffInstructionState& instruction : Instructions)
        instruction.UpdateLastTick(simulateFrame);
}

void BuffState::CopyTo(BuffState& target) const {
    ScalarsOf(target) = ScalarsOf(*this);
    Instructions.CopyTo(target.Instructions);
}

void BuffState::WriteBinary(BinaryWriter& writer) const {
    Binary::WriteFields(writer, *this);
}

void BuffState::ReadBinary(BinaryReader& reader) {
    std::apply([&](auto&... fields) { (Binary::Read(reader, fields), ...); }, ScalarsOf(*this));

    const BuffData* buffData = StaticDataManager<BuffData>::Instance().TryGetData(BuffID);
    // Without the record, the number of tick frames still to read is unknown.
    if (!buffData) {
        throw FormatError(fmt::format("not found buff data: {0}, stack: {1}, Source: {2}, ", BuffID, Stack, Source) +
                          fmt::format("Target: {0}, StartFrame: {1}, EndFrame: {2}", Target, StartFrame, EndFrame));
    }

    Instructions.Reset(buffData->Instructions.size());
    for (int32_t index = 0; index < Instructions.Length(); ++index)
        Instructions[index] = {reader.ReadInt64(), buffData->Instructions[index].Params};
}

FixVec3 ShadowClone::GetWorldPosition(const FixVec3& rootPosition, const FixMatrix2& rootRotation) const {
    // Only X and Z turn with the root; the result's Y carries world Z, and height is added
    // unrotated.
    const FixVec2 offset = rootRotation * LocalPosition.XZ();
    return rootPosition + FixVec3{offset.X, LocalPosition.Y, offset.Y};
}

} // namespace Dravik::ZQ::GameCore

#pragma once

#include "battle/game/GameRecordData.h"
#include "battle/state/input/InputEvent.h"

namespace Dravik::ZQ::GameCore {

using InputEventRecord = Record<InputEvent>;

/// A match as the game server records it: the head, then every input.
class ServerRecordData : public GameRecordData {
public:
    GameCore::InputEventRecord InputEventRecord;

    void Clear() override {
        GameRecordData::Clear();
        InputEventRecord.Clear();
    }

    void ReadBinary(BinaryReader& reader) override {
        GameRecordData::ReadBinary(reader);
        InputEventRecord.ReadBinary(reader);
    }

    void WriteBinary(BinaryWriter& writer) const override {
        GameRecordData::WriteBinary(writer);
        InputEventRecord.WriteBinary(writer);
    }
};

} // namespace Dravik::ZQ::GameCore

#pragma once

#include "battle/game/DefaultGameStateCreateParameter.h"

#include <string>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// The head of every match record: what is needed to rebuild the first state. Each kind of record adds its own sections
/// behind it.
class GameRecordData {
public:
    static constexpr std::string_view RecordVersion = "v2.1";

    /// The version that was read. `WriteBinary` writes `WrittenVersion()`, whatever was read.
    std::optional<std::string> Version;
    int64_t RoomID = 0;
    /// The fingerprint of the design data that the match was played with.
    std::optional<std::vector<uint32_t>> DataHash;
    /// By player index.
    std::optional<std::vector<std::string>> Names;
    DefaultGameStateCreateParameter Parameter{};

    virtual ~GameRecordData() = default;

    /// Whether the record has been read or filled in, and so is worth writing.
    virtual bool IsVaild() const { return Version && DataHash && Names; }
    virtual void Clear() { *this = GameRecordData(); }

    /// Accepts any version. Broken bytes fail with `FormatError`, and the record keeps what was read until then.
    virtual void ReadBinary(BinaryReader& reader);
    virtual void WriteBinary(BinaryWriter& writer) const;
    /// `RecordVersion`, unless a kind of record holds more than that version knows.
    virtual std::string_view WrittenVersion() const { return RecordVersion; }
};

/// A section of a match record: entries in the order in which they were added.
template <typename T>
struct Record {
    std::vector<T> List;

    void Add(T value) { List.push_back(std::move(value)); }
    void Clear() { List.clear(); }

    void ReadBinary(BinaryReader& reader) {
        Clear();
        // A negative count, or one the rest cannot hold, fails before anything is added.
        for (size_t remaining = reader.ReadCount(); remaining > 0; --remaining)
            Add(Binary::Read<T>(reader));
    }

    void WriteBinary(BinaryWriter& writer) const { Binary::Write(writer, List); }
};

} // namespace Dravik::ZQ::GameCore

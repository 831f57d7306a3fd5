/*
 * Turns a client's battle log into bytes and back. A ClientRecordData passes the head to its base
 * class, then handles the delays, then one compressed block in which each entry is a frame, an
 * int32 code and a payload whose type the code selects. The version decides the highest code
 * allowed: reading takes it from the head just read and rejects a higher code, while writing
 * derives it from the entries held and leaves higher codes out.
 */
#include "battle/game/ClientRecordData.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/common/Errors.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {

namespace {

/// An entry's frame, its code and the smallest payload.
constexpr size_t kSmallestEntry = 8 + 4 + 8;

// Tries the codes in turn from 0 and reads the alternative whose index matches: code 3 fails at 0,
// 1 and 2 and reads a RollbackEvent. The order of the alternatives is therefore part of the file
// format. A negative code matches none and ends in the error.
template <size_t Index = 0>
ClientEventData ReadPayload(int32_t code, BinaryReader& reader) {
    if constexpr (Index == std::variant_size_v<ClientEventData>) {
        throw FormatError("Data Error");
    } else {
        if (code == static_cast<int32_t>(Index))
            return Binary::Read<std::variant_alternative_t<Index, ClientEventData>>(reader);
        return ReadPayload<Index + 1>(code, reader);
    }
}

/// The entries that a record of one version holds: those up to its last code.
template <typename Entries>
struct EntriesOfVersion {
    Entries& Record;
    ClientEventCode LastCode;

    void ReadBinary(BinaryReader& reader) { Record.ReadBinary(reader, LastCode); }
    void WriteBinary(BinaryWriter& writer) const { Record.WriteBinary(writer, LastCode); }
};

ClientEventCode LastCodeOf(std::string_view version) {
    return version == ClientRecordData::ExtendedVersion ? ClientEventCode::EndGame : ClientEventCode::MainGameError;
}

} // namespace

void SyncEvent::ReadBinary(BinaryReader& reader) {
    Frame = reader.ReadInt64();
    if (!reader.ReadBoolean()) {
        Data.reset();
        return;
    }
    const size_t length = reader.ReadCount();
    const std::span<const uint8_t> bytes = reader.ReadBytes(length);
    Data.emplace(bytes.begin(), bytes.end());
}

void SyncEvent::WriteBinary(BinaryWriter& writer) const {
    writer.Write(Frame);
    // An empty snapshot is written as present with count 0, so it stays distinct from an absent
    // one.
    writer.Write(Data.has_value());
    if (Data) {
        writer.WriteCount(Data->size());
        writer.WriteBytes(*Data);
    }
}

void ClientEvent::ReadBinary(BinaryReader& reader, ClientEventCode lastCode) {
    Frame = reader.ReadInt64();
    const int32_t code = reader.ReadInt32();
    if (code > static_cast<int32_t>(lastCode))
        throw FormatError("Data Error");
    Data = ReadPayload(code, reader);
}

void ClientEvent::WriteBinary(BinaryWriter& writer) const {
    writer.Write(Frame);
    writer.Write(static_cast<int32_t>(Code()));
    std::visit([&](const auto& payload) { Binary::Write(writer, payload); }, Data);
}

void ClientEventRecord::ReadBinary(BinaryReader& reader, ClientEventCode lastCode) {
    Clear();
    // With at least 20 bytes to an entry, 100 remaining bytes allow a count of at most 5, which
    // bounds the reservation below.
    const size_t count = reader.ReadCount(kSmallestEntry);
    List.reserve(count);
    for (size_t index = 0; index < count; ++index)
        List.emplace_back().ReadBinary(reader, lastCode);
}

void ClientEventRecord::WriteBinary(BinaryWriter& writer, ClientEventCode lastCode) const {
    const auto held = [lastCode](const ClientEvent& event) { return event.Code() <= lastCode; };
    // The count must use the same filter as the loop, or a reader would expect more entries than
    // follow.
    writer.WriteCount(static_cast<size_t>(std::ranges::count_if(List, held)));
    for (const ClientEvent& event : List) {
        if (held(event))
            event.WriteBinary(writer);
    }
}

template <typename T>
void ClientRecordData::WriteCompressionBinary(const T& value, BinaryWriter& writer) {
    const std::vector<uint8_t> compressed = ByteArrayExtension::Compress(ToByteArray(value));
    writer.WriteCount(compressed.size());
    writer.WriteBytes(compressed);
}

template <typename T>
void ClientRecordData::ReadCompressionBinary(T& value, BinaryReader& reader) {
    const size_t length = reader.ReadCount();
    const std::span<const uint8_t> block = reader.ReadBytes(length);
    // The block is whole, so entries that run past its end were changed, not cut off: a file cut short ends above.
    try {
        FromByteArray(ByteArrayExtension::Uncompress(block), value);
    } catch (const EndOfDataError& error) {
        throw FormatError(std::string("The entries run past the end of their block: ") + error.what());
    }
}

void ClientRecordData::Clear() {
    GameRecordData::Clear();
    Delays.reset();
    ClientEventRecord.Clear();
}

void ClientRecordData::ReadBinary(BinaryReader& reader) {
    GameRecordData::ReadBinary(reader);
    Binary::Read(reader, Delays.emplace());
    // The base class has to read the head first, because its version sets the limit for the codes
    // in the block.
    EntriesOfVersion<GameCore::ClientEventRecord> entries{ClientEventRecord, LastCodeOf(*Version)};
    ReadCompressionBinary(entries, reader);
}

void ClientRecordData::WriteBinary(BinaryWriter& writer) const {
    GameRecordData::WriteBinary(writer);
    Binary::Write(writer, Delays.value_or(std::vector<int32_t>()));
    // The limit follows the entries held now, not a version read earlier: codes 0, 3 and 8 without
    // a command give limit 5, and the 8 is dropped.
    const EntriesOfVersion<const GameCore::ClientEventRecord> entries{ClientEventRecord, LastCodeOf(WrittenVersion())};
    WriteCompressionBinary(entries, writer);
}

std::string_view ClientRecordData::WrittenVersion() const {
    return HoldsCommands() ? ExtendedVersion : RecordVersion;
}

bool ClientRecordData::HoldsCommands() const {
    return std::ranges::any_of(ClientEventRecord.List,
                               [](const ClientEvent& event) { return event.Code() == ClientEventCode::SystemCommand; });
}

} // namespace Dravik::ZQ::GameCore

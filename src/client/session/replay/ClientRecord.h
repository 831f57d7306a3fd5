#pragma once

#include "battle/game/GameRecordData.h"
#include "battle/game/ServerRecordData.h"
#include "battle/state/input/InputEvent.h"
#include "engine/assets/Asset.h"
#include "foundation/records/Record.h"
#include "foundation/time/DateTime.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Dravik::ZQ {

/// What an entry of a client record says happened. The number is the file's.
enum class ClientEventCode : int32_t {
    /// An input the room delivered, before it was placed.
    ReceiveInput = 0,
    /// An input placed in the shared input window, local or remote.
    Input = 1,
    /// A local input the room refused, taken out of the window again.
    DiscardInput = 2,
    Rollback = 3,
    /// A full-state snapshot from the room, before it was loaded.
    Sync = 4,
    /// The shown copy disagreed with the room's hash at least four times in a row.
    MainGameError = 5,
};

struct ReceiveInputEvent {
    int64_t Frame;
    GameCore::InputEvent Input;

    ZQ_FIELDS(Frame, Input);
};

struct DiscardInputEvent {
    int64_t Frame;
    /// The stored input that was removed.
    GameCore::InputEvent Input;

    ZQ_FIELDS(Frame, Input);
};

struct RollbackEvent {
    int64_t Frame;
    /// The first frame that had to be simulated again.
    int64_t NeedRollbackFrame;

    ZQ_FIELDS(Frame, NeedRollbackFrame);
};

struct SyncEvent {
    int64_t Frame;
    /// The snapshot exactly as it was received; absent is written as a single 0 byte.
    std::optional<std::vector<uint8_t>> Data;

    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;
    bool operator==(const SyncEvent&) const = default;
};

struct MainGameErrorEvent {
    int64_t Frame;

    ZQ_FIELDS(Frame);
};

/// The payload of an entry; the alternatives stand in the order of their codes.
using ClientEventData = std::variant<ReceiveInputEvent, GameCore::InputEvent, DiscardInputEvent, RollbackEvent,
                                     SyncEvent, MainGameErrorEvent>;

/// One entry of a client record.
struct ClientEvent {
    /// The logic frame that the client's shown copy stood at when the entry was made.
    int64_t Frame = 0;
    ClientEventData Data;

    ClientEventCode Code() const { return static_cast<ClientEventCode>(Data.index()); }

    /// A code outside 0 to 5 fails with `FormatError` "Data Error".
    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;
    bool operator==(const ClientEvent&) const = default;
};

/// The entries in the order they were made.
struct ClientEventRecord {
    std::vector<ClientEvent> List;

    void Add(ClientEvent event) { List.push_back(std::move(event)); }
    void Clear() { List.clear(); }

    /// A negative count, or one that the remaining bytes cannot hold, fails before anything is allocated.
    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;
};

/// A client's log of one online battle: the record head, the input delay of each simulation copy in the order the
/// copies were made, and what reached or left the input window and when the copies were rolled back or resynchronised.
/// The entries are stored as one raw Deflate block behind the delays.
class ClientRecordData final : public GameCore::GameRecordData {
public:
    std::optional<std::vector<int32_t>> Delays;
    ZQ::ClientEventRecord ClientEventRecord;

    bool IsVaild() const override { return GameRecordData::IsVaild() && Delays.has_value(); }
    void Clear() override;
    /// Replaces the head, the delays and the entries. Broken bytes fail with `FormatError` and leave the record partly
    /// filled.
    void ReadBinary(BinaryReader& reader) override;
    void WriteBinary(BinaryWriter& writer) const override;

    /// `value` as an int32 length and its bytes deflated.
    template <typename T>
    static void WriteCompressionBinary(const T& value, BinaryWriter& writer);
    template <typename T>
    static void ReadCompressionBinary(T& value, BinaryReader& reader);

    /// `value` written into a fresh buffer.
    template <typename T>
    static std::vector<uint8_t> ToByteArray(const T& value) {
        return Binary::ToBytes(value);
    }
    /// Reads `value` from the start of `bytes`; what follows it is ignored.
    template <typename T>
    static void FromByteArray(std::span<const uint8_t> bytes, T& value) {
        BinaryReader reader(bytes);
        Binary::Read(reader, value);
    }
};

/// A match record as an asset: its bytes come from a file of the content (`RecordFile`, as authored) or, for an
/// exported record, from a file anywhere on the device (`SourceFile`).
class RecordBase : public Engine::Asset {
public:
    /// A path in the content, with its extension.
    std::string RecordFile;
    /// When set, read instead of `RecordFile`.
    std::filesystem::path SourceFile;

    virtual GameCore::GameRecordData& RecordData() = 0;
    /// Reads the head and the content from the record's file. A missing file fails with `IoError`; broken bytes fail
    /// with `FormatError`.
    virtual void Import() = 0;

    void Describe(Engine::Schema& schema) override;

protected:
    std::vector<uint8_t> ReadRecordBytes() const;
};

class ClientRecord final : public RecordBase {
public:
    static constexpr std::string_view FilePattern = "ClientRecord-{0}-{1}.bytes";
    static constexpr std::string_view SearchPattern = "ClientRecord-*-{0}.bytes";

    GameCore::GameRecordData& RecordData() override { return *_data; }
    ZQ::ClientRecordData& ClientRecordData() { return *_data; }
    void SetClientRecordData(std::shared_ptr<ZQ::ClientRecordData> data) { _data = std::move(data); }

    void Import() override;
    void Clear() { _data->Clear(); }

    /// Writes the record into the data folder as the file of `index`, after deleting the older files of that index.
    /// An invalid record only logs the warning "Data is Invaild". File errors are raised as `IoError`.
    void Export(int32_t index);

    /// The file of the last export; empty before one.
    const std::filesystem::path& FilePath() const { return _filePath; }
    /// The app's data folder, found on first use.
    const std::filesystem::path& DataFolder();

    /// "ClientRecord-{0}-{1}.bytes" of a local time, on the 12-hour clock, and an index.
    static std::string FileNameOf(DateTime localTime, int32_t index);
    /// Whether a file name is one of the files of `index`.
    static bool IsFileOfIndex(std::string_view fileName, int32_t index);

private:
    std::filesystem::path _filePath;
    std::filesystem::path _dataFolder;
    std::shared_ptr<ZQ::ClientRecordData> _data = std::make_shared<ZQ::ClientRecordData>();
};

/// The server's log of a battle: the head and every player's inputs.
class ServerRecord final : public RecordBase {
public:
    GameCore::GameRecordData& RecordData() override { return _data; }
    GameCore::ServerRecordData& ServerRecordData() { return _data; }
    void Import() override;

private:
    GameCore::ServerRecordData _data;
};

} // namespace Dravik::ZQ

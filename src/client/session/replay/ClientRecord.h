#pragma once

#include "battle/game/ClientRecordData.h"
#include "battle/game/ServerRecordData.h"
#include "battle/state/input/InputEvent.h"
#include "engine/assets/Asset.h"
#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/records/Record.h"
#include "foundation/time/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Dravik::ZQ {

// The record data lives with the battle core, which reads it without the client.
using GameCore::ClientEvent;
using GameCore::ClientEventCode;
using GameCore::ClientEventData;
using GameCore::ClientEventRecord;
using GameCore::ClientRecordData;
using GameCore::DiscardInputEvent;
using GameCore::EndGameEvent;
using GameCore::MainGameErrorEvent;
using GameCore::ReceiveInputEvent;
using GameCore::RollbackEvent;
using GameCore::SyncEvent;
using GameCore::SystemCommandEvent;
using GameCore::WinnerAnnounceEvent;

/// A match record as an asset: its bytes come from a file of the content (`RecordFile`, as authored) or, for an
/// exported record, from a file anywhere on the device (`SourceFile`).
class RecordBase : public Engine::Asset {
public:
    /// A path in the content, with its extension.
    std::string RecordFile;
    /// When set, read instead of `RecordFile`.
    std::filesystem::path SourceFile;

    /// The largest file that a record of this game can be. The entries of a record are one compressed block, and a
    /// block that inflates past `ByteArrayExtension::kMostUncompressedBytes` (128 MB) is refused; raw DEFLATE adds at
    /// most 5 bytes to each 16 KB that it cannot shrink (under 50 KB at 128 MB), and the head before the block (the
    /// version, the room, the data hashes, twelve names and the match's parameter) takes a few kilobytes. A MB above
    /// the block's bound holds all of that, so a larger file is no record and is refused before it is read.
    static constexpr uintmax_t kMostRecordBytes = ByteArrayExtension::kMostUncompressedBytes + (uintmax_t{1} << 20);

    virtual GameCore::GameRecordData& RecordData() = 0;
    /// Reads the head and the content from the record's file. A missing file, a `SourceFile` that is not a regular
    /// file (a folder, a pipe, a device) or one larger than `kMostRecordBytes` fails with `IoError` before a byte is
    /// read; broken bytes fail with `FormatError`.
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

    void Import() override;
    void Clear() { _data->Clear(); }

    /// Writes the record into the data folder as the file of `index`, and then deletes the older files of that index.
    /// The new file takes its name only once it is whole, so a failed export leaves the old one as it was. An invalid
    /// record only logs the warning "Data is Invaild". File errors are raised as `IoError`.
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
    static void RemoveOtherFilesOfIndex(int32_t index, const std::filesystem::path& kept);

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

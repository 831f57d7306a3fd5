#include "client/session/replay/ClientRecord.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/AtomicFile.h"
#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Dravik::ZQ {

void RecordBase::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("RecordFile", RecordFile);
}

namespace {

std::string_view KindOf(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::fifo: return "a pipe";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return "a device";
    default: return "not a file of its own";
    }
}

std::string TooLarge(uintmax_t bytes) {
    return FormatText("it holds {0} bytes, more than any record can ({1})", bytes, RecordBase::kMostRecordBytes);
}

/// A file on the device, refused before it is opened when it is not a regular file (opening a pipe waits for a
/// writer, a device may never end) or is larger than any record; read up to the bound, for a file that grows.
std::vector<uint8_t> ReadDeviceFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw IoError("there is no such file");
    if (error)
        throw IoError("Cannot open the record " + path.string() + ": " + error.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw IoError(FormatText("it is {0}, not a record file", KindOf(status.type())));
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw IoError("Cannot read the record " + path.string() + ": " + error.message());
    if (size > RecordBase::kMostRecordBytes)
        throw IoError(TooLarge(size));

    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw IoError("Cannot open the record " + path.string());
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    // A file that grew since it was measured is read on, never past the bound.
    std::array<char, 1 << 16> more{};
    while (file && file.read(more.data(), more.size()).gcount() > 0) {
        const auto count = static_cast<size_t>(file.gcount());
        if (bytes.size() + count > RecordBase::kMostRecordBytes)
            throw IoError(TooLarge(bytes.size() + count));
        bytes.insert(bytes.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(count));
    }
    if (file.bad())
        throw IoError("Cannot read the record " + path.string());
    return bytes;
}

} // namespace

std::vector<uint8_t> RecordBase::ReadRecordBytes() const {
    if (!SourceFile.empty())
        return ReadDeviceFile(SourceFile);
    if (RecordFile.empty() || !Engine::Resources::FileExists(RecordFile))
        throw IoError("The record names no file that exists: \"" + RecordFile + "\"");
    const std::string text = Engine::Resources::ReadFile(RecordFile);
    return {text.begin(), text.end()};
}

void ClientRecord::Import() {
    const std::vector<uint8_t> bytes = ReadRecordBytes();
    BinaryReader reader(bytes);
    _data->ReadBinary(reader);
}

void ServerRecord::Import() {
    const std::vector<uint8_t> bytes = ReadRecordBytes();
    BinaryReader reader(bytes);
    _data.ReadBinary(reader);
}

const std::filesystem::path& ClientRecord::DataFolder() {
    if (_dataFolder.empty())
        _dataFolder = Engine::AppFolders::Data();
    return _dataFolder;
}

std::string ClientRecord::FileNameOf(DateTime localTime, int32_t index) {
    return FormatText(FilePattern, localTime.ToString("yyMMddhhmmss"), index);
}

bool ClientRecord::IsFileOfIndex(std::string_view fileName, int32_t index) {
    constexpr std::string_view prefix = "ClientRecord-";
    const std::string suffix = FormatText("-{0}.bytes", index);
    return fileName.size() >= prefix.size() + suffix.size() && fileName.starts_with(prefix) &&
           fileName.ends_with(suffix);
}

void ClientRecord::Export(int32_t index) {
    if (!_data->IsVaild()) {
        FuncWarn("Data is Invaild");
        return;
    }
    const std::filesystem::path& folder = DataFolder();
    const std::filesystem::path path = folder / FileNameOf(TimeX::Now(), index);
    BinaryWriter writer;
    _data->WriteBinary(writer);
    // The slot's older record goes only once the new one is whole, so a full disk keeps the last replay.
    Engine::AtomicFile file(path);
    file.Write({reinterpret_cast<const char*>(writer.Bytes().data()), writer.Position()});
    file.Commit();
    RemoveOtherFilesOfIndex(index, path);
    _filePath = path;
    FuncInfo("Success Export ClientRecord to {0}", path.string());
}

void ClientRecord::RemoveOtherFilesOfIndex(int32_t index, const std::filesystem::path& kept) {
    // A draft of this index is what a killed export left behind.
    const std::string draftMark = FormatText("-{0}.bytes.part-", index);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kept.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const bool isDraft = name.starts_with("ClientRecord-") && name.find(draftMark) != std::string::npos;
        if (entry.path() == kept || !(IsFileOfIndex(name, index) || isDraft) || !entry.is_regular_file(error))
            continue;
        // The new record is kept all the same; an old one left over is only a second file of the slot.
        if (!std::filesystem::remove(entry.path(), error) && error)
            FuncWarn("Cannot delete {0}: {1}", entry.path().string(), error.message());
    }
}

} // namespace Dravik::ZQ

#include "client/session/replay/ClientRecord.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/AtomicFile.h"
#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace Dravik::ZQ {

void RecordBase::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("RecordFile", RecordFile);
}

std::vector<uint8_t> RecordBase::ReadRecordBytes() const {
    if (!SourceFile.empty()) {
        std::ifstream file(SourceFile, std::ios::binary);
        if (!file)
            throw IoError("Cannot open the record " + SourceFile.string());
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad())
            throw IoError("Cannot read the record " + SourceFile.string());
        return bytes;
    }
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

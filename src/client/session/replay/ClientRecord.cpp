#include "client/session/replay/ClientRecord.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/platform/AppFolders.h"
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
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsFileOfIndex(entry.path().filename().string(), index)) {
            if (!std::filesystem::remove(entry.path(), error) && error)
                throw IoError("Cannot delete " + entry.path().string() + ": " + error.message());
        }
    }
    if (error)
        throw IoError("Cannot list " + folder.string() + ": " + error.message());

    const std::filesystem::path path = folder / FileNameOf(TimeX::Now(), index);
    BinaryWriter writer;
    _data->WriteBinary(writer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(writer.Bytes().data()), static_cast<std::streamsize>(writer.Position()));
    file.flush();
    if (!file)
        throw IoError("Cannot write " + path.string());
    file.close();
    _filePath = path;
    FuncInfo("Success Export ClientRecord to {0}", path.string());
}

} // namespace Dravik::ZQ

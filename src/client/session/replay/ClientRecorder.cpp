#include "client/session/replay/ClientRecorder.h"

#include "client/devsettings/DebugSettings.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/flow/steps/DataFolderCheckHelper.h"
#include "engine/assets/Schema.h"
#include "engine/platform/AppFolders.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace Dravik::ZQ {
namespace {

/// The index in a name "ClientRecord-{0}-{1}.bytes", if it is one.
std::optional<int32_t> IndexOfFile(std::string_view name) {
    constexpr std::string_view prefix = "ClientRecord-";
    constexpr std::string_view suffix = ".bytes";
    if (!name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    name.remove_suffix(suffix.size());
    const size_t dash = name.rfind('-');
    if (dash < prefix.size())
        return std::nullopt;
    int32_t index = 0;
    const std::string_view digits = name.substr(dash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return std::nullopt;
    return index;
}

/// The index after that of the newest record in the data folder, or 0 when it holds none.
int32_t IndexAfterTheNewestRecord(const std::filesystem::path& folder) {
    std::optional<int32_t> newest;
    std::filesystem::file_time_type newestTime;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::optional<int32_t> index = IndexOfFile(entry.path().filename().string());
        const std::filesystem::file_time_type time = entry.last_write_time(error);
        if (index && !error && (!newest || time > newestTime)) {
            newest = index;
            newestTime = time;
        }
    }
    return newest ? *newest + 1 : 0;
}

} // namespace

void ClientRecorder::Describe(Engine::Schema& schema) {
    Component::Describe(schema);
    schema("Record", _record);
}

void ClientRecorder::Awake() {
    SceneSingleton::Awake();
    SetRecord(std::move(_record));
    // Preferences set aside as damaged, or a player new to this device, have no index; starting over at 0 would
    // write over a record that may be the one to keep.
    int32_t stored = ZQPrefs::GetInt(PrefKeyFileIndex, 0);
    if (!ZQPrefs::HasKey(PrefKeyFileIndex))
        stored = IndexAfterTheNewestRecord(Engine::AppFolders::Data());
    // Automatic next games count on past 99, so a stored index may lie anywhere.
    _fileIndex = ((stored % FileCount) + FileCount) % FileCount;
}

void ClientRecorder::OnDestroyed() {
    try {
        Save();
    } catch (const std::exception& error) {
        FuncException(error);
    }
    SceneSingleton::OnDestroyed();
}

void ClientRecorder::SetRecord(std::shared_ptr<ClientRecord> record) {
    _record = std::move(record);
    _savedIndex.reset();
    if (!_record)
        return;
    _record->Clear();
    // A cleared record has no version, and one without a version is never written.
    Data().Version = std::string(GameCore::GameRecordData::RecordVersion);
}

void ClientRecorder::SetRoomID(int64_t roomID) {
    if (CanRecord())
        Data().RoomID = roomID;
}

void ClientRecorder::SetDelays(std::vector<int32_t> delays) {
    if (CanRecord())
        Data().Delays = std::move(delays);
}

void ClientRecorder::SetGameStateCreateParameter(const GameCore::DefaultGameStateCreateParameter& parameter) {
    if (CanRecord())
        Data().Parameter = parameter;
}

void ClientRecorder::SetDataHash(std::vector<uint32_t> dataHash) {
    if (CanRecord())
        Data().DataHash = std::move(dataHash);
}

void ClientRecorder::SetNames(std::vector<std::string> names) {
    if (CanRecord())
        Data().Names = std::move(names);
}

void ClientRecorder::AddReceiveInputEvent(int64_t frame, const ReceiveInputEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddInputEvent(int64_t frame, const GameCore::InputEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddDiscardInputEvent(int64_t frame, const DiscardInputEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddRollbackEvent(int64_t frame, const RollbackEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddSyncEvent(int64_t frame, const SyncEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddMainGameErrorEvent(int64_t frame, const MainGameErrorEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddSystemCommandEvent(int64_t frame, const SystemCommandEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddWinnerAnnounceEvent(int64_t frame, const WinnerAnnounceEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddEndGameEvent(int64_t frame, const EndGameEvent& event) {
    if (CanRecord())
        AddEvent(frame, event);
}

void ClientRecorder::AddEvent(int64_t frame, ClientEventData event) {
    if (_record)
        Data().ClientEventRecord.Add({frame, std::move(event)});
}

void ClientRecorder::Save() {
    if (!CanRecord())
        return;
    // One battle is one record: a later save, after a broken snapshot, writes over the first with what came since.
    try {
        _record->Export(_savedIndex.value_or(_fileIndex));
    } catch (const IoError& failure) {
        // A disk that has filled since the start, or a folder that has gone: the player learns that nothing is kept.
        DataFolderCheckHelper::TellSaveFailed(failure.what());
        throw;
    }
    if (_savedIndex)
        return;
    _savedIndex = _fileIndex;
    _fileIndex = DebugSwitches::AutoNextGameEnable ? _fileIndex + 1 : (_fileIndex + 1) % FileCount;
    ZQPrefs::SetInt(PrefKeyFileIndex, _fileIndex);
}

} // namespace Dravik::ZQ

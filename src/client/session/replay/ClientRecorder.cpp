#include "client/session/replay/ClientRecorder.h"

#include "client/devsettings/DebugSettings.h"
#include "client/flow/settings/ZQPrefs.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void ClientRecorder::Describe(Engine::Schema& schema) {
    Component::Describe(schema);
    schema("Record", _record);
}

void ClientRecorder::Awake() {
    SceneSingleton::Awake();
    // Automatic next games count on past 99, so a stored index may lie anywhere.
    _fileIndex = ((ZQPrefs::GetInt(PrefKeyFileIndex, 0) % FileCount) + FileCount) % FileCount;
    SetRecord(std::move(_record));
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
    _record->Export(_fileIndex);
    _fileIndex = DebugSwitches::AutoNextGameEnable ? _fileIndex + 1 : (_fileIndex + 1) % FileCount;
    ZQPrefs::SetInt(PrefKeyFileIndex, _fileIndex);
}

} // namespace Dravik::ZQ

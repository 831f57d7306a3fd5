#pragma once

#include "battle/game/DefaultGameStateCreateParameter.h"
#include "client/host/SceneSingleton.h"
#include "client/session/replay/ClientRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// Fills the battle scene's client record while an online battle is played, and writes it out as a numbered file when
/// the battle ends. The online session and its managers report to the scene's instance; every report is dropped while
/// the recorder is off or has no record. Main thread only.
class ClientRecorder final : public SceneSingleton<ClientRecorder> {
public:
    /// The number of rolling file indexes.
    static constexpr int32_t FileCount = 100;
    static constexpr std::string_view PrefKeyFileIndex = "ClientRecorder.FileIndex";

    /// Switched on by the online session when it is made ready, and off when it is disposed.
    bool IsEnable = false;

    bool CanRecord() const { return _record && IsEnable; }
    const std::shared_ptr<ClientRecord>& Record() const { return _record; }
    /// Starts the record over from an empty one, for a new battle.
    void SetRecord(std::shared_ptr<ClientRecord> record);
    /// The index the next save writes.
    int32_t FileIndex() const { return _fileIndex; }

    // The head. Each replaces its field.
    void SetRoomID(int64_t roomID);
    void SetDelays(std::vector<int32_t> delays);
    void SetGameStateCreateParameter(const GameCore::DefaultGameStateCreateParameter& parameter);
    void SetDataHash(std::vector<uint32_t> dataHash);
    void SetNames(std::vector<std::string> names);

    // The entries, each made while the shown copy stands at `frame`.
    void AddReceiveInputEvent(int64_t frame, const ReceiveInputEvent& event);
    void AddInputEvent(int64_t frame, const GameCore::InputEvent& event);
    void AddDiscardInputEvent(int64_t frame, const DiscardInputEvent& event);
    void AddRollbackEvent(int64_t frame, const RollbackEvent& event);
    void AddSyncEvent(int64_t frame, const SyncEvent& event);
    void AddMainGameErrorEvent(int64_t frame, const MainGameErrorEvent& event);
    void AddSystemCommandEvent(int64_t frame, const SystemCommandEvent& event);
    void AddWinnerAnnounceEvent(int64_t frame, const WinnerAnnounceEvent& event);
    void AddEndGameEvent(int64_t frame, const EndGameEvent& event);
    /// Appends without any check of its own.
    void AddEvent(int64_t frame, ClientEventData event);

    /// Exports the record under the current index and moves the index on, also when the record is not yet valid
    /// enough to be written. A later save of the same record writes its file again under the index it took. A file
    /// error is raised as `IoError`, and the index then stays; the first in a run also tells the player.
    void Save();

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    ClientRecordData& Data() { return _record->ClientRecordData(); }

    std::shared_ptr<ClientRecord> _record;
    int32_t _fileIndex = 0;
    /// The index that the present record was saved under.
    std::optional<int32_t> _savedIndex;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/session/replay/ClientRecord.h"
#include "client/session/replay/RecordGameSession.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::ZQ {

/// Runs a recorded battle again from its record alone, and keeps a save point at every hundredth logic frame it passes
/// so that it can be moved to any frame.
class ReplayBase {
public:
    static constexpr int64_t SaveInterval = SaveData::SaveInterval;

    /// How the room ended the recorded battle, as far as the record says: frames are those the shown copy stood at.
    struct Ending {
        /// Absent when the record names no winner.
        std::optional<int64_t> WinnerFrame;
        int32_t WinnerTeam = -1;
        /// The shown copy advanced no further than this: the room's end, or the record's last entry. Absent only for
        /// a server record.
        std::optional<int64_t> EndFrame;
    };

    virtual ~ReplayBase() = default;

    /// Switches the main copy's per-frame-unit hooks (sound, effects, shakes) on or off.
    virtual void SetEnableCustomSubsystem(bool enable) = 0;
    /// The last recorded frame: the end of the battle when the record has it.
    virtual int64_t MaxFrame() const = 0;
    const Ending& RecordedEnding() const { return _ending; }
    /// Reads the record and builds the copies. Fails with `FormatError` or `ArgumentError` on a record that cannot be
    /// replayed; a second call only logs "Cant Initialize".
    virtual void Initialize() = 0;
    virtual void ClearOutputEventBuffer() = 0;
    virtual const GameCore::GameState& GameState() const = 0;

    /// One logic frame further.
    void NextFrame();
    /// Forward to `frame`, logic frame by logic frame, and then to its frame unit.
    void UpdateTo(GameCore::FrameFraction frame);
    /// Continues from the save point at or before `frame`, when there is one, and simulates up to it.
    void JumpTo(GameCore::FrameFraction frame);

    GameCore::FrameFraction Position() const { return _frame; }
    bool IsInit() const { return _isInit; }

    /// Loads the save point at or before `frame` and moves `jumpFrame` there. Otherwise leaves `jumpFrame` where the
    /// replay stands. Either way the pending entries are split at `jumpFrame`.
    virtual bool TryJump(GameCore::FrameFraction frame, GameCore::FrameFraction& jumpFrame) = 0;
    /// Whether a save point exists for this frame.
    bool HasSavePoint(int64_t frame) const { return _savePoints.contains(frame); }
    size_t SavePointCount() const { return _savePoints.size(); }

protected:
    virtual void UpdateSingleFrame(GameCore::FrameFraction frame) = 0;
    /// Makes the save point of the main copy's current frame.
    virtual void Save() = 0;
    bool TryLoad(int64_t frame);
    virtual void Load(const SaveData& save) = 0;
    void SaveIfDue(GameCore::FrameFraction frame, int64_t mainFrame);

    /// Moves the entries of the frames above `key` back to `pending`, and those of the frames up to `key` to
    /// `handled`.
    template <typename T>
    static void Split(int64_t key, std::map<int64_t, std::vector<T>>& pending,
                      std::map<int64_t, std::vector<T>>& handled);

    GameCore::FrameFraction _frame{-1, 0};
    bool _isInit = false;
    Ending _ending;
    std::map<int64_t, SaveData> _savePoints;
};

/// Replays a client record on as many delayed copies as the online client had, repeating its rollbacks, resyncs and
/// developers' commands. An entry made while the online main copy stood at frame n takes effect just before the copies
/// simulate frame n + 1; at the recorded end, where the copies stopped, those made before the end take effect there.
/// A record without the room's end ends at the frame of its last entry, as the battle first reached it: what was
/// recorded there would take effect only on the way to the next frame.
class ClientReplay final : public ReplayBase {
public:
    std::shared_ptr<ClientRecord> Record;

    void SetEnableCustomSubsystem(bool enable) override { _session->SetEnableCustomSubsystem(enable); }
    int64_t MaxFrame() const override { return EndFrame; }
    void Initialize() override;
    void ClearOutputEventBuffer() override { _session->ClearOutputEventBuffer(); }
    const GameCore::GameState& GameState() const override { return MainGameState(); }
    bool TryJump(GameCore::FrameFraction frame, GameCore::FrameFraction& jumpFrame) override;

    /// Handles one entry. A code outside the nine fails with "Data Error".
    void Handle(const ClientEvent& event);

    const GameCore::GameState& MainGameState() const { return _session->MainGameState(); }
    const GameCore::GameState& LastGameState() const { return _session->LastGameState(); }
    ClientGameSession& Session() { return *_session; }

    Event<const GameCore::GameState&>& OnSync() { return _session->OnSync; }
    Event<int64_t>& OnRollback() { return _session->OnRollback; }

    /// The entries still to be handled, by frame.
    std::map<int64_t, std::vector<ClientEvent>> ClientEvents;
    int64_t EndFrame = 0;

protected:
    void UpdateSingleFrame(GameCore::FrameFraction frame) override;
    void Save() override;
    void Load(const SaveData& save) override { _session->Load(save); }

private:
    /// At the end's frame, handles its entries up to the end itself.
    void HandleTheEnd();
    /// The logic frame whose input an entry puts in or takes out, or from which it rolls back.
    static std::optional<int64_t> TouchedFrame(const ClientEvent& event);

    std::unique_ptr<ClientGameSession> _session = std::make_unique<ClientGameSession>();
    std::map<int64_t, std::vector<ClientEvent>> _handled;
    /// By the frame of an entry: the earliest logic frame that it or any later entry puts an input into or takes one
    /// out of, or rolls back from. The online last copy played a frame only once all that had reached it, or it could
    /// not have taken it: it waited for the room's word on a local input, and the others' inputs that came meanwhile
    /// went in, so the last copy here waits as long.
    std::map<int64_t, int64_t> _earliestTouched;
    /// Whether the record holds the room's end, rather than ending at its last entry.
    bool _endRecorded = false;
};

/// Replays a server record on a single copy: every input goes in just before its own frame is simulated.
class ServerReplay final : public ReplayBase {
public:
    static constexpr int32_t Delay = 3;

    std::shared_ptr<ServerRecord> Record;

    void SetEnableCustomSubsystem(bool enable) override { _session->SetEnableCustomSubsystem(enable); }
    int64_t MaxFrame() const override { return EndFrame; }
    void Initialize() override;
    void ClearOutputEventBuffer() override { _session->ClearOutputEventBuffer(); }
    const GameCore::GameState& GameState() const override { return _session->GameState(); }
    bool TryJump(GameCore::FrameFraction frame, GameCore::FrameFraction& jumpFrame) override;

    void HandleInput(int64_t frame);
    ServerGameSession& Session() { return *_session; }

    int64_t EndFrame = 0;

protected:
    void UpdateSingleFrame(GameCore::FrameFraction frame) override;
    void Save() override;
    void Load(const SaveData& save) override { _session->Load(save); }

private:
    std::unique_ptr<ServerGameSession> _session = std::make_unique<ServerGameSession>();
    std::map<int64_t, std::vector<GameCore::InputEvent>> _pending;
    std::map<int64_t, std::vector<GameCore::InputEvent>> _handled;
};

} // namespace Dravik::ZQ

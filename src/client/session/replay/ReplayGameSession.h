#pragma once

#include "client/session/IGameSession.h"
#include "client/session/replay/RecordReplay.h"
#include "engine/anim/state/AnimId.h"
#include "engine/assets/Asset.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ {

/// Names the record to replay, and the speeds of the replay's free camera.
class ReplayData final : public Engine::Asset {
public:
    static constexpr Engine::AnimId IsReplayKey{"IsReplay"};

    bool IsReplay = false;
    std::shared_ptr<RecordBase> Record;
    float CameraFOVSpeed = 0.1F;
    float CameraRotationSpeed = 0.1F;
    float CameraMoveSpeed = 0.1F;

    void Describe(Engine::Schema& schema) override;
};

/// A recorded battle as the battle scene sees it: the presentation runs on it as on a live battle, while a
/// re-simulator stands behind it instead of the network. It plays forward in engine time, at whatever speed the time
/// scale gives, and jumps to any frame; a jump reaches the presentation as a full-state resync. It names the winner
/// and ends where the recorded battle did. A record without the room's end ends at its last entry, and names the team
/// that its own battle has left standing there, if one is.
class ReplayGameSession final : public IGameSession {
public:
    /// Reads the record and builds its copies. A record that is neither a client nor a server record fails with
    /// `ArgumentError`; one that cannot be read or replayed fails as the re-simulator does.
    explicit ReplayGameSession(std::shared_ptr<RecordBase> record);

    const GameCore::GameState& GameState() const override { return _replayer->GameState(); }
    int32_t LocalPlayerIndex() const override { return _localPlayerIndex; }
    void SetLocalPlayerIndex(int32_t index) { _localPlayerIndex = index; }
    bool IsRunning() const override { return _isRunning; }
    std::vector<Net::PlayerCustomData>& PlayerCustomDatas() override { return _playerCustomDatas; }
    int64_t CurrentFrame() const override { return GameState().CurrentFrame(); }
    float HostRTT() const override { return 0; }
    float HostDevRTT() const override { return 0; }

    void SubmitLocalInput(GameCore::InputEvent) override {}
    void SubmitInput(const GameCore::InputEvent&) override {}
    void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand) override {}
    /// Builds the players' looks from the state and the record's names, and raises `OnStartGame`. A character
    /// without game data fails with `KeyNotFoundError`.
    void SetReady() override;
    /// While playing, moves on by the frame's scaled time. A failure of the re-simulator stops the playing and is
    /// raised.
    void Update() override;
    void ClearOutputEventBuffer() override { _replayer->ClearOutputEventBuffer(); }

    /// Raised once, when the replay reaches the frame at which the room named the winner, or at the end of a record
    /// without one whose battle has a team left standing.
    Event<> OnWinnerAnnounce;

    /// The last recorded frame: the end, when the record has one.
    int64_t MaxFrame() const { return _replayer->MaxFrame(); }
    /// -1 until the replay has named a winner.
    int32_t WinnerTeam() const { return _winnerTeam; }
    bool HasEnded() const { return _ended; }
    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }
    /// Shows `frame`, or the end when it lies past it, and plays on from there. The skipped frames' events are never
    /// shown; `OnSync` follows.
    void JumpTo(int64_t frame);

    float PlayTime() const { return _playTime; }
    const std::shared_ptr<RecordBase>& Record() const { return _record; }
    ReplayBase& Replayer() { return *_replayer; }

private:
    /// The recorded end's frame, or `frame` itself.
    int64_t Clamped(int64_t frame) const;
    /// Announces the winner and ends, each once, when the replay stands at their frames.
    void FollowEnding();
    void AnnounceWinner(int32_t team);

    std::shared_ptr<RecordBase> _record;
    std::unique_ptr<ReplayBase> _replayer;
    float _playTime = 0;
    bool _isPlaying = false;
    int32_t _localPlayerIndex = 0;
    bool _isRunning = false;
    int32_t _winnerTeam = -1;
    bool _ended = false;
    std::vector<Net::PlayerCustomData> _playerCustomDatas;
};

} // namespace Dravik::ZQ

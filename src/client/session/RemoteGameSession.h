#pragma once

#include "battle/data/FrameCounter.h"
#include "battle/game/DefaultGameStateCreateParameter.h"
#include "battle/game/GameDispatcher.h"
#include "client/session/GameStateCheckManager.h"
#include "client/session/IGameSession.h"
#include "client/session/PingProbe.h"
#include "client/session/RemoteGameInputManager.h"
#include "client/session/RollbackManager.h"
#include "client/session/SyncManager.h"
#include "net/agents/ZQRoomAgent.h"
#include "net/records/RankScoreRecords.h"

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::ZQ {

class AutoNextGameAgent;
class IInputManager;

/// What an online session needs of the services: the room's peer, who plays here, and the ways in and out of a room.
/// `FromServices` takes them from the current services container.
struct RoomLink {
    std::function<std::shared_ptr<Net::IServicePeer>()> RoomPeer;
    int64_t PlayerID = 0;
    std::function<void()> EnterRoom;
    std::function<void()> LeaveRoom;
    /// Tells the party service that loading has finished, after which the room's address comes.
    std::function<void()> SendLoadComplete;
    /// Raised by the container's safe leave while the room is connected; the session answers with its leave command.
    Event<>* LeaveRoomHook = nullptr;
    /// Ends a room line that brings no answer any more as one that is lost: the room's peer stops as when its
    /// reconnects run out, and the player is told so.
    std::function<void()> LoseRoom;

    static RoomLink FromServices();
    /// How the party service is told that loading has finished; installed by whoever owns the party.
    static inline std::function<void()> LoadCompleteSender;
};

/// The tuning of an online battle, by default from the system settings.
struct RemoteSessionSettings {
    int32_t GameCount = 1;
    std::vector<int32_t> Delays;
    std::optional<int64_t> RollbackInterval;
    std::optional<int64_t> ConnectWarningDelayFrame;

    static RemoteSessionSettings FromSystemSettings();
};

/// The session of an online battle. It waits in the room, builds one copy of the simulation per configured delay when
/// the room starts the battle, advances them in parallel towards the room's clock, feeds local and relayed inputs into
/// the shared windows, and rolls back, resynchronises and compares hashes with the room's help.
class RemoteGameSession final : public IGameSession {
public:
    static constexpr int32_t MaxFramesPerUpdate = 30;
    /// How long after its first send the last copy waits for the room's word on a local input before it plays the
    /// input's frame without it. The room answers every send it reads: a sound line brings the answer within the last
    /// copy's delay, and a line held up for a moment a little later, but an input left unanswered this long was lost
    /// with its line, and the room played the frame without it.
    static constexpr double AnswerWaitMilliseconds = 2000;

    /// The processor count caps the copies; both it and the link may be given, as tests do.
    RemoteGameSession(IInputManager* inputManager, RoomLink link, RemoteSessionSettings settings,
                      int32_t processorCount);
    explicit RemoteGameSession(IInputManager* inputManager);
    ~RemoteGameSession() override;

    /// The seconds before the battle starts.
    Event<int32_t> OnReadyToStart;
    Event<> OnWinnerAnnounce;
    /// Another player left the room, by their index; at most once each.
    Event<int32_t> OnPlayerLeft;
    /// After each advance whose target lies in logic frame 0, and once if a stall skipped that frame.
    Event<> OnPlayerStartAction;

    const GameCore::GameState& GameState() const override;
    int32_t LocalPlayerIndex() const override { return _localPlayerIndex; }
    bool IsRunning() const override { return _isRunning; }
    std::vector<Net::PlayerCustomData>& PlayerCustomDatas() override { return _playerCustomDatas; }
    int64_t CurrentFrame() const override { return CurrentFrameFraction().Frame(); }
    float HostRTT() const override { return _hostRTT; }
    float HostDevRTT() const override { return _hostDevRTT; }

    void SubmitLocalInput(GameCore::InputEvent input) override;
    void SubmitInput(const GameCore::InputEvent& input) override;
    void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand command) override;
    void SetReady() override;
    void Update() override;
    void ClearOutputEventBuffer() override;
    void EndGamePrematurely();
    void Dispose();
    /// A rank result for the player, as the rank score service tells it once the room has fixed the team's place: when
    /// the team is out, or when the battle is won. It is this battle's once the team's place is fixed here too, that
    /// is once the team is out here, a winner has been announced or the battle has ended; it is then raised on
    /// `OnResult`, once. One that comes while the team still stands here waits for the battle here to agree with the
    /// room's past the moment the result came: a state check of a later frame whose hash the last copy shares. Should
    /// the team still stand then, the result is an earlier battle's, whose room went on after the player had left it,
    /// and this battle does nothing with it. A check that the battle here does not match says only that the line
    /// brought what felled the team too late for every copy, and the state the room sends then will tell. Should the
    /// line instead have fallen behind by more than `FarBehindFrames` and a round trip, after `ResultWaitSeconds` and
    /// two round trips, the room is the one ahead: the battle ends here as it has placed the team.
    void OnRoomResult(const Net::RankScore::BattleResultNotifyData& result);
    static constexpr double ResultWaitSeconds = 3;
    /// The room checks its state every 100 logic frames: its news of the battle is that old on a sound line.
    static constexpr int64_t RoomCheckFrames = 100;
    static constexpr int64_t FarBehindFrames = RoomCheckFrames + 3 * GameCore::GameConstants::FramesPerSecond;
    /// A room that says nothing for this long in a battle, as long as a silent connection takes to be found dead, has
    /// lost its line, whatever keep-alives or bytes of a frame still trickle in: the battle stops where it stands,
    /// rather than going on to an end of its own, and the line is ended as a lost one. A room that runs a battle tells
    /// its clock many times a second and answers the battle's ping every second.
    static const TimeSpan LostLineTime;
    /// This battle's rank result.
    Event<const Net::RankScore::BattleResultNotifyData&> OnResult;

    GameCore::FrameFraction CurrentFrameFraction() const;
    int32_t GameCount() const { return _gameCount; }
    bool HasStarted() const { return _rollbackManager != nullptr; }
    GameCore::GameDispatcher& Dispatcher() { return *_gameDispatcher; }
    RemoteGameInputManager& InputManager() { return _remoteGameInputManager; }
    SyncManager* Sync() const { return _syncManager.get(); }
    RollbackManager* Rollback() const { return _rollbackManager.get(); }
    Net::ZQRoomAgent* RoomAgent() const { return _roomAgent.get(); }
    int32_t RoomID() const { return _roomID; }
    int32_t WinnerTeam() const { return _winnerTeam; }

private:
    void OnReadyToStartHandler(int32_t roomID, int32_t remainSeconds);
    void OnStartSync(const Net::GameInitParameter& parameter);
    bool StartGame(const Net::GameInitParameter& parameter);
    void OnPeriodicSignal(int64_t frame, int64_t fraction);
    void OnReceiveInput(Net::ZQRoomAgent::Inputs inputs);
    void OnReceivePlayerSystemCommand(Net::ZQRoomAgent::Commands commands);
    void OnDiscardInput(const Net::InputDiscardInfo& info);
    void OnAckInput(int64_t serialNumber);
    void OnWinnerAnnounceHandler(int64_t winningFrame, int32_t winnerTeam);
    void OnEndGameHandler(int64_t endFrame);
    /// The battle is over for this client: nothing more is simulated, and the end is raised once.
    void End(int64_t recordedEndFrame);
    /// The local team is out here, a winner is known or the battle has ended: nothing here can change its place.
    bool IsTeamPlaced() const;
    /// Takes a waiting result as this battle's once its place is fixed here, or lets it go when its time is up.
    void SettleWaitingResult();
    void TakeResult(const Net::RankScore::BattleResultNotifyData& result);
    void EndAsTheRoomHas(int32_t place);
    void OnLeaveRoom(int64_t playerId);
    void OnRollBackHandler(int64_t frame) { OnRollBack(frame); }
    void OnSyncHandler();
    void TryRollback();
    /// Where the last copy may go in this advance: no further than the frame before the earliest local input that the
    /// room has not answered yet. Gives up on those it has waited for too long.
    GameCore::FrameFraction LastGameTarget(GameCore::FrameFraction target);
    void ShowDelay();
    void SendLeaveRoom();
    /// Once a battle has started, ends the record where the shown copy stands; only the first end counts.
    void RecordEnd(int64_t endFrame);
    void ForceDisconnect(const std::string& reason);
    /// Ends the battle here and the room's line as lost once the room has said nothing for `LostLineTime`.
    void CheckRoomHeard();

    class SpinGuard;

    IInputManager* _inputManager;
    RoomLink _link;
    RemoteSessionSettings _settings;
    int32_t _gameCount;
    std::unique_ptr<GameCore::GameDispatcher> _gameDispatcher;
    GameCore::FrameCounter _frameCounter = GameCore::FrameCounter::Default();
    mutable std::atomic_flag _calibrateLock = ATOMIC_FLAG_INIT;
    std::unique_ptr<Net::ZQRoomAgent> _roomAgent;
    std::unique_ptr<PingProbe> _pingProbe;
    bool _disposedValue = false;
    RemoteGameInputManager _remoteGameInputManager;
    std::unique_ptr<GameStateCheckManager> _gameStateCheckManager;
    std::unique_ptr<SyncManager> _syncManager;
    std::unique_ptr<RollbackManager> _rollbackManager;
    std::unique_ptr<AutoNextGameAgent> _autoNextGameAgent;
    std::unique_ptr<GameCore::GameState> _spareState;
    Event<>::Handler _leaveRoomHandler;
    /// The room's player ids in index order, and those who left.
    std::vector<int64_t> _playerIds;
    std::vector<bool> _hasLeft;

    int32_t _localPlayerIndex = -1;
    bool _isRunning = false;
    bool _startActionRaised = false;
    bool _started = false;
    bool _endRecorded = false;
    bool _leftRoom = false;
    bool _ended = false;
    /// A result that came while the team still stood here, when it came, and the room's frame by then.
    std::optional<Net::RankScore::BattleResultNotifyData> _waitingResult;
    int64_t _waitingResultTicks = 0;
    int64_t _waitingResultFrame = 0;
    bool _resultTaken = false;
    /// The latest logic frame whose state the room has checked: how far its ordered commands have told the battle.
    std::atomic<int64_t> _roomCheckedFrame = std::numeric_limits<int64_t>::min();
    /// The latest checked frame at which the last copy's hash was the room's.
    int64_t _roomAgreedFrame = std::numeric_limits<int64_t>::min();
    std::vector<Net::PlayerCustomData> _playerCustomDatas;
    float _hostRTT = PingProbe::Unmeasured;
    float _hostDevRTT = PingProbe::Unmeasured;
    int32_t _roomID = -1;
    int32_t _winnerTeam = -1;
    int32_t _playerCount = 0;
};

} // namespace Dravik::ZQ

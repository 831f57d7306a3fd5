#include "client/session/RemoteGameSession.h"

#include "battle/data/GameplaySetting.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "client/devsettings/DebugSettings.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/gamedata/DataController.h"
#include "client/input/IInputManager.h"
#include "client/services/ServicesContainer.h"
#include "client/session/AutoNextGameAgent.h"
#include "client/session/BattleManager.h"
#include "client/session/NetworkOverlays.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/OnlineRecord.h"
#include "client/settings/SystemSettingConfig.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/time/TimeX.h"
#include "net/services/VirtualServicePeer.h"
#include "net/transport/PacketCode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace Dravik::ZQ {

using GameCore::FrameFraction;
using GameCore::InputEvent;

class RemoteGameSession::SpinGuard {
public:
    explicit SpinGuard(std::atomic_flag& flag) : _flag(flag) {
        while (_flag.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~SpinGuard() { _flag.clear(std::memory_order_release); }

private:
    std::atomic_flag& _flag;
};

RoomLink RoomLink::FromServices() {
    RoomLink link;
    ServicesContainer* services = ServicesContainer::Instance();
    if (!services)
        return link;
    link.PlayerID = services->PlayerID();
    link.RoomPeer = [services] { return std::shared_ptr<Net::IServicePeer>(services->RoomServicePeer()); };
    link.EnterRoom = [services] { services->EnterRoom(); };
    link.LeaveRoom = [services] {
        if (ServicesContainer::Existing() == services)
            services->LeaveRoom();
    };
    link.SendLoadComplete = [] {
        if (LoadCompleteSender)
            LoadCompleteSender();
    };
    link.LeaveRoomHook = &services->SendLeaveRoom;
    link.LoseRoom = [services] {
        if (ServicesContainer::Existing() == services)
            services->LoseRoom();
    };
    return link;
}

RemoteSessionSettings RemoteSessionSettings::FromSystemSettings() {
    RemoteSessionSettings settings;
    settings.GameCount = std::max(1, SystemSettingUtility::GetGameCount());
    settings.Delays = SystemSettingUtility::GetDelayFrames();
    return settings;
}

const TimeSpan RemoteGameSession::LostLineTime{Net::SocketConstants::IdleLimitTicks};

RemoteGameSession::RemoteGameSession(IInputManager* inputManager)
    : RemoteGameSession(inputManager, RoomLink::FromServices(), RemoteSessionSettings::FromSystemSettings(),
                        static_cast<int32_t>(std::thread::hardware_concurrency())) {}

RemoteGameSession::RemoteGameSession(IInputManager* inputManager, RoomLink link, RemoteSessionSettings settings,
                                     int32_t processorCount)
    : _inputManager(inputManager), _link(std::move(link)), _settings(std::move(settings)),
      _gameCount(std::max(1, std::min(std::max(processorCount, 1), _settings.GameCount))),
      _gameDispatcher(std::make_unique<GameCore::GameDispatcher>(_gameCount)),
      _autoNextGameAgent(std::make_unique<AutoNextGameAgent>()) {}

RemoteGameSession::~RemoteGameSession() {
    Dispose();
}

const GameCore::GameState& RemoteGameSession::GameState() const {
    if (!_started)
        throw InvalidOperationError("The online battle has not started.");
    return _gameDispatcher->MainGame().GameState();
}

FrameFraction RemoteGameSession::CurrentFrameFraction() const {
    if (!_started)
        return {-1, GameCore::GameConstants::FrameUnitPerFrame - 1};
    const SpinGuard guard(_calibrateLock);
    return _frameCounter.CurrentFrame();
}

void RemoteGameSession::SetReady() {
    if (const Ref<ClientRecorder> recorder = ClientRecorder::Existing())
        recorder->IsEnable = true;
    if (_link.EnterRoom)
        _link.EnterRoom();
    // Straight away: the room's address comes only after the server has heard that loading has finished.
    if (_link.SendLoadComplete)
        _link.SendLoadComplete();
    const std::shared_ptr<Net::IServicePeer> peer = _link.RoomPeer ? _link.RoomPeer() : nullptr;
    if (!peer) {
        FuncError("No room connection to play on");
        return;
    }
    _roomAgent = std::make_unique<Net::ZQRoomAgent>(peer);
    _roomAgent->OnStartSyncEvent.Add(this, &RemoteGameSession::OnStartSync);
    _roomAgent->OnReadyToStartEvent.Add(this, &RemoteGameSession::OnReadyToStartHandler);
    _roomAgent->OnPeriodicSignalEvent.Add(this, &RemoteGameSession::OnPeriodicSignal);
    _roomAgent->OnReceiveInputEvent.Add(this, &RemoteGameSession::OnReceiveInput);
    _roomAgent->OnReceivePlayerSystemCommand.Add(this, &RemoteGameSession::OnReceivePlayerSystemCommand);
    _roomAgent->OnDiscardInputEvent.Add(this, &RemoteGameSession::OnDiscardInput);
    _roomAgent->OnLeaveRoomEvent.Add(this, &RemoteGameSession::OnLeaveRoom);
    _roomAgent->OnWinnerAnnounceEvent.Add(this, &RemoteGameSession::OnWinnerAnnounceHandler);
    _roomAgent->OnEndGameEvent.Add(this, &RemoteGameSession::OnEndGameHandler);
    _roomAgent->OnAckInputEvent.Add(this, &RemoteGameSession::OnAckInput);
    _roomAgent->OnCheckStateEvent.Add([this](int64_t frame, int32_t) {
        if (frame > _roomCheckedFrame.load())
            _roomCheckedFrame = frame;
    });
    if (_link.LeaveRoomHook)
        _leaveRoomHandler = _link.LeaveRoomHook->Add(this, &RemoteGameSession::SendLeaveRoom);
    _pingProbe = std::make_unique<PingProbe>(*_roomAgent);
}

void RemoteGameSession::SendLeaveRoom() {
    // Once is enough: the game leaves as the room ends the battle, and the end screen's buttons leave again, which
    // the room would hear from a player it no longer holds.
    if (_leftRoom)
        return;
    // A player who leaves before the room ends the battle sees no more of it: the record ends here, at the room's
    // frame as this client's clock has it.
    RecordEnd(CurrentFrame());
    // The room no longer holds the player: nothing the battle still plays here, neither an input, a resend nor a
    // probe, is sent after the leave.
    _leftRoom = true;
    if (_pingProbe)
        _pingProbe->Enable = false;
    if (_roomAgent)
        _roomAgent->SendLeaveRoom();
}

void RemoteGameSession::RecordEnd(int64_t endFrame) {
    // The shown copy advances no further for the player: a replay ends where it stands.
    if (!_started || std::exchange(_endRecorded, true))
        return;
    ReportToRecorder([&](ClientRecorder& recorder) {
        const int64_t frame = RecordFrame(_gameDispatcher->MainGame());
        recorder.AddEndGameEvent(frame, {frame, endFrame});
    });
}

void RemoteGameSession::OnReadyToStartHandler(int32_t roomID, int32_t remainSeconds) {
    _roomID = roomID;
    if (const Ref<ClientRecorder> recorder = ClientRecorder::Existing())
        recorder->SetRoomID(roomID);
    if (const Ref<ZQDebugInfo> debugInfo = ZQDebugInfo::Existing())
        debugInfo->SetBattleRoomID(static_cast<int64_t>(roomID));
    OnReadyToStart(remainSeconds);
}

void RemoteGameSession::ForceDisconnect(const std::string& reason) {
    MessageManager::Broadcast(OnlineBattleKeys::RoomDisconnect, reason);
}

void RemoteGameSession::OnStartSync(const Net::GameInitParameter& parameter) {
    if (_started) {
        FuncWarn("The room starts a battle that has started");
        return;
    }
    if (!StartGame(parameter)) {
        ForceDisconnect(std::string(SyncManager::SyncFailedReason));
        return;
    }
}

bool RemoteGameSession::StartGame(const Net::GameInitParameter& parameter) {
    DataHashCodeChecker::Ckeck(parameter.DataHash.value_or(std::vector<uint32_t>{}));
    std::string message;
    if (!DataHashCodeChecker::Compare(parameter.DataHash, message))
        FuncError("{0}資料不同步", message);

    // The record comes from the room: every list the players index must be there and long enough.
    const auto& players = parameter.Players;
    if (!players || players->empty()) {
        FuncError("The room's start names no players");
        return false;
    }
    const auto count = static_cast<int32_t>(players->size());
    if (!parameter.Teams || static_cast<int32_t>(parameter.Teams->size()) < count || !parameter.CustomDatas ||
        static_cast<int32_t>(parameter.CustomDatas->size()) < count) {
        FuncError("The room's start lacks the teams or the custom data of its {0} players", count);
        return false;
    }
    int32_t localIndex = -1;
    std::vector<GameCore::PlayerBattleEntryData> entries;
    for (int32_t index = 0; index < count; ++index) {
        const Net::PlayerCustomData& custom = (*parameter.CustomDatas)[index];
        std::optional<std::vector<int32_t>> items;
        if (custom.ItemIDs)
            items = std::vector<int32_t>(custom.ItemIDs->begin(), custom.ItemIDs->end());
        entries.push_back({custom.CharacterID, (*parameter.Teams)[index], std::move(items)});
        if ((*players)[index] == _link.PlayerID)
            localIndex = index;
    }
    if (localIndex < 0) {
        FuncError("The room's start does not name the player {0}", _link.PlayerID);
        return false;
    }
    std::vector<GameCore::BuffAttachCommand> buffs;
    for (const Net::SystemBuffData& buff : parameter.SystemBuffDatas.value_or(std::vector<Net::SystemBuffData>{})) {
        if (buff.PlayerIndex < 0 || buff.PlayerIndex >= count) {
            FuncError("A start buff names player {0} of {1}", buff.PlayerIndex, count);
            return false;
        }
        buffs.push_back({buff.BuffID, buff.Stack, -1, buff.PlayerIndex, -1, {}});
    }

    std::vector<int32_t> delays = _settings.Delays;
    delays.resize(static_cast<size_t>(_gameCount), 0);
    GameCore::DefaultGameStateCreateParameter create{std::move(entries),          parameter.RandomSeed,
                                                     parameter.GameplaySettingID, parameter.MapID,
                                                     parameter.TeamSize,          std::move(buffs)};

    std::vector<std::unique_ptr<GameCore::Game>> games;
    try {
        for (int32_t k = 0; k < _gameCount; ++k) {
            auto copy = create;
            games.push_back(std::make_unique<GameCore::Game>(GameCore::DefaultGameStateGenerator().Create(copy)));
        }
        auto spare = create;
        _spareState = GameCore::DefaultGameStateGenerator().Create(spare);
    } catch (const std::exception& failure) {
        FuncError("The room's battle cannot be made: {0}", failure.what());
        return false;
    }

    _localPlayerIndex = localIndex;
    _playerCount = count;
    _playerCustomDatas = *parameter.CustomDatas;
    _playerCustomDatas.resize(static_cast<size_t>(count));
    _playerIds.assign(players->begin(), players->end());
    _hasLeft.assign(_playerIds.size(), false);
    if (_pingProbe && !_leftRoom)
        _pingProbe->Enable = true;

    RemoteGameInputManager::Config config;
    config.LocalPlayerIndex = localIndex;
    config.SendInputEvent = [this](std::span<const InputEvent> inputs) {
        if (!_leftRoom)
            _roomAgent->SendInputEvent(inputs);
    };
    config.SendPlayerSystemCommand = [this](std::span<const GameCore::PlayerSystemCommand> commands) {
        if (!_leftRoom)
            _roomAgent->SendPlayerSystemCommand(commands);
    };
    config.PlayerCount = count;
    config.GameStateGetter = [this]() -> const GameCore::Game* { return &_gameDispatcher->MainGame(); };
    _remoteGameInputManager.Reset(std::move(config));

    for (int32_t k = 0; k < _gameCount; ++k) {
        GameCore::Game& game = *games[k];
        game.DelayFrames = delays[k];
        game.SetInputManager(*_remoteGameInputManager.InputEventManager());
        game.SetPlayerSystemCommandManager(*_remoteGameInputManager.PlayerSystemCommandManager());
        game.Reset();
        FuncInfo("Game[{0}].Delay = {1}", k, delays[k]);
    }
    FuncInfo("The battle of room {0} plays on seed {1}", _roomID, create.RandomSeed);
    if (const Ref<ClientRecorder> recorder = ClientRecorder::Existing()) {
        recorder->SetDelays(delays);
        recorder->SetGameStateCreateParameter(create);
        recorder->SetDataHash(Gameplay::ZQ::GameData::DataController::DataHash().value_or(std::vector<uint32_t>{}));
        std::vector<std::string> names;
        for (const Net::PlayerCustomData& custom : _playerCustomDatas)
            names.push_back(custom.Name.value_or(""));
        recorder->SetNames(std::move(names));
    }
    _gameDispatcher->SetGame(std::move(games));
    _gameDispatcher->MainGame().EnableCustomSubsystem = true;

    _gameStateCheckManager = std::make_unique<GameStateCheckManager>(*_roomAgent, *_gameDispatcher);
    _gameStateCheckManager->AddOnCheckListener(GameStateCheckManager::CheckerCode::MainGame,
                                               &GameStateHashCodeShower::ShowMainGame);
    _gameStateCheckManager->AddOnCheckListener(GameStateCheckManager::CheckerCode::LastGame,
                                               &GameStateHashCodeShower::ShowLastGame);
    _gameStateCheckManager->AddOnCheckListener(GameStateCheckManager::CheckerCode::LastGame,
                                               [this](int64_t frame, int32_t client, int32_t server) {
                                                   if (client == server && frame > _roomAgreedFrame)
                                                       _roomAgreedFrame = frame;
                                               });
    _gameStateCheckManager->Enable(true);

    _rollbackManager = std::make_unique<RollbackManager>(
        RollbackManager::Config{_gameDispatcher.get(), [this] { return CurrentFrame(); }, _gameStateCheckManager.get(),
                                _settings.RollbackInterval, _settings.ConnectWarningDelayFrame});
    _rollbackManager->OnRollBack.Add(this, &RemoteGameSession::OnRollBackHandler);

    _syncManager = std::make_unique<SyncManager>(SyncManager::Config{
        _gameDispatcher.get(), _remoteGameInputManager.InputEventManager(),
        _remoteGameInputManager.PlayerSystemCommandManager(), [this] { return CurrentFrameFraction(); }, count,
        RemoteGameInputManager::InputEventManagerWindowSize, _roomAgent.get(), _gameStateCheckManager.get(),
        _spareState.get()});
    _syncManager->OnSync.Add(this, &RemoteGameSession::OnSyncHandler);

    {
        const SpinGuard guard(_calibrateLock);
        const int64_t offset = _gameDispatcher->MainGame().GameState().Setting->GameStartOffsetFrame.LogicFrame();
        _frameCounter = GameCore::FrameCounter::Create({-offset, 0}, GameCore::GameConstants::TicksPerFrameUnit,
                                                       GameCore::GameConstants::FrameUnitPerFrame);
    }
    _autoNextGameAgent->StartGame();
    _started = true;
    _isRunning = true;
    OnStartGame();
    return true;
}

void RemoteGameSession::SubmitLocalInput(InputEvent input) {
    if (!_started || DebugSwitches::EnableAutoBattle)
        return;
    SubmitInput(input);
}

void RemoteGameSession::SubmitInput(const InputEvent& input) {
    if (!_started)
        return;
    const auto& characters = _gameDispatcher->MainGame().GameState().PlayerCharacterStates;
    if (_localPlayerIndex >= 0 && _localPlayerIndex < static_cast<int32_t>(characters.size()) &&
        characters[_localPlayerIndex].LifePhase == GameCore::LifePhase::Dead)
        return;
    _remoteGameInputManager.SubmitLocalInput(input);
}

void RemoteGameSession::SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand command) {
    if (_started)
        _remoteGameInputManager.SubmitPlayerSystemCommand(command);
}

void RemoteGameSession::TryRollback() {
    if (_syncManager && !_syncManager->IsWaitSync)
        _rollbackManager->TryRollback();
}

void RemoteGameSession::Update() {
    if (_pingProbe) {
        _pingProbe->Update();
        _pingProbe->GetConnectionQuatility(_hostRTT, _hostDevRTT);
    }
    if (!_started) {
        InputEvent discarded{};
        if (_inputManager)
            _inputManager->UpdateInput(discarded);
        return;
    }
    CheckRoomHeard();
    const FrameFraction current = CurrentFrameFraction();
    if (_hostRTT > 0) {
        _remoteGameInputManager.ResendPendingInput(current.Frame(), _hostRTT + 4 * _hostDevRTT);
        // Inputs given up on have left the window.
        if (_remoteGameInputManager.MinDiscardInputFrame != std::numeric_limits<int64_t>::max())
            _rollbackManager->SetRollbackFrame(_remoteGameInputManager.MinDiscardInputFrame);
    }

    GameCore::Game& main = _gameDispatcher->MainGame();
    GameCore::Game& last = _gameDispatcher->LastGame();
    const FrameFraction limit = main.LastUpdateFrame + FrameFraction(main.DelayFrames + MaxFramesPerUpdate, 0);
    const FrameFraction target = current < limit ? current : limit;
    const FrameFraction gate = main.LastUpdateFrame + FrameFraction(main.DelayFrames, 0);

    if (!(current > gate)) {
        if (_isRunning)
            TryRollback();
    } else if (_isRunning) {
        InputEvent input{};
        if (current.Frame() > gate.Frame() && _inputManager && _inputManager->UpdateInput(input)) {
            input.Frame = current.Frame();
            SubmitLocalInput(input);
        }
        const FrameFraction lastTarget = LastGameTarget(target);
        TryRollback();
        _gameDispatcher->Update(target, lastTarget);
        _remoteGameInputManager.SetLowerBound(last.LastUpdateFrame.Frame() + 1);
        _remoteGameInputManager.ResetInputFrameFlag();
        // A stall may carry the first advance past frame 0: the start look is still ended once.
        if (target.Frame() == 0 || (!_startActionRaised && target.Frame() > 0)) {
            _startActionRaised = true;
            OnPlayerStartAction();
        }
        OnUpdateGame();
    } else {
        InputEvent discarded{};
        if (_inputManager)
            _inputManager->UpdateInput(discarded);
    }
    // Judged on the state that this frame's inputs have made.
    SettleWaitingResult();
    if (_gameStateCheckManager)
        _gameStateCheckManager->CheckState();
}

FrameFraction RemoteGameSession::LastGameTarget(FrameFraction target) {
    // A single copy is also the shown one, and a guess it plays is never repaired either way.
    if (_gameDispatcher->Games().size() < 2)
        return target;
    // The last copy cannot be rolled back: what it plays of the local player must be what the room played, so it
    // plays a frame only once the room has answered the local input of it, or has left it unanswered too long.
    const GameCore::Game& last = _gameDispatcher->LastGame();
    const FrameFraction delay(last.DelayFrames, 0);
    const int64_t lastFrame = (target - delay).Frame();
    _remoteGameInputManager.GiveUpUnanswered(lastFrame, AnswerWaitMilliseconds);
    if (_remoteGameInputManager.MinDiscardInputFrame != std::numeric_limits<int64_t>::max())
        _rollbackManager->SetRollbackFrame(_remoteGameInputManager.MinDiscardInputFrame);
    const std::optional<int64_t> unanswered = _remoteGameInputManager.EarliestUnansweredFrame();
    if (!unanswered || *unanswered > lastFrame)
        return target;
    // The last frame unit before that frame's start.
    return FrameFraction(*unanswered - 1, GameCore::GameConstants::FrameUnitPerFrame - 1) + delay;
}

void RemoteGameSession::CheckRoomHeard() {
    if (!_isRunning || _leftRoom || !_roomAgent)
        return;
    const TimeSpan silent = _roomAgent->SinceHeard();
    if (silent < LostLineTime)
        return;
    // Only the room can say how the battle goes on: what this client would play alone is no one's battle.
    FuncWarn("The room has said nothing for {0:.1f} s: its line is lost, and the battle stops here at frame {1}",
             silent.TotalSeconds(), CurrentFrame());
    if (_pingProbe)
        _pingProbe->Enable = false;
    _isRunning = false;
    RecordEnd(CurrentFrame());
    if (_link.LoseRoom)
        _link.LoseRoom();
}

void RemoteGameSession::ClearOutputEventBuffer() {
    if (_started)
        _gameDispatcher->ClearOutputEventBuffer();
}

void RemoteGameSession::EndGamePrematurely() {
    if (_pingProbe)
        _pingProbe->Enable = false;
    _isRunning = false;
}

void RemoteGameSession::OnPeriodicSignal(int64_t frame, int64_t fraction) {
    const SpinGuard guard(_calibrateLock);
    _frameCounter.CalibrateByFrame(FrameFraction(frame, fraction));
}

void RemoteGameSession::OnReceiveInput(Net::ZQRoomAgent::Inputs inputs) {
    if (!_started) {
        FuncWarn("{0} inputs before the start are dropped", inputs.size());
        return;
    }
    for (const InputEvent& input : inputs) {
        if (input.PlayerIndex < 0 || input.PlayerIndex >= _playerCount) {
            FuncError("The room relays an input of player {0} of {1}", input.PlayerIndex, _playerCount);
            continue;
        }
        _syncManager->CacheInput(input);
        if (_remoteGameInputManager.TryAddInput(input))
            _rollbackManager->SetRollbackFrame(_remoteGameInputManager.MinReceiveInputFrame);
        else
            _syncManager->AskSync(_gameDispatcher->MainGame().GameState().CurrentFrame(),
                                  Net::SyncReasonCode::MissInput);
    }
    ShowDelay();
}

void RemoteGameSession::OnReceivePlayerSystemCommand(Net::ZQRoomAgent::Commands commands) {
    if (!_started) {
        FuncWarn("{0} system commands before the start are dropped", commands.size());
        return;
    }
    _remoteGameInputManager.OnReceivePlayerSystemCommandHandler(commands);
}

void RemoteGameSession::OnDiscardInput(const Net::InputDiscardInfo& info) {
    if (!_started) {
        FuncWarn("A discarded input before the start is dropped");
        return;
    }
    FuncWarn("Input discarded by host, serialNumber: {0}, frame : {1}, server frame : {2}, current frame : {3}",
             info.InputSerialNumber, info.InputFrame, info.ServerFrame, CurrentFrame());
    if (_inputManager)
        _inputManager->SetDirtyType(GameCore::InputEventType::JoystickState |
                                    GameCore::InputEventType::OrientationState | GameCore::InputEventType::ButtonInput |
                                    GameCore::InputEventType::Lock);
    if (_remoteGameInputManager.TryDiscardInput(info.InputFrame, info.InputSerialNumber))
        _rollbackManager->SetRollbackFrame(_remoteGameInputManager.MinDiscardInputFrame);
    else
        _syncManager->AskSync(_gameDispatcher->MainGame().GameState().CurrentFrame(), Net::SyncReasonCode::MissInput);
    ShowDelay();
}

void RemoteGameSession::ShowDelay() {
    const GameCore::Game& main = _gameDispatcher->MainGame();
    const int64_t earliest =
        std::min(_remoteGameInputManager.MinDiscardInputFrame, _remoteGameInputManager.MinReceiveInputFrame);
    // Nothing received since the last advance: nothing is behind.
    const int64_t delay = earliest == std::numeric_limits<int64_t>::max()
                              ? 0
                              : std::max<int64_t>(0, main.LastUpdateFrame.Frame() + main.DelayFrames - earliest);
    MessageManager::Broadcast(OnlineBattleKeys::DelayFrameShow, delay);
}

void RemoteGameSession::OnAckInput(int64_t serialNumber) {
    if (!_started)
        return;
    _remoteGameInputManager.OnAckInputHandler(serialNumber);
    // An input given up on in the window that the room took after all is back in it.
    if (_remoteGameInputManager.MinReceiveInputFrame != std::numeric_limits<int64_t>::max())
        _rollbackManager->SetRollbackFrame(_remoteGameInputManager.MinReceiveInputFrame);
}

void RemoteGameSession::OnWinnerAnnounceHandler(int64_t winningFrame, int32_t winnerTeam) {
    if (_ended) {
        FuncWarn("The room announces team {0} as the winner of a battle that has ended here", winnerTeam);
        return;
    }
    _winnerTeam = winnerTeam;
    if (_started) {
        ReportToRecorder([&](ClientRecorder& recorder) {
            const int64_t frame = RecordFrame(_gameDispatcher->MainGame());
            recorder.AddWinnerAnnounceEvent(frame, {frame, winningFrame, winnerTeam});
        });
    }
    DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, winnerTeam);
    OnWinnerAnnounce();
}

void RemoteGameSession::OnEndGameHandler(int64_t endFrame) {
    End(endFrame);
}

void RemoteGameSession::End(int64_t recordedEndFrame) {
    if (_pingProbe)
        _pingProbe->Enable = false;
    RecordEnd(recordedEndFrame);
    const bool wasRunning = std::exchange(_isRunning, false);
    if ((wasRunning || _started) && !std::exchange(_ended, true))
        OnEndGame();
}

void RemoteGameSession::OnRoomResult(const Net::RankScore::BattleResultNotifyData& result) {
    if (result.PlayerID != _link.PlayerID || _resultTaken)
        return;
    // Before the start nothing of this battle can have been placed.
    if (!_started) {
        FuncInfo("A rank result (placed {0}) came before the battle started: it is an earlier battle's",
                 result.Ranking);
        return;
    }
    if (IsTeamPlaced())
        return TakeResult(result);
    // The room placed the team at most a one-way trip of its line ahead of this client's clock of it.
    const double roundTrip = _hostRTT > 0 ? _hostRTT / 1000.0 : 0.0;
    _waitingResult = result;
    _waitingResultTicks = std::max<int64_t>(TimeX::Elapsed().Ticks, 1);
    _waitingResultFrame =
        CurrentFrame() +
        static_cast<int64_t>(std::ceil((roundTrip / 2 + 1) * GameCore::GameConstants::FramesPerSecond));
}

bool RemoteGameSession::IsTeamPlaced() const {
    if (_ended || _winnerTeam >= 0)
        return true;
    const GameCore::GameState& state = GameState();
    if (!state.Players.HasIndex(_localPlayerIndex))
        return false;
    // The battle's own rule, which the room follows: a team is out once none of its characters stands, also when one
    // of them is a body that its player left behind.
    const int32_t team = state.Players[_localPlayerIndex].TeamID;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (state.Players[player].TeamID == team && state.PlayerCharacterStates.HasIndex(player) &&
            state.PlayerCharacterStates[player].LifePhase != GameCore::LifePhase::Dead)
            return false;
    }
    return true;
}

void RemoteGameSession::SettleWaitingResult() {
    if (!_waitingResult)
        return;
    if (IsTeamPlaced()) {
        const Net::RankScore::BattleResultNotifyData result = *std::exchange(_waitingResult, std::nullopt);
        return TakeResult(result);
    }
    // Only a state that the room has confirmed past the result shows the team standing: after a stall of the line
    // what felled the team comes too late for every copy here, and a check of a later frame then disagrees until the
    // room's state is loaded. A game held up for a moment has not been compared that far either.
    if (_roomAgreedFrame >= _waitingResultFrame) {
        FuncInfo("A rank result (placed {0}) came while the team still fights here: it is an earlier battle's",
                 _waitingResult->Ranking);
        _waitingResult.reset();
        return;
    }
    const int64_t checked = _roomCheckedFrame.load();
    const double roundTrip = _hostRTT > 0 ? _hostRTT / 1000.0 : 0.0;
    const bool waited = TimeX::Elapsed().Ticks - _waitingResultTicks >
                        static_cast<int64_t>((ResultWaitSeconds + 2 * roundTrip) * TimeSpan::TicksPerSecond);
    const int64_t behind =
        FarBehindFrames + static_cast<int64_t>(std::ceil(roundTrip * GameCore::GameConstants::FramesPerSecond));
    // Before its first check the room has told the battle up to its start.
    const int64_t told = checked == std::numeric_limits<int64_t>::min() ? 0 : checked;
    if (waited && CurrentFrame() - told > behind) {
        const Net::RankScore::BattleResultNotifyData result = *std::exchange(_waitingResult, std::nullopt);
        TakeResult(result);
        EndAsTheRoomHas(result.Ranking);
    }
}

void RemoteGameSession::TakeResult(const Net::RankScore::BattleResultNotifyData& result) {
    _resultTaken = true;
    OnResult(result);
}

void RemoteGameSession::EndAsTheRoomHas(int32_t place) {
    FuncWarn("The room has placed the team {0}, and its line is far behind: the battle ends here", place);
    const GameCore::GameState& state = GameState();
    if (_winnerTeam < 0 && state.Players.HasIndex(_localPlayerIndex)) {
        // The team's place is all that the room has told: a first place makes it the winner; a lower one says only
        // that the team is out, so no team is to be shown as the winner.
        if (place == 1)
            _winnerTeam = state.Players[_localPlayerIndex].TeamID;
        DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, _winnerTeam);
    }
    End(CurrentFrame());
    // The line to a room that has placed the team only keeps reconnecting to hear what it has already been told.
    if (_link.LeaveRoom)
        _link.LeaveRoom();
}

void RemoteGameSession::OnSyncHandler() {
    _remoteGameInputManager.ResetInputFrameFlag();
    MessageManager::Broadcast(OnlineBattleKeys::ConnectWarningOneShot);
    OnSync(_gameDispatcher->MainGame().GameState());
}

void RemoteGameSession::Dispose() {
    // A record that cannot be written is lost, but the room is still left and the workers still end.
    if (const Ref<ClientRecorder> recorder = ClientRecorder::Existing(); recorder && !_disposedValue) {
        // A battle left without a word to the room, its line lost or its scene closed, ends where it was left.
        RecordEnd(CurrentFrame());
        try {
            recorder->Save();
        } catch (const std::exception& failure) {
            FuncError("The match record cannot be saved: {0}", failure.what());
        }
        recorder->IsEnable = false;
    }
    _remoteGameInputManager.Dispose();
    if (_link.LeaveRoom)
        _link.LeaveRoom();
    if (std::exchange(_disposedValue, true))
        return;
    if (_rollbackManager)
        _rollbackManager->Dispose();
    if (_syncManager) {
        _syncManager->OnSync.Remove(this, &RemoteGameSession::OnSyncHandler);
        _syncManager->Dispose();
    }
    if (_gameStateCheckManager)
        _gameStateCheckManager->Dispose();
    _autoNextGameAgent->Dispose();
    if (_link.LeaveRoomHook && _leaveRoomHandler)
        _link.LeaveRoomHook->Remove(_leaveRoomHandler);
    // Waits for a ping or clock handler still running on the socket's thread, before the probe and clock go.
    if (_roomAgent)
        _roomAgent->Dispose();
    _gameDispatcher->Dispose();
}

void RemoteGameSession::OnLeaveRoom(int64_t playerId) {
    const auto found = std::find(_playerIds.begin(), _playerIds.end(), playerId);
    if (found == _playerIds.end())
        return;
    const auto index = static_cast<int32_t>(found - _playerIds.begin());
    if (index == _localPlayerIndex || _hasLeft[static_cast<size_t>(index)])
        return;
    _hasLeft[static_cast<size_t>(index)] = true;
    // Each game leaves the room as its battle ends: a player who goes once the winner is known has left a finished
    // room, not the match, and the others are not told that they quit.
    if (_ended || _winnerTeam >= 0) {
        FuncInfo("Player {0} (index {1}) left the room after the battle was decided", playerId, index);
        return;
    }
    FuncInfo("Player {0} (index {1}) left the room", playerId, index);
    OnPlayerLeft(index);
}

} // namespace Dravik::ZQ

#include "client/session/BattleManager.h"

#include "battle/data/GameConstants.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManager.h"
#include "client/battlescreen/HudKeys.h"
#include "client/battlescreen/ILockController.h"
#include "client/devsettings/DebugSettings.h"
#include "client/flow/GameFlow.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/VectorHelper.h"
#include "client/input/BattleInputManager.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/InputSystemManager.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/party/UITeamData.h"
#include "client/services/ServicesContainer.h"
#include "client/session/AIManager.h"
#include "client/session/AINameUtility.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/PostDeadDelayEventController.h"
#include "client/session/RemoteGameSession.h"
#include "client/session/replay/ReplayGameSession.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Dravik::ZQ {

namespace {

using namespace Gameplay::ZQ::GameData;
using GameCore::LifePhase;

constexpr MessageKey<int32_t> ChangeTreasureKey = BattleInputManager::MessageKeyChangeTreasure;
/// The winning team read while none has been announced.
constexpr int32_t kNoWinningTeam = -999;

uint32_t DrawRandomSeed() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<uint32_t>(1, 2'147'483'646)(generator);
}

/// The input system once its configuration is in; tests without devices run without it.
InputSystemManager* InputSystem() {
    return InputSystemUtility::Config() ? InputSystemManager::Instance().Get() : nullptr;
}

void ReceiveInput(BattleInputManager* receiver) {
    InputSystemManager* input = InputSystem();
    if (!input)
        return;
    input->InputWrapper().GameplayCommon().SetCallbacks(receiver);
    input->InputWrapper().GameplayCommon().Enable();
    input->InputWrapper().GameplayBattle().SetCallbacks(receiver);
    input->InputWrapper().GameplayBattle().Enable();
}

ZQLobbySystem& Lobby() {
    return *ZQLobbySystem::Instance();
}

int32_t DefaultOutfitOf(int32_t characterID) {
    ScriptableCharacterData* character = nullptr;
    if (!DataTable::TryGetData(characterID, character))
        return -1;
    // A player's record names outfits by their attribute ids, as the room does.
    const ScriptableOutfitData* outfit = character->EditorData.DefaultOutfitID.Get();
    return outfit && !outfit->EditorData.ExcelDataIDs.empty() ? outfit->EditorData.ExcelDataIDs.front() : -1;
}

} // namespace

void BattleManager::ThrowMissingSystem(const char* name) {
    throw KeyNotFoundError(fmt::format("The battle scene has no update system {}.", name));
}

const GameCore::GameState* BattleManager::State() const {
    return _activeGameSession ? &_activeGameSession->GameState() : nullptr;
}

// ---- Preparation ----

Engine::Routine BattleManager::Initialize() {
    // The battle plays without its screen, as in tests and in builds that ship none; every step that shows something
    // asks whether there is one.
    _uiCameraInstance = _uiCamera;
    constexpr std::string_view screen = "UI_Battle";
    if (Scenes::Find(screen) || SceneLoader::Exists(screen) || Catalogue::Contains(screen)) {
        LoadUISceneHelper::GetUISceneInstance<IUIBattle>(
            std::string(screen), [self = Engine::Ref<BattleManager>(this)](IUIBattle* uiBattle) {
                if (!self)
                    return;
                if (!uiBattle)
                    FuncError("Can not load UI_Battle scene");
                self->_uiBattle = uiBattle;
                self->_uiBattleResolved = true;
                if (!uiBattle)
                    return;
                // The skill button shows the skill of the character chosen in the lobby.
                ScriptableCharacterData* character = nullptr;
                if (const auto lobby = ZQLobbySystem::Existing();
                    lobby && DataTable::TryGetData(lobby->CurrentCharacterID(), character))
                    uiBattle->SetActionSpriteName(character->EditorData.ActionBtn3SpriteName);
                if (self->_uiCamera)
                    uiBattle->AssignUICamera(self->_uiCamera.Get());
                self->_matchAgainHandler =
                    uiBattle->MatchAgainRequested().Add(self.Get(), &BattleManager::OnMatchAgainHandler);
                self->_prematureEndHandler =
                    uiBattle->EndGamePrematurelyRequested().Add(self.Get(), &BattleManager::StopGamePrematurely);
            });
        while (!_uiBattleResolved)
            co_yield Engine::Wait::NextFrame();
    } else {
        FuncInfo("The battle has no screen: there is no UI_Battle scene.");
    }

    CollectUpdateSystems();
    auto* hud = dynamic_cast<IBattleInputHud*>(_uiBattle);
    _battleInputManager = std::make_unique<BattleInputManager>(InputSystem(), hud);
    _battleInputManager->GetRecenteringTargetFunc = [this] { return GetSpectatingPlayerDirectionInDegrees(); };
    for (ClientUpdateSystem* system : _updateSystems)
        if (auto* lock = dynamic_cast<ILockController*>(system))
            _battleInputManager->SetLockController(lock);
    if (!_battleInputManager->LockController())
        FuncWarn("Missing LockController on BattleManager");

    std::vector<std::shared_ptr<GameCore::ICustomGameSubsystem>> customSubsystems;
    for (ClientUpdateSystem* system : _updateSystems) {
        // The scene owns its systems; the simulation only borrows them while the scene lives.
        if (auto* custom = dynamic_cast<GameCore::ICustomGameSubsystem*>(system))
            customSubsystems.emplace_back(std::shared_ptr<GameCore::ICustomGameSubsystem>(), custom);
    }
    GameCore::Game::SetCustomSubsystem(std::move(customSubsystems));
    AddBusListeners();
}

void BattleManager::CollectUpdateSystems() {
    _updateSystems.clear();
    _systemTable.clear();
    _updateSystemNames.clear();
    for (ClientUpdateSystem* system : Owner().GetComponents<ClientUpdateSystem>()) {
        _updateSystems.push_back(system);
        _systemTable.emplace(typeid(*system), system);
        _updateSystemNames.emplace_back(typeid(*system).name());
    }
}

void BattleManager::AddBusListeners() {
    _spectatorNextSubscription.Listen(BattleInputManager::MessageKeySpectatorNextPlayer, this,
                                      &BattleManager::OnSpectatorNext);
    _spectatorPrevSubscription.Listen(BattleInputManager::MessageKeySpectatorPrevPlayer, this,
                                      &BattleManager::OnSpectatorPrev);
    _sendGMCommandSubscription.Listen(BattleScreenKeys::SendGMCommand, this, &BattleManager::SendGMCommand);
    _changeTreasureSubscription.Listen(ChangeTreasureKey, this, &BattleManager::OnChangeTreasure);
    _getPlayerBuffReqSubscription.Listen(BattleScreenKeys::ShowPlayerBuffReq, this, &BattleManager::GetPlayerBuffReq);
    _getPlayerCustomDataReqSubscription.Listen(BattleScreenKeys::GetPlayerIndexNameMapReq, this,
                                               &BattleManager::GetPlayerCustomDataReq);
    _outfitIDsReqSubscription.Listen(BattleScreenKeys::GetPlayerOutfitIDs, this, &BattleManager::OnOutfitIDsReq);
    _dyeIDsReqSubscription.Listen(BattleScreenKeys::GetPlayerDyeIDs, this, &BattleManager::OnDyeIDsReq);
}

void BattleManager::RemoveBusListeners() {
    _spectatorNextSubscription.Reset();
    _spectatorPrevSubscription.Reset();
    _sendGMCommandSubscription.Reset();
    _changeTreasureSubscription.Reset();
    _getPlayerBuffReqSubscription.Reset();
    _getPlayerCustomDataReqSubscription.Reset();
    _outfitIDsReqSubscription.Reset();
    _dyeIDsReqSubscription.Reset();
}

void BattleManager::OnEnabled() {
    _enableAutoBattleSubscription.Listen(DebugSettingKeys::EnableAutoBattle, this, &BattleManager::OnEnableAutoBattle);
}

void BattleManager::OnDisabled() {
    _enableAutoBattleSubscription.Reset();
}

void BattleManager::OnDestroyed() {
    DataExchangeCenter::RemoveData(WinTeamIDKey);
    DelayDoHelper::StopDelayDo(_despawnShaderTask);
    DelayDoHelper::StopDelayDo(_startCameraTask);
    DelayDoHelper::StopDelayDo(_unloadTask);
    DelayDoHelper::StopDelayDo(_partyRoomTimeout);
    UnlockInputAfterTheStart();
    if (InputSystemManager* input = InputSystemUtility::Config() ? InputSystemManager::Existing().Get() : nullptr) {
        input->InputWrapper().GameplayBattle().SetCallbacks(nullptr);
        input->InputWrapper().GameplayBattle().Disable();
        // The common map stays on for the lobby, but must not call the receiver that goes with this scene.
        const auto common = input->InputWrapper().GameplayCommon();
        if (_battleInputManager && common.Callbacks() == _battleInputManager.get())
            common.SetCallbacks(nullptr);
    }
    RemoveBusListeners();
    if (_uiBattle && _matchAgainHandler)
        _uiBattle->MatchAgainRequested().Remove(_matchAgainHandler);
    if (_uiBattle && _prematureEndHandler)
        _uiBattle->EndGamePrematurelyRequested().Remove(_prematureEndHandler);
    if (const Ref<Team::TeamSystem> team = Team::TeamSystem::Existing()) {
        if (_teamUpdateHandler)
            team->OnUITeamUpdateTeamNotify.Remove(_teamUpdateHandler);
        if (_teammateStatusHandler)
            team->OnUpdateTeammateStatusNotify.Remove(_teammateStatusHandler);
    }
    // The online session leaves the room and ends its workers before the scene's systems go.
    if (_remoteGameSession) {
        _remoteGameSession->Dispose();
        _remoteGameSession.reset();
    }
    GameCore::Game::SetCustomSubsystem({});
    if (_battleInputManager)
        _battleInputManager->Dispose();
    _rankScoreSystem.Dispose();
    TrainingUtility::IsTutorial = false;
    // Nothing else clears it, and a training that outlived its scene would turn every later match into one.
    TrainingUtility::IsTraining = false;
}

// ---- The frame ----

void BattleManager::Update() {
    if (!_activeGameSession)
        return;
    // The session may be replaced by a start handler inside its own update.
    const std::shared_ptr<IGameSession> session = _activeGameSession;
    for (ClientUpdateSystem* system : _updateSystems)
        system->PreUpdateClient();
    session->Update();
    if (session->IsRunning()) {
        for (ClientUpdateSystem* system : _updateSystems)
            system->PostUpdateClient();
    }
    session->ClearOutputEventBuffer();
}

void BattleManager::ResetClient() {
    for (ClientUpdateSystem* system : _updateSystems)
        system->ResetClient();
}

void BattleManager::ResetGame() {
    if (_battleInputManager) {
        _battleInputManager->Clear();
        ResetRotation();
    }
    _spectatingRange = SpectatingRange::LocalPlayer;
    _leftPlayers.clear();
}

void BattleManager::GameStartInitializeSystems() {
    for (ClientUpdateSystem* system : _updateSystems)
        system->GameStartInitialize();
    if (_activeGameSession)
        MessageManager::Broadcast(BattleScreenKeys::MsgKeyGameStart, &_activeGameSession->GameState());
}

void BattleManager::RollbackSystems(int64_t frame) {
    for (ClientUpdateSystem* system : _updateSystems)
        system->Rollback(frame);
}

void BattleManager::SyncSystems() {
    for (ClientUpdateSystem* system : _updateSystems)
        system->Sync();
}

// ---- Starts ----

void BattleManager::StartTraining(std::vector<LocalGameSession::GamePlayerData> otherGamePlayerDatas) {
    StartSoloTrainingGame(-1, -1, std::move(otherGamePlayerDatas), nullptr);
}

void BattleManager::StartMatch() {
    StartSoloTrainingGame(-1, -1, {}, nullptr);
    StartRemoteGame();
}

void BattleManager::StartRemoteGame() {
    if (_remoteGameSession)
        _remoteGameSession->Dispose();
    _remoteGameSession = std::make_shared<RemoteGameSession>(_battleInputManager.get());
    // The rank score service tells each result over the global connection, of this battle or of one the player left
    // while its room went on: the session knows which is its own.
    _rankScoreSystem.ListenForResult([weak = std::weak_ptr<RemoteGameSession>(_remoteGameSession)](
                                         const Net::RankScore::BattleResultNotifyData& result) {
        if (const auto session = weak.lock())
            session->OnRoomResult(result);
    });
    RemoteGameSession& session = *_remoteGameSession;
    const auto mine = [this, weak = std::weak_ptr<RemoteGameSession>(_remoteGameSession)] {
        return weak.lock() == _remoteGameSession;
    };
    session.OnStartGame.Add([this, mine] {
        if (mine())
            OnRemoteStartGame();
    });
    session.OnReadyToStart.Add([this, mine](int32_t seconds) {
        if (mine())
            OnRemoteReadyToStart(seconds);
    });
    session.OnWinnerAnnounce.Add([this, mine] {
        if (mine())
            OnRemoteWinnerAnnounce();
    });
    session.OnEndGame.Add([this, mine] {
        if (mine())
            OnRemoteEndGame();
    });
    session.OnPlayerStartAction.Add([this, mine] {
        if (mine())
            OnRemotePlayerStartAction();
    });
    session.OnPlayerLeft.Add([this, mine](int32_t index) {
        if (mine())
            OnRemotePlayerLeft(index);
    });
    session.OnResult.Add([mine](const Net::RankScore::BattleResultNotifyData& result) {
        if (mine())
            OnMatchResult(result);
    });
    session.OnRollBack.Add([this](int64_t frame) { RollbackSystems(frame); });
    session.OnSync.Add([this](const GameCore::GameState&) { SyncSystems(); });
    session.SetReady();
}

void BattleManager::PlayPlayerSpawnShader() {
    const GameCore::GameState* state = State();
    if (!state || state->CurrentFrameFraction.Frame() >= 0)
        return;
    MessageManager::Broadcast(PlayerResurrectLookStartKey, -state->Setting->GameStartOffsetFrame.LogicFrame(),
                              int64_t{0}, true);
}

void BattleManager::PlayPlayerDespawnShader(float time) {
    const GameCore::GameState* state = State();
    if (!state)
        return;
    const int64_t now = state->CurrentFrameFraction.Frame();
    // Halves go to the even neighbour.
    const auto frames =
        static_cast<int64_t>(std::nearbyint(time * static_cast<float>(GameCore::GameConstants::FramesPerSecond)));
    MessageManager::Broadcast(PlayerResurrectLookStartKey, now, now + frames, false);
}

void BattleManager::OnRemoteStartGame() {
    _activeGameSession = _remoteGameSession;
    ResetGame();
    MakeEndViewCameraTween();
    SendObstacleHint();
    GameStartInitializeSystems();
    SwitchSpectatingPlayer(_remoteGameSession->LocalPlayerIndex());
    UnloadUnusedAssets();
    PlayPostStartOpening(true);
    InternalEnableAutoBattle(DebugSwitches::EnableAutoBattle);
}

void BattleManager::SendObstacleHint() {
    if (const auto map = TryGetCurrentMapData())
        MessageManager::Broadcast(HudKeys::ObstacleInfoKey,
                                  static_cast<int32_t>(map->ObstacleActivateFrame.LogicFrame()));
}

void BattleManager::OnRemotePlayerLeft(int32_t playerIndex) {
    const GameCore::GameState* state = State();
    const int64_t survived = state && state->PlayerBattleScores.HasIndex(playerIndex)
                                 ? state->PlayerBattleScores[playerIndex].SurviveFrame
                                 : 0;
    if (!_leftPlayers.emplace(playerIndex, survived).second)
        return;
    UI::UIPopupMessage::Show(
        FormatText(LocalizeUtility::GetLocalize(PlayerLeftMatchTextID), GetPlayerName(playerIndex)));
    // Their character stays standing where they left it and keeps the team in the battle until it falls, as the room
    // counts it, unless nobody ever played it: the room's leave command then takes it out of the battle a moment
    // later. Either way it fights for nobody, so a fallen teammate watches the rest of the battle instead.
    WatchAllWhenNobodyFightsForTheTeam();
    // Whoever watched them watches another.
    if (SpectatingPlayerIndex() == playerIndex)
        SwitchSpectating(FindNextSpectatingIndex(-1, 0));
    RefreshSpectatorBar();
}

void BattleManager::OnRemoteWinnerAnnounce() {
    AnnounceWinner(_remoteGameSession->WinnerTeam());
}

void BattleManager::AnnounceWinner(int32_t winnerTeam) {
    _winnerDecided = true;
    if (!_uiBattle)
        return;
    _uiBattle->CloseAndDisableFullScreenUI();
    _uiBattle->ShowTeamWinUI(GetTargetPlayerTeamID(LocalPlayerIndex()) == winnerTeam);
    _uiBattle->ShowEndGameUI(EndGameToggleType::Spectator, false);
    _uiBattle->DisableEndGameToggle();
}

void BattleManager::OnMatchAgainHandler() {
    const Ref<Team::TeamSystem> team = Team::TeamSystem::Instance();
    if (!team)
        return;
    if (!_teamUpdateHandler)
        _teamUpdateHandler = team->OnUITeamUpdateTeamNotify.Add(this, &BattleManager::OnMatchAgainTeamUpdate);
    if (!_teammateStatusHandler)
        _teammateStatusHandler =
            team->OnUpdateTeammateStatusNotify.Add(this, &BattleManager::OnMatchAgainTeammateStatus);
    team->CreateTeam(Lobby().CurrentPresetID());
}

void BattleManager::OnMatchAgainTeamUpdate(int64_t teamID, int64_t hostID, int32_t presetID,
                                           const std::vector<Net::Match::MatchInfo>& members,
                                           const std::vector<int16_t>& statuses) {
    if (const Ref<Team::TeamSystem> team = Team::TeamSystem::Existing(); team && _teamUpdateHandler)
        team->OnUITeamUpdateTeamNotify.Remove(_teamUpdateHandler);
    _teamUpdateHandler = {};
    // The new party gets ready in the party room, opened over the battle.
    const auto stack = UI::StackableUISystem::Instance();
    if (!stack)
        return;
    _partyRoomPending = true;
    const Ref<BattleManager> self(this);
    UITeamData room = UITeamData::FromUpdate(UITeamType::Battle, teamID, hostID, presetID, members, statuses);
    room.UICamera = _uiCamera;
    stack->OpenUI("UITeam", std::move(room), [self](UI::UIZQBaseScene*) {
        if (!self)
            return;
        self->_partyRoomPending = false;
        if (self->_nextMatchPending)
            self->GoToNextMatch();
    });
}

void BattleManager::OnMatchAgainTeammateStatus(bool allReady) {
    if (!allReady)
        return;
    if (const Ref<Team::TeamSystem> team = Team::TeamSystem::Existing(); team && _teammateStatusHandler)
        team->OnUpdateTeammateStatusNotify.Remove(_teammateStatusHandler);
    _teammateStatusHandler = {};
    // A party that gets ready at once, as the automatic player's does, is all ready before its party room is up. The
    // change of scene would then cut off the screen's load and what it locked the input with, and the screen would
    // come up only in the next room; so the room waits for it, but not for ever.
    if (_partyRoomPending) {
        _nextMatchPending = true;
        _partyRoomTimeout = DelayDoHelper::DelayDoAction({this, &BattleManager::GoToNextMatch}, kPartyRoomWaitSeconds);
        return;
    }
    GoToNextMatch();
}

void BattleManager::GoToNextMatch() {
    _nextMatchPending = false;
    DelayDoHelper::StopDelayDo(_partyRoomTimeout);
    _partyRoomTimeout = {};
    if (std::exchange(_leftForNextMatch, true))
        return;
    if (ServicesContainer* services = ServicesContainer::Existing())
        services->SafeLeaveRoom();
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::PlayAgain);
}

void BattleManager::OnRemoteEndGame() {
    MessageManager::Broadcast(BattleScreenKeys::MsgKeyGameEnd);
    InitializeAndShowEndGameUI();
    if (_uiBattle)
        _uiBattle->OpenSpectatorBorder(true);
    // The room has ended the game and has nothing more to say: it is left, and its line closed, at once.
    if (ServicesContainer* services = ServicesContainer::Existing()) {
        services->SafeLeaveRoom();
        services->LeaveRoom();
    }
    PlayEndCamera([self = Engine::Ref<BattleManager>(this)] {
        if (self && self->_uiBattle)
            self->_uiBattle->ShowEndGameUI(EndGameToggleType::Result, false);
    });
}

void BattleManager::StartTutorial(int32_t presetID, int32_t characterID,
                                  std::vector<LocalGameSession::GamePlayerData> participants) {
    // The tutorial ends when only one team lives, once somebody has been killed.
    GameCore::EndGameJudgeFunc judge = [](const GameCore::GameState& state) -> std::optional<int32_t> {
        if (state.KillEventBuffer.Count() == 0)
            return std::nullopt;
        return GameCore::LastTeamStanding(state);
    };
    StartSoloTrainingGame(presetID, characterID, std::move(participants), std::move(judge));
    // The waiting panel counts the last second down, as before a room's battle.
    MessageManager::Broadcast(BattleScreenKeys::ReadyToStartKey, 1);
}

void BattleManager::StartSoloTrainingGame(int32_t forcePresetID, int32_t forceCharacterID,
                                          std::vector<LocalGameSession::GamePlayerData> otherGamePlayerDatas,
                                          GameCore::EndGameJudgeFunc endGameJudge) {
    ZQLobbySystem& lobby = Lobby();
    if (TrainingUtility::IsTraining) {
        forcePresetID = lobby.CurrentPresetID();
        forceCharacterID = lobby.CurrentCharacterID();
    }
    const int32_t presetID = forcePresetID < 0 ? lobby.CurrentPresetID() : forcePresetID;
    _currentPresetID = presetID;
    const int32_t characterID = forceCharacterID >= 0 ? forceCharacterID : lobby.CurrentCharacterID();

    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(presetID, preset) || !preset->EditorData.MapID.Get()) {
        // Without a map there is nothing to play; start nothing at all rather than half a battle.
        FuncError("Can't get GamePreset. ID : {0}", presetID);
        return;
    }

    ReceiveInput(_battleInputManager.get());

    // The bots of a session that this start replaces would go on listening to it after it is gone.
    if (AIManager* bots = Scenes::FindComponent<AIManager>())
        bots->StopAll();
    _localGameSession = std::make_shared<LocalGameSession>(preset->EditorData.MapID.Get()->ID(), characterID,
                                                           DrawRandomSeed(), _battleInputManager.get(),
                                                           std::move(otherGamePlayerDatas), std::move(endGameJudge));
    _localGameSession->OnStartGame.Add(
        [this, forceCharacterID, session = std::weak_ptr<LocalGameSession>(_localGameSession)] {
            if (session.lock() == _localGameSession)
                OnLocalStartGame(forceCharacterID);
        });
    _localGameSession->OnEndGame.Add([this] { OnLocalEndGame(); });
    MakeEndViewCameraTween();
    _localGameSession->SetReady();
}

void BattleManager::OnLocalStartGame(int32_t forcedCharacterID) {
    _activeGameSession = _localGameSession;
    ResetGame();

    // Without a forced character the player wears what the lobby handed over; otherwise, like every bot, the
    // character's default outfit.
    auto& customDatas = _localGameSession->PlayerCustomDatas();
    const auto& players = _localGameSession->Players();
    for (size_t i = 0; i < customDatas.size() && i < players.size(); ++i) {
        if (i == 0 && forcedCharacterID < 0) {
            const OutfitExchangeData worn = OutfitExchangeData::LoadExchangeData();
            std::vector<int32_t> outfits(worn.OutfitIDs->begin(), worn.OutfitIDs->end());
            outfits.resize(4, -1);
            // A player who wears nothing yet, such as a new one, wears the character's own outfit.
            if (outfits[0] < 0)
                outfits[0] = DefaultOutfitOf(players[i].CharacterID);
            std::vector<int32_t> dyes;
            for (const int32_t dye : *worn.DyeIDs)
                dyes.push_back(OutfitDataHelper::GetDyeParserID(dye));
            customDatas[i].OutfitIDs = std::move(outfits);
            customDatas[i].DyeID = std::move(dyes);
            continue;
        }
        const int32_t character = i == 0 ? forcedCharacterID : players[i].CharacterID;
        customDatas[i].OutfitIDs = std::vector<int32_t>{DefaultOutfitOf(character), -1, -1, -1};
    }

    GameCore::GameState& state = _localGameSession->GameInstance()->GameState();
    if (state.PlayerCurrencies.Length() > 0)
        state.PlayerCurrencies[0] = state.Setting->MaximumCurrency;

    GameStartInitializeSystems();
    SwitchSpectatingPlayer(_localGameSession->LocalPlayerIndex());
    UnloadUnusedAssets();
    InternalEnableAutoBattle(DebugSwitches::EnableAutoBattle);
}

void BattleManager::OnLocalEndGame() {
    MessageManager::Broadcast(BattleScreenKeys::MsgKeyGameEnd);
    if (_uiBattle)
        _uiBattle->OpenSpectatorBorder(true);
    PlayEndCamera([self = Engine::Ref<BattleManager>(this)] {
        if (!self)
            return;
        self->InitializeAndShowEndGameUI();
        // A local game ends here for good: there is no party to play again with.
        if (self->_uiBattle)
            self->_uiBattle->ShowEndGameUI(EndGameToggleType::Result, true);
    });
}

void BattleManager::StartGame(std::shared_ptr<IGameSession> gameSession) {
    ReceiveInput(_battleInputManager.get());
    _preparedGameSession = std::move(gameSession);
    IGameSession& session = *_preparedGameSession;
    session.OnStartGame.Add([this] { OnPreparedStartGame(); });
    session.OnEndGame.Add([this] { OnPreparedEndGame(); });
    session.OnRollBack.Add([this](int64_t frame) { RollbackSystems(frame); });
    session.OnSync.Add([this](const GameCore::GameState&) { SyncSystems(); });
    if (auto* replay = dynamic_cast<ReplayGameSession*>(&session))
        replay->OnWinnerAnnounce.Add([this, replay] { AnnounceWinner(replay->WinnerTeam()); });
    session.SetReady();
}

void BattleManager::OnPreparedStartGame() {
    _activeGameSession = _preparedGameSession;
    ResetGame();
    MakeEndViewCameraTween();
    SendObstacleHint();
    // A replay has no start action of its players: the ring's hint goes with the start.
    MessageManager::Broadcast(HudKeys::RingStateInfoKey, GameCore::RingEvent::RingState::End,
                              _activeGameSession->GameState().CurrentRingState.PhaseFramesRemain);
    GameStartInitializeSystems();
    SwitchSpectatingPlayer(_activeGameSession->LocalPlayerIndex());
    UnloadUnusedAssets();
    PlayPostStartOpening(false);
    InternalEnableAutoBattle(DebugSwitches::EnableAutoBattle);
}

void BattleManager::OnPreparedEndGame() {
    MessageManager::Broadcast(BattleScreenKeys::MsgKeyGameEnd);
    InitializeAndShowEndGameUI();
    if (_uiBattle)
        _uiBattle->OpenSpectatorBorder(true);
    // Only an online match can be played again; a replay leaves.
    PlayEndCamera([self = Engine::Ref<BattleManager>(this)] {
        if (self && self->_uiBattle)
            self->_uiBattle->ShowEndGameUI(EndGameToggleType::Result, true);
    });
}

void BattleManager::EnableAutoBattle(bool value) {
    MessageManager::Broadcast(DebugSettingKeys::EnableAutoBattle, value);
}

void BattleManager::InternalEnableAutoBattle(bool enable) {
    AIManager* bots = Scenes::FindComponent<AIManager>();
    if (!bots)
        return;
    if (!enable) {
        bots->StopAll();
        return;
    }
    if (!_activeGameSession)
        return;
    const GameCore::GameState& state = _activeGameSession->GameState();
    const int32_t local = _activeGameSession->LocalPlayerIndex();
    if (!state.PlayerCharacterStates.HasIndex(local))
        return;
    const int32_t character = state.PlayerCharacterStates[local].CharacterDataID;
    int32_t brainID = 0;
    ScriptableGamePreset* preset = nullptr;
    // The preset being played, which in the tutorial is not the lobby's choice.
    const int32_t presetID = _currentPresetID >= 0 ? _currentPresetID : Lobby().CurrentPresetID();
    if (DataTable::TryGetData(presetID, preset)) {
        const auto& modes = GameCore::StaticDataManager<GameCore::AIModeData>::Instance();
        if (const GameCore::AIModeData* mode = modes.TryGetData(preset->EditorData.Source().AIModeID)) {
            for (const GameCore::CharacterBrainData& brain : mode->BrainDatas) {
                if (brain.CharacterID == character) {
                    brainID = brain.BrainID;
                    break;
                }
            }
        }
    }
    // The bot plays for the player: the other bots of the team, which the room or the local game plays, follow it.
    bots->Initialize(_activeGameSession.get(),
                     std::vector<AIManager::AIAgentData>{
                         {local, {}, character, GetTargetPlayerTeamID(local), 0, brainID, /*PlaysForHuman=*/true}});
}

// ---- End of battle ----

void BattleManager::InitializeAndShowEndGameUI() {
    if (!_uiBattle)
        return;
    // The gameplay HUD stays: a wiped team watches the battle go on from the spectator page, with the watched
    // player's bars and the spectator's bar. The end of the battle puts it away with its end camera.
    _uiBattle->InitializeGameEndUI(MakeEndGameInfo());
    // Once the winner is known the spectator page stays until the end camera has flown over the winners; the end
    // handlers open the result page then.
    if (!_winnerDecided)
        _uiBattle->ShowEndGameUI(EndGameToggleType::Result, _activeGameSession != _remoteGameSession);
}

EndGameInfo BattleManager::MakeEndGameInfo() const {
    EndGameInfo info;
    const GameCore::GameState* state = State();
    const int32_t local = LocalPlayerIndex();
    if (!state || !state->Players.HasIndex(local))
        return info;
    const int32_t team = GetTargetPlayerTeamID(local);
    std::vector<int32_t> members{local};
    for (int32_t position = 0; position < state->TeamInfos.Length(); ++position) {
        const GameCore::TeamInfo& teamInfo = state->TeamInfos[position];
        if (teamInfo.TeamID != team)
            continue;
        if (state->TeamRanks.HasIndex(position))
            info.TeamRank = state->TeamRanks[position];
        for (const int32_t member : teamInfo.MemberIDs) {
            if (member != local)
                members.push_back(member);
        }
    }
    // Only the room, the tutorial or the record names the winner: a battle whose winner nobody announced is no win.
    info.IsWin = DataExchangeCenter::TryGetData<int32_t>(WinTeamIDKey).value_or(kNoWinningTeam) == team;
    // The winners are first, as the room places them, also when a time limit chose them among several teams standing.
    if (info.IsWin)
        info.TeamRank = 1;
    for (const int32_t member : members) {
        if (!state->PlayerBattleScores.HasIndex(member))
            continue;
        const GameCore::PlayerBattleScore& score = state->PlayerBattleScores[member];
        EndGamePersonalScore personal;
        personal.IsSelf = member == local;
        personal.PlayerName = GetPlayerName(member);
        personal.PlayerIndex = member;
        personal.CharacterID = state->PlayerCharacterStates[member].CharacterDataID;
        personal.KillCount = score.KillCount;
        personal.AssistCount = score.AssistCount;
        personal.DamageCount = score.DamageDealt;
        // The battle counts every frame that a player stands, the start's countdown too; the time survived, as the
        // clock, starts when the fight does.
        const int64_t countdown = state->Setting->GameStartOffsetFrame.LogicFrame();
        int64_t survived = score.SurviveFrame;
        // One who left survived until they went, however long their character stood after.
        if (const auto left = _leftPlayers.find(member); left != _leftPlayers.end())
            survived = std::min(survived, left->second);
        personal.SurvivalFrame = std::max<int64_t>(0, survived - countdown);
        personal.ResurrectionCount = score.ResurrectCount;
        info.PersonalScores.push_back(std::move(personal));
    }
    return info;
}

void BattleManager::PlayTutorialHelpingCard(const std::string& spriteName) {
    if (!_localGameSession)
        return;
    _localGameSession->PauseGame();
    const auto resume = [session = std::weak_ptr<LocalGameSession>(_localGameSession)] {
        if (const auto game = session.lock())
            game->UnPauseGame();
    };
    if (_uiBattle)
        _uiBattle->ShowTutorialHelpingCard(spriteName, resume);
    else
        resume();
}

void BattleManager::TutorialWinnerAnnounce() {
    const GameCore::GameState* state = State();
    if (!state)
        return;
    int32_t winner = -1;
    for (int32_t position = 0; position < state->TeamInfos.Length(); ++position) {
        if (state->TeamRanks.HasIndex(position) && state->TeamRanks[position] <= 1)
            winner = state->TeamInfos[position].TeamID;
    }
    _winnerDecided = true;
    DataExchangeCenter::SetData<int32_t>(WinTeamIDKey, winner);
    if (!_uiBattle)
        return;
    _uiBattle->CloseAndDisableFullScreenUI();
    _uiBattle->ShowTeamWinUI(GetTargetPlayerTeamID(LocalPlayerIndex()) == winner);
    _uiBattle->ShowEndGameUI(EndGameToggleType::Spectator, true);
    _uiBattle->DisableEndGameToggle();
}

} // namespace Dravik::ZQ

#pragma once

#include "battle/game/Game.h"
#include "client/assets/AssetReference.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/gamedata/RecordFieldReading.h"
#include "client/meta/rank/BattleRankScoreSystem.h"
#include "client/session/ClientUpdateSystem.h"
#include "client/session/LocalGameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"
#include "math/FixVec3.h"
#include "net/records/MatchRecords.h"
#include "net/records/RankScoreRecords.h"

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <typeindex>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Template;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class BattleInputManager;
class IPlayerViews;
class PostDeadDelayEventController;
class IGameSession;
class RemoteGameSession;

/// Whom the view may follow.
enum class SpectatingRange : int32_t { LocalPlayer = 0, Teammate = 1, All = 2 };

/// The conductor of the battle scene, on its root object beside all the client update systems. It prepares the scene,
/// holds the game sessions and chooses the one that is shown, runs the frame's phases, and answers what the
/// presentation asks of the battle: who plays here, who is watched, who is an ally, what a player is called, which map
/// is played. A new battle loads the scene again.
class BattleManager final : public Engine::Component {
public:
    static constexpr std::string_view WinTeamIDKey = "[EndGameUI]WinTeamID";
    static constexpr std::string_view PlayerItemDataKey = "PlayerItemData";
    /// Every player's rising look starts: start frame, end frame, counting up.
    static constexpr MessageKey<int64_t, int64_t, bool> PlayerResurrectLookStartKey{
        "[BattleManager]PlayerResurrectLookStartKey"};
    /// Every player's rising look ends as a success at this frame.
    static constexpr MessageKey<int64_t> PlayerResurrectLookEndKey{"[BattleManager]PlayerResurrectLookEndKey"};
    /// The rank result of the online battle being played, raised once its place is fixed here too; a result of an
    /// earlier battle is never raised here.
    static inline Event<const Net::RankScore::BattleResultNotifyData&> OnMatchResult;

    BattleManager();
    ~BattleManager() override;

    /// Finds the battle screen and the update systems, makes the battle input and listens to the bus. Runs to its end
    /// before a battle starts.
    Engine::Routine Initialize();

    // Starts. Each creates its session, which becomes the shown one in its start handler.
    void StartTraining(std::vector<LocalGameSession::GamePlayerData> otherGamePlayerDatas = {});
    void StartTutorial(int32_t presetID, int32_t characterID,
                       std::vector<LocalGameSession::GamePlayerData> participants = {});
    /// The waiting room of an online match, then the match itself.
    void StartMatch();
    /// Enters the room; the online session becomes the shown one when the room starts the battle.
    void StartRemoteGame();
    /// Negative ids take the lobby's choice; in training the lobby's choice always wins.
    void StartSoloTrainingGame(int32_t forcePresetID, int32_t forceCharacterID,
                               std::vector<LocalGameSession::GamePlayerData> otherGamePlayerDatas,
                               GameCore::EndGameJudgeFunc endGameJudge);
    /// A session made elsewhere, such as a replay.
    void StartGame(std::shared_ptr<IGameSession> gameSession);

    static void EnableAutoBattle(bool value);
    void InternalEnableAutoBattle(bool enable);
    /// Ends an online battle early, as when the player goes on to the rank-score result.
    void StopGamePrematurely();
    /// The next input asks for the treasure at that index, where the local player stands.
    void ObtainTreasure(int32_t treasureIndex);
    /// One frame later, releases every loaded asset that nothing uses any more.
    void UnloadUnusedAssets();

    /// The camera of the battle screen, once a battle scene has prepared.
    static Engine::Camera* UICamera() { return _uiCameraInstance.Get(); }

    IGameSession* ActiveGameSession() const { return _activeGameSession.get(); }
    LocalGameSession* LocalSession() const { return _localGameSession.get(); }
    RemoteGameSession* RemoteSession() const { return _remoteGameSession.get(); }
    /// The online session for a watcher that outlives it: a later match's session is another one, even where it was
    /// made in this one's memory.
    std::weak_ptr<RemoteGameSession> RemoteSessionHandle() const { return _remoteGameSession; }
    BattleInputManager* InputManager() const { return _battleInputManager.get(); }
    IUIBattle* UIBattle() const { return _uiBattle; }
    /// -1 without a shown session.
    int32_t LocalPlayerIndex() const;
    bool WinnerDecided() const { return _winnerDecided; }
    int32_t TopInfoPlayerIndex = -1;

    struct MatchSize {
        int32_t Teams = 0;
        int32_t Players = 0;
    };
    /// While an online match is awaited, the waiting room's own battle is shown in its place: the teams and players
    /// that the match will have, by its preset. Nothing otherwise.
    std::optional<MatchSize> AwaitedMatchSize() const;

    template <typename T>
    T* TryGetUpdateSystem() const {
        const auto found = _systemTable.find(typeid(T));
        return found == _systemTable.end() ? nullptr : static_cast<T*>(found->second);
    }
    /// Throws a `KeyNotFoundError` when the scene has no such system.
    template <typename T>
    T& GetUpdateSystem() const {
        if (T* system = TryGetUpdateSystem<T>())
            return *system;
        ThrowMissingSystem(typeid(T).name());
    }

    /// Resolved once; an unknown preset and map give an empty record, which is not kept.
    Gameplay::ZQ::GameData::EditorMapData GetCurrentMapData();
    /// The same without a word when there is none, as for a session that plays no authored map.
    std::optional<Gameplay::ZQ::GameData::EditorMapData> TryGetCurrentMapData();

    /// The players record of that index; null beyond the players.
    const GameCore::Player* GetTargetPlayer(int32_t playerIndex) const;
    int32_t GetTargetPlayerTeamID(int32_t playerIndex) const;
    /// The view object of that player; null without one.
    Engine::SceneObject* GetPlayerController(int32_t index) const;
    /// A bot's placeholder name is replaced by its readable one.
    std::string GetPlayerName(int32_t index) const;
    bool IsAlly(int32_t sourcePlayerIndex) const;
    /// The player left the online match; nobody watches them, and their party row says so.
    bool HasLeft(int32_t playerIndex) const { return _leftPlayers.contains(playerIndex); }
    /// The player still fights: not fallen, and not gone from the match leaving their character behind.
    bool StandsInTheFight(int32_t playerIndex) const;
    /// Someone of that team still fights.
    bool TeamStands(int32_t teamID) const;
    /// The room says that the player left: the others are told, and nobody watches them. The character they leave
    /// standing still counts for their team's survival, as the room counts it, until it falls.
    void OnRemotePlayerLeft(int32_t playerIndex);
    static constexpr int32_t PlayerLeftMatchTextID = 89910067;
    static constexpr int32_t PlayerLeftTagTextID = 89910068;
    /// {-1, -1, -1, -1} beyond the players.
    std::vector<int32_t> GetOutfitIDs(int32_t playerIndex) const;
    /// {-1, -1, -1} beyond the players.
    std::vector<int32_t> GetDyeIDs(int32_t playerIndex) const;

    // Spectating.
    /// -1 stands for the local player.
    int32_t SpectatingPlayerIndex() const;
    int32_t SpectatingTeamID() const { return GetTargetPlayerTeamID(SpectatingPlayerIndex()); }
    SpectatingRange Range() const { return _spectatingRange; }
    void SwitchSpectatingPlayer(int32_t index);
    /// Hands the maps the watched player and its team's marks; nothing for a negative index.
    void ChangeMapSpectatingPlayer(int32_t index);
    void ChangeSpectatingPlayerItem(int32_t index);
    /// The view, the maps and the shop go over to the player, also when it is the one watched already.
    void SwitchSpectating(int32_t playerIndex);
    void ManualSwitchSpectatingPlayer(int32_t shift);
    /// The local player is out and more than one player is left to watch.
    bool CanSwitchSpectatingPlayer() const;
    void AutoSwitchSpectatingPlayer(int32_t deadPlayerIndex, int32_t killPlayerIndex);
    int32_t FindNextSpectatingIndex(int32_t killerIndex, int32_t shift) const;
    /// For every kill that is shown.
    void CheckAndHandleTeamSurvival(int32_t deadPlayerIndex, int32_t killPlayerIndex);
    void OnPlayerResurrected(int32_t saviourID, int32_t resurrectedID);
    std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>> GetBuffStates(int32_t playerIndex) const;
    /// The marks of a team as the maps take them when the watched player changes: a living member as a player, any
    /// other as its soul.
    static std::vector<Gameplay::ZQ::MarkRegisterData> TeamMarks(const GameCore::GameState& state, int32_t team);
    void ResetRotation();
    /// Over the opening before frame 0 only: every player rises from the start offset to frame 0.
    void PlayPlayerSpawnShader();
    /// Every player fades out from the present frame over `time` seconds.
    void PlayPlayerDespawnShader(float time);
    float GetSpectatingPlayerDirectionInDegrees() const;
    FixVec3 GetSpectatingPlayerPosition() const;

    void ResetClient();
    void ResetGame();
    /// The flight over the arena before an online battle; the callback runs once it has landed, at once without one.
    void PlayStartCamera(const std::function<void()>& callback);
    /// The winners' show: the winning team posed with their name plates, seen by the end camera. The callback runs
    /// when the flight is over, at once without an end camera or a screen.
    void PlayEndCamera(const std::function<void()>& callback);
    /// The winners posed by the last end camera.
    const std::vector<Engine::Ref<Engine::SceneObject>>& WinnerPoses() const { return _winnerPoses; }

    // The tutorial.
    /// Pauses the local game under the help card; closing the card resumes it.
    void PlayTutorialHelpingCard(const std::string& spriteName);
    /// The team left standing has won: its overlay, then the end-game screen on the spectator page, which the player
    /// cannot switch.
    void TutorialWinnerAnnounce();
    /// The local team's cards, the local player's first, its rank, and whether it won.
    EndGameInfo MakeEndGameInfo() const;

    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;
    void DrawGui() override;

private:
    /// Turns the player's controls off for the countdown's last part, and back on once the opening has played.
    void LockInputForTheStart();
    void UnlockInputAfterTheStart();
    /// One frame after a start: the screen's opening, after which the player may act.
    void PlayPostStartOpening(bool withSpawnShader);
    void ShowWinnerPose(int32_t position, int32_t member, const Gameplay::ZQ::GameData::EditorMapData& map);
    IPlayerViews* PlayerViews() const;
    void MakeEndViewCameraTween();
    PostDeadDelayEventController* PostDeadDelay();
    [[noreturn]] static void ThrowMissingSystem(const char* name);
    void CollectUpdateSystems();
    void AddBusListeners();
    void RemoveBusListeners();
    void OnLocalStartGame(int32_t forcedCharacterID);
    void OnLocalEndGame();
    void OnPreparedStartGame();
    void OnRemoteReadyToStart(int32_t remainSeconds);
    void OnRemoteStartGame();
    void OnRemotePlayerStartAction();
    /// When the map's obstacles wake, for the battle screen's hint; nothing without an authored map.
    void SendObstacleHint();
    void OnRemoteWinnerAnnounce();
    /// Shows the winning team's look and keeps the result page until the end camera has flown.
    void AnnounceWinner(int32_t winnerTeam);
    void OnRemoteEndGame();
    /// The end-game screen's match again: a new party, whose room screen opens; once all are ready, the next match.
    void OnMatchAgainHandler();
    void OnMatchAgainTeamUpdate(int64_t teamID, int64_t hostID, int32_t presetID,
                                const std::vector<Net::Match::MatchInfo>& members,
                                const std::vector<int16_t>& statuses);
    void OnMatchAgainTeammateStatus(bool allReady);
    /// Leaves the room for the next match, once.
    void GoToNextMatch();
    void OnPreparedEndGame();
    void GameStartInitializeSystems();
    void RollbackSystems(int64_t frame);
    void SyncSystems();
    void InitializeAndShowEndGameUI();
    void SendGMCommand(const GameCore::PlayerSystemCommand& command);
    void OnChangeTreasure(const int32_t& treasureIndex);
    void GetPlayerBuffReq(const int32_t& playerIndex);
    void GetPlayerCustomDataReq();
    void OnSpectatorNext(const int32_t& shift) { ManualSwitchSpectatingPlayer(shift); }
    void OnSpectatorPrev(const int32_t& shift) { ManualSwitchSpectatingPlayer(shift); }
    void OnOutfitIDsReq(const int32_t& playerIndex, const std::function<void(std::vector<int32_t>)>& callback);
    void OnDyeIDsReq(const int32_t& playerIndex, const std::function<void(std::vector<int32_t>)>& callback);
    void OnEnableAutoBattle(const bool& enable) { InternalEnableAutoBattle(enable); }
    void SetSpectatingPlayerIndex(int32_t index);
    void HandleTeamSurvival(int32_t deadPlayerIndex, int32_t killPlayerIndex);
    /// A character of the local team is still standing, also one that its player left: the team is not out.
    bool LocalTeamStands() const;
    /// Nobody of the local team fights on: the fallen local player watches the whole battle.
    void WatchAllWhenNobodyFightsForTheTeam();
    /// The local team is out: the wiped overlay, then the end screen and a view over the whole battle.
    void WipeLocalTeam(int32_t deadPlayerIndex, int32_t killPlayerIndex);
    /// The spectator bar's name of the watched player and whether its switches can act.
    void RefreshSpectatorBar();
    const GameCore::GameState* State() const;

    std::map<std::type_index, ClientUpdateSystem*> _systemTable;
    std::vector<ClientUpdateSystem*> _updateSystems;
    std::vector<std::string> _updateSystemNames;
    std::shared_ptr<IGameSession> _activeGameSession;
    std::shared_ptr<LocalGameSession> _localGameSession;
    std::shared_ptr<IGameSession> _preparedGameSession;
    std::shared_ptr<RemoteGameSession> _remoteGameSession;
    int32_t _currentPresetID = -1;
    std::optional<Gameplay::ZQ::GameData::EditorMapData> _currentMapData;
    std::unique_ptr<BattleInputManager> _battleInputManager;
    IUIBattle* _uiBattle = nullptr;
    /// The post-death pauses and the wipe's fade, on the same object; looked up on first use.
    Engine::Ref<PostDeadDelayEventController> _postDeadDelayEventController;
    bool _uiBattleResolved = false;
    int32_t _spectatingPlayerIndex = -1;
    SpectatingRange _spectatingRange = SpectatingRange::LocalPlayer;
    /// Those who left the online match, by index: the frames they had survived when they left, which their end card
    /// shows instead of the time their abandoned character stood on.
    std::map<int32_t, int64_t> _leftPlayers;
    std::regex _botNameRegex;
    RankScore::BattleRankScoreSystem _rankScoreSystem;
    bool _winnerDecided = false;
    Event<>::Handler _matchAgainHandler;
    Event<>::Handler _prematureEndHandler;
    Event<int64_t, int64_t, int32_t, const std::vector<Net::Match::MatchInfo>&, const std::vector<int16_t>&>::Handler
        _teamUpdateHandler;
    Event<bool>::Handler _teammateStatusHandler;
    /// The party room has been asked for and is not up yet; a party all ready before then waits for it.
    bool _partyRoomPending = false;
    bool _nextMatchPending = false;
    bool _leftForNextMatch = false;
    static constexpr float kPartyRoomWaitSeconds = 3;
    /// Goes to the next match should the party room never come up.
    Engine::RoutineHandle _partyRoomTimeout;
    /// The ready-to-start countdown's delayed steps, which run on the host and must not outlive the scene.
    Engine::RoutineHandle _despawnShaderTask;
    Engine::RoutineHandle _startCameraTask;
    Engine::RoutineHandle _unloadTask;
    static inline Engine::Ref<Engine::Camera> _uiCameraInstance;
    Engine::Ref<Engine::Camera> _uiCamera;
    Engine::Ref<Engine::TweenAnimation> _startViewCameraTween;
    Engine::Ref<Engine::TweenAnimation> _endViewCameraTween;
    Engine::Ref<Engine::Camera> _endViewCamera;
    /// The map's end camera, loaded when a battle starts.
    std::unique_ptr<AssetReferenceBase<Engine::Template>> _endViewCameraReference;
    std::vector<std::unique_ptr<AssetReferenceBase<Engine::Template>>> _winnerPoseReferences;
    std::vector<Engine::Ref<Engine::SceneObject>> _winnerPoses;
    /// The gameplay setting's spawn effect, kept while it loads and plays.
    struct SpawnEffect;
    std::unique_ptr<SpawnEffect> _playerSpawnEffect;
    /// What the countdown turned off, to be turned on again.
    std::vector<std::string> _lockedActions;
    bool _isInputLocked = false;

    Subscription _changeTreasureSubscription;
    Subscription _dyeIDsReqSubscription;
    Subscription _enableAutoBattleSubscription;
    Subscription _getPlayerBuffReqSubscription;
    Subscription _getPlayerCustomDataReqSubscription;
    Subscription _outfitIDsReqSubscription;
    Subscription _sendGMCommandSubscription;
    Subscription _spectatorNextSubscription;
    Subscription _spectatorPrevSubscription;
};

} // namespace Dravik::ZQ

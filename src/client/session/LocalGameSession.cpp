/*
 * Plays a battle on this device by stepping one game toward the frame the wall clock has reached.
 * The constructor only collects participants. SetReady turns them into the game, two input
 * managers and the records for the presentation, and then announces the start. From then on each
 * Update polls the local input, refills energy, steps the game, moves the input bounds and checks
 * for the end. Local input, bot input and system commands all wait in the managers, which the game
 * holds by reference, and a participant's position in _players is its player index everywhere.
 */
#include "client/session/LocalGameSession.h"

#include "battle/game/DefaultGameStateGenerator.h"
#include "client/devsettings/DebugSettings.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/flow/ui/UISeams.h"
#include "client/input/IInputManager.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"

namespace Dravik::ZQ {

namespace {

using GameCore::AddInputResult;
using GameCore::FrameFraction;

constexpr int32_t kInputWindowFrames = 300;

/// The text "Player", for a battle started without a lobby that knows the player's name.
constexpr int32_t kNamelessPlayerTextID = 89915003;

// An existing lobby with an empty name counts as no lobby, so the record always takes the
// localized fallback rather than a blank.
std::string LobbyPlayerName() {
    const Ref<ZQLobbySystem> lobby = ZQLobbySystem::Existing();
    if (lobby && !lobby->PlayerName.empty())
        return lobby->PlayerName;
    return LocalizeUtility::GetLocalize(kNamelessPlayerTextID);
}

} // namespace

std::optional<std::vector<int32_t>> LocalGameSession::GamePlayerData::ItemIDs() {
    // Training started straight from the command line has no lobby that chose a loadout; the characters' own items
    // serve then, which is what an absent list means to the state generator.
    return DataExchangeCenter::TryGetData<std::vector<int32_t>>("PlayerItemData");
}

GameCore::PlayerBattleEntryData LocalGameSession::GamePlayerData::PlayerBattleEntryData() const {
    return {CharacterID, TeamID, ItemIDs()};
}

// The outfit and dye lists are the same for every participant, since GamePlayerData carries no
// choice of them. When no loadout was set, ItemIDs of the record stays as it was constructed.
Net::PlayerCustomData LocalGameSession::GamePlayerData::PlayerCustomData() const {
    Net::PlayerCustomData data;
    data.CharacterID = CharacterID;
    data.ColorIndex = ColorIndex;
    data.Name = Name;
    if (auto items = ItemIDs())
        data.ItemIDs = std::vector<int32_t>(items->begin(), items->end());
    data.OutfitIDs = std::vector<int32_t>{0, -1, -1, -1};
    data.DyeID = std::vector<int32_t>{-1, -1, -1};
    return data;
}

LocalGameSession::LocalGameSession(int32_t mapID, int32_t characterID, uint32_t randomSeed, IInputManager* inputManager,
                                   std::vector<GamePlayerData> otherGamePlayerDatas,
                                   GameCore::EndGameJudgeFunc endGameJudge)
    : _inputManager(inputManager), _characterID(characterID), _mapID(mapID), _randSeed(randomSeed),
      _endGameJudge(std::move(endGameJudge)) {
    // The local player takes index 0 with team 0, colour 0 and no system buffs. Two others passed
    // in would become players 1 and 2.
    _players.push_back({characterID, 0, 0, LobbyPlayerName(), std::nullopt});
    for (GamePlayerData& other : otherGamePlayerDatas)
        _players.push_back(std::move(other));
}

// OnStartGame comes last because its listeners may read the state, the records and the local index
// at once.
void LocalGameSession::SetReady() {
    // No room plays this battle: the developers' page shows the last online room no longer.
    if (const Ref<ZQDebugInfo> debugInfo = ZQDebugInfo::Existing())
        debugInfo->SetBattleRoomID(int64_t{-1});

    _playerCustomDatas.clear();
    std::vector<GameCore::PlayerBattleEntryData> entries;
    std::vector<GameCore::BuffAttachCommand> systemBuffs;
    // One pass fills the records and the entries, so index i means the same participant in both.
    // Each system buff carries that index too: two buffs of participant 2 become two commands that
    // both hold 2.
    for (size_t i = 0; i < _players.size(); ++i) {
        const GamePlayerData& player = _players[i];
        _playerCustomDatas.push_back(player.PlayerCustomData());
        entries.push_back(player.PlayerBattleEntryData());
        if (!player.SystemBuffIDs)
            continue;
        for (const GameCore::AIBuffData& buff : *player.SystemBuffIDs)
            systemBuffs.push_back({buff.BuffID, buff.Stack, -1, static_cast<int32_t>(i), -1, {}});
    }

    GameCore::DefaultGameStateCreateParameter parameter{std::move(entries),    _randSeed, 0, _mapID, 1,
                                                        std::move(systemBuffs)};
    _gameInstance =
        std::make_unique<GameCore::Game>(GameCore::DefaultGameStateGenerator().Create(parameter), _endGameJudge);
    _gameInstance->EnableCustomSubsystem = true;

    const auto playerCount = static_cast<int32_t>(_players.size());
    _inputEventManager =
        std::make_unique<GameCore::InputEventManager<GameCore::InputEvent>>(playerCount, kInputWindowFrames);
    _playerSystemCommandManager =
        std::make_unique<GameCore::InputEventManager<GameCore::PlayerSystemCommand>>(playerCount, kInputWindowFrames);
    _gameInstance->SetInputManager(*_inputEventManager);
    _gameInstance->SetPlayerSystemCommandManager(*_playerSystemCommandManager);

    _localPlayerIndex = 0;
    _isRunning = true;
    _gameInstance->GameState().NonFatalMode = true;
    _frameCounter = GameCore::FrameCounter::Default();
    OnStartGame();
}

// Takes the event by value, so the stamp never touches the caller's copy. If the last simulated
// logic frame is 41, the input is stamped 42.
void LocalGameSession::SubmitLocalInput(GameCore::InputEvent input) {
    if (DebugSwitches::EnableAutoBattle || !_gameInstance)
        return;
    input.Frame = NextLogicFrame();
    input.PlayerIndex = _localPlayerIndex;
    SubmitInput(input);
}

void LocalGameSession::SubmitInput(const GameCore::InputEvent& input) {
    if (!_inputEventManager)
        return;
    // A refused event is dropped with a warning. The manager's lower bound is logged beside the
    // event's frame so that the two can be compared.
    const AddInputResult result = _inputEventManager->TryAddInputEvent(input.PlayerIndex, input);
    if (result != AddInputResult::Successful)
        FuncWarn("TryAddInputEvent Fail. {0}, {1}, {2}, {3}", EnumToString(result), input.PlayerIndex, input.Frame,
                 _inputEventManager->LowerBound());
}

// Checking the game is enough here, because SetReady creates the command manager in the same call.
// Auto battle does not hold these commands back, unlike local input.
void LocalGameSession::SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand command) {
    if (!_gameInstance)
        return;
    command.Frame = NextLogicFrame();
    command.PlayerIndex = _localPlayerIndex;
    const AddInputResult result = _playerSystemCommandManager->TryAddInputEvent(command.PlayerIndex, command);
    if (result != AddInputResult::Successful)
        FuncWarn("TryAddInputEvent Fail. state: {0}, {1}", EnumToString(result), command.Frame);
}

void LocalGameSession::Update() {
    if (!_isRunning)
        return;
    GameCore::Game& game = *_gameInstance;
    FrameFraction target = _frameCounter.CurrentFrame();
    // Caps the catch-up after a stall. With LastUpdateFrame at 100 and no delay, a clock at 500
    // gives a target of 130, and later updates work off the rest.
    const FrameFraction limit = game.LastUpdateFrame + FrameFraction(game.DelayFrames + MaxExecuteFramesPerUpdate, 0);
    if (!(target < limit))
        target = limit;

    // The game stays DelayFrames behind the clock, so there is something to step only once the
    // target lies beyond that distance. With a last frame of 100 and a delay of 2, a target of
    // exactly 102 steps nothing.
    const FrameFraction delayed = game.LastUpdateFrame + FrameFraction(game.DelayFrames, 0);
    if (target > delayed) {
        GameCore::InputEvent input{};
        // Input is polled only when the target has reached a later whole frame, not on updates
        // that merely advance within one. It has to be submitted before game.Update, which may
        // simulate the frame it is stamped for.
        if (target.Frame() > delayed.Frame() && _inputManager && _inputManager->UpdateInput(input))
            SubmitLocalInput(input);
        if (!TrainingUtility::IsTutorial)
            RegenerateEnergy();
        game.Update(target);
    }

    // Both managers get the same bound, also on an update that did not step the game.
    _inputEventManager->SetLowerBound(target.Frame());
    _playerSystemCommandManager->SetLowerBound(target.Frame());
    OnUpdateGame();
    // The last update is reported through OnUpdateGame before the end is. The flag falls first, so
    // listeners of OnEndGame see a stopped session and the next Update returns at once.
    if (target.Frame() >= game.EndFrame) {
        _isRunning = false;
        OnEndGame();
    }
}

// Each call adds MaxEN divided by three seconds' worth of frames. At 30 frames per second that is
// a ninetieth, so a MaxEN of 900 gains 10 per call. The amount is per call, however many frames
// the update then steps.
void LocalGameSession::RegenerateEnergy() {
    auto& characters = _gameInstance->GameState().PlayerCharacterStates;
    const Fix16 perUpdate(GameCore::GameConstants::FramesPerSecond * 3);
    for (int32_t i = 0; i < static_cast<int32_t>(characters.size()); ++i) {
        GameCore::CharacterState character = characters[i];
        // A full character is skipped, and so is one above its maximum, which the cap below would
        // otherwise cut down.
        if (!(character.EN < character.MaxEN))
            continue;
        character.EN += character.MaxEN / perUpdate;
        if (character.EN > character.MaxEN)
            character.EN = character.MaxEN;
        // The changes were made on a copy and reach the state only with this assignment.
        characters[i] = character;
    }
}

void LocalGameSession::ClearOutputEventBuffer() {
    if (_gameInstance)
        _gameInstance->ClearOutputEventBuffer();
}

// Names the next unit to simulate: once the last unit of frame 7 is done, it already reads frame
// 8. Without a game it gives the last unit before frame 0, whose frame is -1.
FrameFraction LocalGameSession::CurrentFrameFraction() const {
    if (!_gameInstance)
        return {-1, GameCore::GameConstants::FrameUnitPerFrame - 1};
    return _gameInstance->LastUpdateFrame + FrameFraction::OneFraction;
}

// Before SetReady the change in _players is enough, since the battle is built from that list.
// Afterwards the running state has to be changed as well.
void LocalGameSession::ChangeLocalPlayerCharacter(int32_t characterID) {
    _characterID = characterID;
    if (!_players.empty())
        _players[0].CharacterID = characterID;
    if (!_gameInstance)
        return;
    auto& characters = _gameInstance->GameState().PlayerCharacterStates;
    if (characters.size() == 0)
        return;
    GameCore::CharacterState character = characters[0];
    character.CharacterDataID = characterID;
    characters[0] = character;
}

// Only Update stops. Inputs and commands are still accepted while paused, and OnEndGame is not
// raised.
void LocalGameSession::PauseGame() {
    if (_isRunning)
        _isRunning = false;
}

void LocalGameSession::UnPauseGame() {
    // Without a game the frame is -1, so nothing resumes before SetReady. As the next unit counts,
    // finishing frame 0 already gives 1 and passes.
    if (!_isRunning && _gameInstance && CurrentFrameFraction().Frame() > 0)
        _isRunning = true;
}

} // namespace Dravik::ZQ

/*
 * Plays a battle from its create parameter, either as a client with a chain of delayed copies run
 * by a dispatcher, or as a server with a single game. Both share the base's two windows, one for
 * inputs and one for system commands, which every game of the session is given. Initialize has to
 * come first, since it makes the games and windows that the other methods use. Submitted items
 * wait in the windows until Update plays them and raises the lower bounds behind the slowest copy.
 * Save and Load move the windows and the states together, so that a restored battle finds the
 * inputs it had.
 */
#include "client/session/replay/RecordGameSession.h"

#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/state/GameStateExtension.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

using GameCore::AddInputResult;
using GameCore::FrameFraction;
using GameCore::Game;
using GameCore::InputEvent;
using InputWindow = GameCore::InputEventManager<InputEvent>;

namespace {

std::string Text(FrameFraction frame) {
    return fmt::format("({0}, {1})", frame.Frame(), frame.Fraction());
}

template <typename T>
std::unique_ptr<GameCore::InputEventManager<T>> CopyOf(const GameCore::InputEventManager<T>& window, int32_t players) {
    auto copy = std::make_unique<GameCore::InputEventManager<T>>(players, GameSessionBase::InputEventWindowSize);
    window.CopyTo(*copy);
    return copy;
}

std::unique_ptr<GameCore::GameState> Generate(const GameCore::DefaultGameStateCreateParameter& parameter) {
    // The generator writes default items into its parameter, which stays as the record has it.
    GameCore::DefaultGameStateCreateParameter copy = parameter;
    return GameCore::DefaultGameStateGenerator().Create(copy);
}

/// A save point keeps a whole copy of each state: a snapshot drops the kind of a queued special buff command.
SaveData::Copy SaveCopy(const Game& game, const GameCore::DefaultGameStateCreateParameter& parameter) {
    // Generate makes a state separate from the game's own, and CopyTo then overwrites its content.
    // The two frame positions are stored beside it and put back by LoadCopy.
    SaveData::Copy copy{Generate(parameter), game.LastUpdateFrame, game.BaseFrame};
    GameCore::GameStateExtension::CopyTo(game.GameState(), *copy.State);
    return copy;
}

void LoadCopy(const SaveData::Copy& copy, Game& game) {
    // Copied into the state the game already has, so the game object and the windows set on it
    // stay in place.
    GameCore::GameStateExtension::CopyTo(*copy.State, game.GameState());
    game.LastUpdateFrame = copy.LastUpdateFrame;
    game.BaseFrame = copy.BaseFrame;
}

} // namespace

void GameSessionBase::InitializeInputEventManager(Game& game) {
    // Only the first game creates the windows and sets the player count. Later copies are given
    // the same two windows, so one submitted input reaches all of them.
    if (!_inputEventManager) {
        _playerCount = game.GameState().PlayerCount();
        _inputEventManager = std::make_unique<InputWindow>(_playerCount, InputEventWindowSize);
        _playerSystemCommandManager = std::make_unique<GameCore::InputEventManager<GameCore::PlayerSystemCommand>>(
            _playerCount, InputEventWindowSize);
    }
    game.SetInputManager(*_inputEventManager);
    game.SetPlayerSystemCommandManager(*_playerSystemCommandManager);
}

// Each window is compared on its own, as their bounds may differ. A frame at or below a window's
// bound leaves that window alone.
void GameSessionBase::SetInputLowerBound(int64_t frame) {
    if (frame > _inputEventManager->LowerBound())
        _inputEventManager->SetLowerBound(frame);
    if (frame > _playerSystemCommandManager->LowerBound())
        _playerSystemCommandManager->SetLowerBound(frame);
}

template <typename T>
bool GameSessionBase::TrySubmit(GameCore::InputEventManager<T>& window, const T& item, std::string_view frameName,
                                const CallSite& site) {
    // Checked before the window is touched, so an index from outside the battle ends as a logged
    // failure.
    if (!IsPlayer(item.PlayerIndex)) {
        FuncError(site, fmt::format("{0} faild, {1}: {2}, PlayerIndex: {3} is not a player of {4}", site.Member(),
                                    frameName, item.Frame, item.PlayerIndex, _playerCount));
        return false;
    }
    const AddInputResult result = window.TryAddInputEvent(item.PlayerIndex, item);
    if (result == AddInputResult::Successful)
        return true;
    FuncError(site, fmt::format("{0} faild, {1}: {2}, LowerBound: {3}, result: {4}", site.Member(), frameName,
                                item.Frame, window.LowerBound(), EnumToString(result)));
    return false;
}

bool GameSessionBase::TrySubmitInput(const InputEvent& inputEvent) {
    // The source location is taken here and not in TrySubmit, so the log names the public method
    // that was called.
    return TrySubmit(*_inputEventManager, inputEvent, "inputFrame", std::source_location::current());
}

bool GameSessionBase::TrySubmitInputs(std::span<const InputEvent> inputEvents) {
    // The submit stands to the left of the &&, so inputs after a refused one are still tried. For
    // example, results of true, false, true submit all three and return false. An empty span
    // returns true.
    bool all = true;
    for (const InputEvent& inputEvent : inputEvents)
        all = TrySubmitInput(inputEvent) && all;
    return all;
}

bool GameSessionBase::TryRemoveInput(const InputEvent& inputEvent) {
    if (IsPlayer(inputEvent.PlayerIndex)) {
        // The stored input must equal the given one entirely. A different input of the same player
        // and frame is left in place and the call fails.
        if (const auto stored = _inputEventManager->TryGetInputEvent(inputEvent.Frame, inputEvent.PlayerIndex);
            stored && *stored == inputEvent) {
            _inputEventManager->Remove(inputEvent.PlayerIndex, inputEvent.Frame);
            return true;
        }
    }
    FuncError("TryRemoveInput faild, inputFrame: {0}, PlayerIndex: {1}", inputEvent.Frame, inputEvent.PlayerIndex);
    return false;
}

bool GameSessionBase::TrySubmitCommand(const GameCore::PlayerSystemCommand& command) {
    return TrySubmit(*_playerSystemCommandManager, command, "frame", std::source_location::current());
}

ClientGameSession::ClientGameSession() = default;

ClientGameSession::~ClientGameSession() {
    // The dispatcher is null until Initialize has run, so a session that was never started has
    // nothing to dispose.
    if (_dispatcher)
        _dispatcher->Dispose();
}

std::unique_ptr<GameCore::GameState> ClientGameSession::MakeState() const {
    return Generate(_parameter);
}

void ClientGameSession::Initialize(const GameCore::DefaultGameStateCreateParameter& parameter,
                                   std::span<const int32_t> delays) {
    if (delays.empty())
        throw ArgumentError("A client battle has at least one copy.");
    // Stored before the loop because MakeState generates each copy's state from it.
    _parameter = parameter;
    std::vector<std::unique_ptr<Game>> games;
    for (const int32_t delay : delays) {
        auto game = std::make_unique<Game>(MakeState());
        game->DelayFrames = delay;
        InitializeInputEventManager(*game);
        game->Reset();
        games.push_back(std::move(game));
    }
    // One worker per copy besides the caller, who takes a share of the work as well.
    _dispatcher = std::make_unique<GameCore::GameDispatcher>(static_cast<int32_t>(games.size()) - 1);
    _dispatcher->SetGame(std::move(games));
    // Made after the loop, because _playerCount is set when the first game gets its windows.
    _inputEventManagerCache = std::make_unique<InputWindow>(_playerCount, InputEventWindowSize);
}

void ClientGameSession::Update(FrameFraction frame) {
    // With a delay of 3, frame 100 makes the main copy's target 103, its fraction unchanged.
    const FrameFraction target = frame + FrameFraction::OneFrame * _dispatcher->MainGame().DelayFrames;
    FrameFraction lastTarget = target;
    // The limit holds the last copy just short of a frame. A limit of 50 gives the final fraction
    // of frame 49, plus that copy's delay. It is ignored for a single copy, which would otherwise
    // be held back itself.
    if (_lastGameLimit && _dispatcher->Games().size() > 1)
        lastTarget = FrameFraction(*_lastGameLimit - 1, GameCore::GameConstants::FrameUnitPerFrame - 1) +
                     FrameFraction::OneFrame * _dispatcher->LastGame().DelayFrames;
    _dispatcher->Update(target, lastTarget);
    // The last copy's position decides what can be dropped: if it stands in frame 80, the bound
    // becomes 81, and the copies ahead can still be played again from there.
    SetInputLowerBound(_dispatcher->LastGame().LastUpdateFrame.Frame() + 1);
}

// Fills only the cache. The live window gets its inputs through TrySubmitInput, and Sync later
// replaces its content with the cache's.
void ClientGameSession::CacheInput(const InputEvent& inputEvent) {
    if (!IsPlayer(inputEvent.PlayerIndex)) {
        FuncError("CacheInput faild, inputFrame: {0}, PlayerIndex: {1} is not a player of {2}", inputEvent.Frame,
                  inputEvent.PlayerIndex, _playerCount);
        return;
    }
    // Only ever raised: an older input must not erase the newest ones.
    const int64_t lowerBound = std::max<int64_t>(inputEvent.Frame - (InputEventWindowSize - 1), 0);
    if (lowerBound > _inputEventManagerCache->LowerBound())
        _inputEventManagerCache->SetLowerBound(lowerBound);
    _inputEventManagerCache->TryAddInputEvent(inputEvent.PlayerIndex, inputEvent);
}

void ClientGameSession::Rollback(int64_t needRollbackFrame) {
    // An empty result means the chain could not go back to that frame, which is raised as an
    // error. Otherwise listeners get the frame the dispatcher reports, not the one asked for.
    const std::optional<FrameFraction> rolledBack = _dispatcher->RollbackChainFrom(needRollbackFrame);
    if (!rolledBack)
        throw InvalidOperationError(fmt::format("Frame {0}, {1} try rollback {2} faild",
                                                Text(_dispatcher->MainGame().LastUpdateFrame),
                                                Text(_dispatcher->LastGame().LastUpdateFrame), needRollbackFrame));
    OnRollback(rolledBack->Frame());
}

void ClientGameSession::Sync(std::span<const uint8_t> byteArray) {
    // Both positions are copied by value, as SyncFrom moves the copies and the old values are
    // needed afterwards.
    const FrameFraction main = _dispatcher->MainGame().LastUpdateFrame;
    const FrameFraction last = _dispatcher->LastGame().LastUpdateFrame;
    FuncInfo("Before Sync MainFrame: {0}, LastFrame: {1}", Text(main), Text(last));
    // The relayed inputs go in before the snapshot is loaded and any frame is played on from it.
    _inputEventManagerCache->CopyTo(*_inputEventManager);
    _dispatcher->SyncFrom(byteArray);
    FuncInfo("Client Main From {0} Sync To {1}", Text(main), Text(_dispatcher->MainGame().LastUpdateFrame));
    FuncInfo("Client Last From {0} Sync To {1}", Text(last), Text(_dispatcher->LastGame().LastUpdateFrame));
    Update(main);
    // Raised last, so listeners see the main state after the update above.
    OnSync(MainGameState());
}

SaveData ClientGameSession::Save() const {
    SaveData save{CopyOf(*_inputEventManager, _playerCount),
                  CopyOf(*_playerSystemCommandManager, _playerCount),
                  CopyOf(*_inputEventManagerCache, _playerCount),
                  {}};
    // Stored in the dispatcher's order, which Load relies on to match each copy with its game.
    for (const auto& game : _dispatcher->Games())
        save.Copies.push_back(SaveCopy(*game, _parameter));
    return save;
}

void ClientGameSession::Load(const SaveData& save) {
    save.InputEventManager->CopyTo(*_inputEventManager);
    save.CommandManager->CopyTo(*_playerSystemCommandManager);
    // Needs a save made by a client session, since a server's save has a null cache.
    save.InputEventManagerCache->CopyTo(*_inputEventManagerCache);
    const auto games = _dispatcher->Games();
    // The save must hold at least as many copies as this session has games; otherwise at() throws
    // std::out_of_range.
    for (size_t index = 0; index < games.size(); ++index)
        LoadCopy(save.Copies.at(index), *games[index]);
}

void ServerGameSession::Initialize(const GameCore::DefaultGameStateCreateParameter& parameter, int32_t delay) {
    _parameter = parameter;
    _game = std::make_unique<GameCore::Game>(Generate(parameter));
    _game->DelayFrames = delay;
    InitializeInputEventManager(*_game);
    _game->Reset();
}

void ServerGameSession::Update(FrameFraction frame) {
    _game->Update(frame + FrameFraction::OneFrame * _game->DelayFrames);
    // With no slower copy behind it, the server's own game sets the bound.
    SetInputLowerBound(_game->LastUpdateFrame.Frame() + 1);
}

SaveData ServerGameSession::Save() const {
    // The cache slot stays null, because a server session keeps no such window.
    SaveData save{
        CopyOf(*_inputEventManager, _playerCount), CopyOf(*_playerSystemCommandManager, _playerCount), nullptr, {}};
    save.Copies.push_back(SaveCopy(*_game, _parameter));
    return save;
}

void ServerGameSession::Load(const SaveData& save) {
    save.InputEventManager->CopyTo(*_inputEventManager);
    save.CommandManager->CopyTo(*_playerSystemCommandManager);
    // Only the first copy is read, the one that the server's Save stores.
    LoadCopy(save.Copies.at(0), *_game);
}

} // namespace Dravik::ZQ

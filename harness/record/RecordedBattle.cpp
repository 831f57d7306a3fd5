/*
 * Plays a battle step by step on several delayed game copies and tells a recorder what reaches
 * them. Run calls Step, in which Deliver takes in the inputs that are due, Submit sends out those
 * for the next frame, and then come a rollback if one is needed, a Resync on chosen frames, and
 * UpdateTo. The copies read from _window, while _cache collects the relayed inputs from which
 * Resync refills it. Inputs and their lateness draw on one random generator, so a changed order of
 * draws changes the battle.
 */
#include "harness/record/RecordedBattle.h"

#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/GameStateHash.h"
#include "battle/state/GameStateExtension.h"
#include "client/session/replay/ClientRecorder.h"
#include "harness/arena/TestBattle.h"

#include <algorithm>

namespace Dravik::Testing {

using namespace ZQ::GameCore;
using ZQ::ClientRecorder;

namespace {

constexpr int32_t kWindow = 3000;

} // namespace

// The initialisers read _parameter and _options, not the arguments, which are moved from by then.
// This relies on the order in which the members are declared.
RecordedBattle::RecordedBattle(DefaultGameStateCreateParameter parameter, Options options, ClientRecorder& recorder)
    : _parameter(std::move(parameter)), _options(std::move(options)), _recorder(recorder),
      _players(static_cast<int32_t>(_parameter.PlayerBattleEntryDatas.size())), _random(_options.Seed) {
    _window = std::make_unique<InputEventManager<InputEvent>>(_players, kWindow);
    _cache = std::make_unique<InputEventManager<InputEvent>>(_players, kWindow);
    _commands = std::make_unique<InputEventManager<PlayerSystemCommand>>(_players, kWindow);

    // As the online session builds its copies: one fresh state per delay, without a judge.
    std::vector<std::unique_ptr<Game>> games;
    for (const int32_t delay : _options.Delays) {
        // Create may write into its parameter, so it gets a copy, and _parameter stays as given
        // for the next state and for the recorder.
        DefaultGameStateCreateParameter copy = _parameter;
        auto game = std::make_unique<Game>(DefaultGameStateGenerator().Create(copy));
        game->DelayFrames = delay;
        game->SetInputManager(*_window);
        game->SetPlayerSystemCommandManager(*_commands);
        game->Reset();
        games.push_back(std::move(game));
    }
    _dispatcher = std::make_unique<GameDispatcher>(static_cast<int32_t>(games.size()) - 1);
    _dispatcher->SetGame(std::move(games));

    _recorder.IsEnable = true;
    _recorder.SetRoomID(4242);
    _recorder.SetDelays(_options.Delays);
    _recorder.SetGameStateCreateParameter(_parameter);
    _recorder.SetDataHash({1, 2, 3, 4});
    std::vector<std::string> names = _options.Names;
    // Players without a given name go by index: two names and four players add P2 and P3.
    for (int32_t player = static_cast<int32_t>(names.size()); player < _players; ++player)
        names.push_back("P" + std::to_string(player));
    _recorder.SetNames(names);

    if (!_options.Bots.empty()) {
        _bots = ZQ::AI::ZQAIManagerGenerator::Generate([this] { return &_dispatcher->MainGame().GameState(); });
        _bots->AddAI(_options.Bots, true);
        _bots->OnSendInputEvent.Add([this](const InputEvent& decided) { _decided.push_back(decided); });
    }
}

RecordedBattle::~RecordedBattle() {
    // The bots go first, as their state callback reaches through the dispatcher.
    if (_bots)
        _bots->Dispose();
    _dispatcher->Dispose();
}

void RecordedBattle::Run() {
    for (int64_t frame = 0; frame < _options.Frames; ++frame) {
        Step(frame);
        // Steps count from 0: 300 frames with a lead of 60 announce after step 239, with 60 still
        // to play. A lead of Frames or more gives a negative step, and no winner is announced.
        if (_options.WinnerTeam && frame == _options.Frames - 1 - _options.WinnerLead) {
            const int64_t mainFrame = MainState().CurrentFrame();
            _recorder.AddWinnerAnnounceEvent(mainFrame, {mainFrame, mainFrame, *_options.WinnerTeam});
        }
    }
    if (_options.WinnerTeam) {
        const int64_t mainFrame = MainState().CurrentFrame();
        _recorder.AddEndGameEvent(mainFrame, {mainFrame, mainFrame});
    }
}

void RecordedBattle::Step(int64_t frame) {
    // As the session reports it: 0 during the start-up frames.
    const int64_t mainFrame = MainState().CurrentFrame();
    std::optional<int64_t> rollbackFrom;
    Deliver(mainFrame, rollbackFrom);

    // Everyone decides for the next frame; player 0 plays on this device, the others' inputs travel.
    _decided.clear();
    if (_bots)
        _bots->Update(frame + 1);
    for (int32_t player = 0; player < _players; ++player) {
        const auto decided = std::find_if(_decided.begin(), _decided.end(),
                                          [&](const InputEvent& input) { return input.PlayerIndex == player; });
        const bool isBot = std::any_of(_options.Bots.begin(), _options.Bots.end(),
                                       [&](const ZQ::AI::ZQAgentParameter& bot) { return bot.Index == player; });
        // A bot that decided nothing sends nothing; it does not fall back to random controls.
        if (isBot && decided == _decided.end())
            continue;
        InputEvent input = decided != _decided.end() ? *decided : RandomInput(_random, frame + 1, player);
        // Nobody here carries items.
        input.Type &= ~(InputEventType::UseItem | InputEventType::HoldItem);
        input.Frame = frame + 1;
        input.PlayerIndex = player;
        input.SerialNumber = ++_serial;
        Submit(input, mainFrame);
    }

    // One rollback serves all late inputs of this step, from the earliest of their frames: 12 and
    // then 10 give 10.
    if (rollbackFrom) {
        if (const auto rebuilt = _dispatcher->RollbackChainFrom(*rollbackFrom)) {
            ++_rollbacks;
            _recorder.AddRollbackEvent(mainFrame, {mainFrame, *rollbackFrom});
        }
    }
    if (std::find(_options.SyncFrames.begin(), _options.SyncFrames.end(), frame) != _options.SyncFrames.end())
        Resync(mainFrame);
    UpdateTo(frame + 1);
}

void RecordedBattle::Deliver(int64_t mainFrame, std::optional<int64_t>& rollbackFrom) {
    for (auto flight = _inFlight.begin(); flight != _inFlight.end();) {
        if (flight->ArrivesAt > mainFrame) {
            ++flight;
            continue;
        }
        const InputEvent& input = flight->Input;
        _recorder.AddReceiveInputEvent(mainFrame, {mainFrame, input});
        // An input for frame 3500 asks for a bound of 501; the other two values keep the bound
        // from going below 0 or moving back.
        _cache->SetLowerBound(std::max<int64_t>({input.Frame - (kWindow - 1), 0, _cache->LowerBound()}));
        _cache->TryAddInputEvent(input.PlayerIndex, input);
        // The own input is in the window already.
        if (input.PlayerIndex != 0 &&
            _window->TryAddInputEvent(input.PlayerIndex, input) == AddInputResult::Successful) {
            _recorder.AddInputEvent(mainFrame, input);
            if (_dispatcher->NeedRollback(input.Frame))
                rollbackFrom = std::min(rollbackFrom.value_or(input.Frame), input.Frame);
        }
        // Erased last, because input refers to this element.
        flight = _inFlight.erase(flight);
    }
}

void RecordedBattle::Submit(InputEvent input, int64_t mainFrame) {
    if (input.PlayerIndex == 0 && _window->TryAddInputEvent(0, input) == AddInputResult::Successful)
        _recorder.AddInputEvent(mainFrame, input);
    // An input for frame 11 that is 2 late is due at 12. Even with no lateness it waits for the
    // next step, since Deliver has already run in this one.
    const int64_t lateness = _random.NextInt(_options.MaxLateness + 1);
    _inFlight.push_back({input.Frame - 1 + lateness, input});
}

void RecordedBattle::Resync(int64_t mainFrame) {
    BinaryWriter snapshot;
    GameStateExtension::WriteBinary(_dispatcher->LastGame().GameState(), snapshot);
    std::vector<uint8_t> bytes = snapshot.TakeBytes();
    _recorder.AddSyncEvent(mainFrame, {mainFrame, bytes});
    const FrameFraction main = _dispatcher->MainGame().LastUpdateFrame;
    // The window is refilled before the load, because the Update below plays on from the loaded
    // state with the inputs found there, back to the frame the main copy had reached.
    _cache->CopyTo(*_window);
    _dispatcher->SyncFrom(bytes);
    _dispatcher->Update(main + FrameFraction::OneFrame * _dispatcher->MainGame().DelayFrames);
    ++_syncs;
}

void RecordedBattle::UpdateTo(int64_t frame) {
    _dispatcher->Update(FrameFraction(frame + _dispatcher->MainGame().DelayFrames, 0));
    // Inputs that the most delayed copy has played are done with: when it stands at 44, the bound
    // becomes 45. The checks below keep a bound from moving back.
    const int64_t lowerBound = _dispatcher->LastGame().LastUpdateFrame.Frame() + 1;
    if (lowerBound > _window->LowerBound())
        _window->SetLowerBound(lowerBound);
    if (lowerBound > _commands->LowerBound())
        _commands->SetLowerBound(lowerBound);
    _hits += MainState().HitEventBuffer.Count();
    _dispatcher->ClearOutputEventBuffer();
    _mainHashes[frame] = GameStateHashCodeGenerator::GetHashCode(MainState());
    const Game& last = _dispatcher->LastGame();
    if (last.LastUpdateFrame.Frame() >= 0)
        _lastHashes[last.LastUpdateFrame.Frame()] = GameStateHashCodeGenerator::GetHashCode(last.GameState());
}

} // namespace Dravik::Testing

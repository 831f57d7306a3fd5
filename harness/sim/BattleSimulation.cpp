/*
 * Plays one battle from parsed options and, when asked, checks in each frame that differently
 * treated copies reach the same state. ParseOptions turns the arguments into SimOptions, from
 * which RunSimulation builds a Battle: a factory for the first state plus the bots. Its loop puts
 * inputs into shared windows, updates the main game, reads its events and then lets SyncCheck
 * bring its copies to the same frame. The copies read the same windows as the main game, so a
 * window's lower bound may pass a frame only after the delayed copy has played it. A mismatch ends
 * the loop, and ToJson prints the totals.
 */
#include "harness/sim/BattleSimulation.h"

#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/GameStateHash.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/StateComparison.h"
#include "bots/agents/ZQAIManager.h"
#include "foundation/common/Errors.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/TestBattle.h"

#ifdef ZQ_SIM_SHIPPED_DATA
#include "design/gamedata/GameDataSet.h"
#endif

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <limits>

namespace Dravik::ZQ::Sim {

namespace {

using namespace GameCore;
using Testing::BattleSetup;

/// The arena has sixteen spawn groups of three.
constexpr int32_t kMostPlayers = 48;
constexpr int64_t kSnapshotInterval = 100;

// The whole text has to be the number: for "12x" the parse stops before the x, so end is not the
// end of the text and nothing is returned. Empty text, a leading plus or space, a minus for an
// unsigned type and a value outside the range fail as well.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T least, T most) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace

// The factory holds the setup by value, because it is kept for later restores and outlives the
// caller's argument.
SyncCheck::SyncCheck(int32_t depth, const BattleSetup& setup, InputEventManager<InputEvent>& inputs,
                     InputEventManager<PlayerSystemCommand>& commands)
    : SyncCheck(
          depth, [setup] { return Testing::MakeState(setup); }, inputs, commands) {}

// The copies are made from the argument, since _makeState is declared after them and is not yet
// set at that point. Both windows are kept by reference and have to outlive this object. The
// guesses are seeded with the depth, so a run can be repeated.
SyncCheck::SyncCheck(int32_t depth, const StateFactory& makeState, InputEventManager<InputEvent>& inputs,
                     InputEventManager<PlayerSystemCommand>& commands)
    : _delayed(MakeCopy(makeState, inputs, commands)), _rolledBack(MakeCopy(makeState, inputs, commands)),
      _restored(MakeCopy(makeState, inputs, commands)), _mispredicted(MakeCopy(makeState, inputs, commands)),
      _inputs(inputs), _commands(commands), _makeState(makeState), _guessRandom(static_cast<uint32_t>(depth)),
      _depth(depth) {
    // From here on this copy stays depth frames behind the others: with a depth of 6 it stands at
    // 44 when they are at 50.
    _delayed->DelayFrames = depth;
    _guesses = std::make_unique<InputEventManager<InputEvent>>(_delayed->GameState().PlayerCount(), depth + 2);
    _mispredicted->SetInputManager(*_guesses);
}

// The delayed copy is updated first, because both rollbacks start from its state. The first
// difference ends the step, so the copies behind it in the order are not compared, and Mispredict
// does not run if an earlier copy differs.
std::optional<std::string> SyncCheck::Step(int64_t frame, const Game& main) {
    const FrameFraction target{frame, 0};
    _delayed->Update(target);
    _rolledBack->Update(target);
    _rolledBack->RollbackFrom(*_delayed);

    // A restore that falls due in an unfit frame stays pending: if frame 100 has a queued command,
    // 101 is tried next, and so on. Until then the copy plays along like the others, so a fault in
    // an earlier snapshot can still show in a later frame.
    _restorePending = _restorePending || frame % kSnapshotInterval == 0;
    // A queued special buff command loses its kind in a snapshot, so such a state cannot be restored.
    if (_restorePending && main.GameState().BuffSpecialCommandBuffer.empty()) {
        Restore(main);
        _restorePending = false;
    } else {
        _restored->Update(target);
    }

    if (auto difference = FindFirstDifference(_rolledBack->GameState(), main.GameState()))
        return fmt::format("frame {0}: the copy rolled back from frame {1} differs in {2}", frame,
                           _delayed->LastUpdateFrame.Frame(), *difference);
    if (auto difference = FindFirstDifference(_restored->GameState(), main.GameState()))
        return fmt::format("frame {0}: the copy restored from a snapshot differs in {1}", frame, *difference);

    Mispredict(frame);
    if (auto difference = FindFirstDifference(_mispredicted->GameState(), main.GameState()))
        return fmt::format("frame {0}: the copy rolled back over guessed inputs from frame {1} differs in {2}", frame,
                           _delayed->LastUpdateFrame.Frame(), *difference);
    return std::nullopt;
}

// Adds guesses for this frame only; those for the earlier frames of the window are still there
// from previous calls. The first rollback replays the window on guesses, the second on the real
// inputs, and after that the state has to equal the battle's.
void SyncCheck::Mispredict(int64_t frame) {
    for (int32_t player = 0; player < _mispredicted->GameState().PlayerCount(); ++player)
        _guesses->TryAddInputEvent(player, Testing::RandomInput(_guessRandom, frame, player));
    // The window played on the guesses, then again on what was really sent.
    _mispredicted->Update({frame, 0});
    _mispredicted->RollbackFrom(*_delayed);
    _mispredicted->SetInputManager(_inputs);
    _mispredicted->RollbackFrom(*_delayed);
    // Back to the guesses, so that the next frame is again played wrongly at first.
    _mispredicted->SetInputManager(*_guesses);
    // Keeps what the next call replays: at frame 50 with a depth of 6 the bound is 46, and at 51
    // the delayed copy stands at 45, so 46 to 51 are played again.
    _guesses->SetLowerBound(frame + 2 - _depth);
}

void SyncCheck::ClearOutputEvents() {
    for (Game* copy : {_delayed.get(), _rolledBack.get(), _restored.get(), _mispredicted.get()})
        copy->ClearOutputEventBuffer();
}

// Both windows are set before Reset, and the judge is the one that RunSimulation gives to the main
// game, so each copy starts out as the battle does.
std::unique_ptr<Game> SyncCheck::MakeCopy(const StateFactory& makeState, InputEventManager<InputEvent>& inputs,
                                          InputEventManager<PlayerSystemCommand>& commands) {
    auto copy = std::make_unique<Game>(makeState(), GameCore::LastTeamStanding);
    copy->SetInputManager(inputs);
    copy->SetPlayerSystemCommandManager(commands);
    copy->Reset();
    return copy;
}

// Loads the snapshot into a newly made game, so nothing of the old copy can hide a value that the
// snapshot lacks. The old game is destroyed, and a reference taken from Restored() before this
// call is no longer valid.
void SyncCheck::Restore(const Game& main) {
    _snapshot.Clear();
    GameStateExtension::WriteBinary(main.GameState(), _snapshot);
    _restored = MakeCopy(_makeState, _inputs, _commands);
    _restored->SyncFrom(_snapshot.Bytes());
}

std::variant<SimOptions, std::string> ParseOptions(std::span<const std::string_view> arguments) {
    SimOptions options{.Bots = true, .Content = std::string(kShippedContent)};
#ifndef ZQ_SIM_SHIPPED_DATA
    // An empty Content selects the test arena; RunSimulation refuses any other in this build.
    options.Content.clear();
#endif
    // Options come as name and value, hence the step of two.
    for (size_t index = 0; index < arguments.size(); index += 2) {
        const std::string_view name = arguments[index];
        if (name == "--bots" || name == "--random" || name == "--test-arena") {
            if (name == "--random")
                options.Bots = false;
            else if (name == "--test-arena")
                options.Content.clear();
            // A flag has no value, so one step is taken back. For the first argument the unsigned
            // index wraps around, and the loop's += 2 brings it to 1.
            --index;
            continue;
        }
        if (index + 1 == arguments.size())
            return fmt::format("{0} needs a value", name);
        // The next argument is the value whatever it looks like: "--seed --bots" ends with "--seed
        // does not take --bots".
        const std::string_view text = arguments[index + 1];

        bool valid = true;
        // T is deduced from the field and both limits, so their types have to agree, which is why
        // some limits are spelled 0u or int64_t{1}. A refused value leaves the field as it was.
        const auto set = [&]<typename T>(T& field, T least, T most) {
            const auto value = ParseNumber<T>(text, least, most);
            valid = value.has_value();
            field = value.value_or(field);
        };
        if (name == "--players")
            set(options.Players, 1, kMostPlayers);
        else if (name == "--team-size")
            set(options.TeamSize, 1, kMostPlayers);
        else if (name == "--seed")
            set(options.Seed, 0u, std::numeric_limits<uint32_t>::max());
        else if (name == "--frames")
            set(options.Frames, int64_t{1}, int64_t{1'000'000});
        else if (name == "--sync-test")
            set(options.SyncTestDepth, 1, 1000);
        else if (name == "--hash-every")
            set(options.HashInterval, int64_t{1}, int64_t{1'000'000});
#ifndef ZQ_SIM_SHIPPED_DATA
        else if (name == "--content")
            return std::string("this build of zq-sim has only the test arena");
#endif
        else if (name == "--content") {
            // Empty text is refused, since an empty Content would mean the test arena.
            valid = !text.empty();
            options.Content = valid ? std::string(text) : options.Content;
        } else
            return fmt::format("unknown option {0}", name);
        if (!valid)
            return fmt::format("{0} does not take {1}", name, text);
    }
    return options;
}

namespace {

/// The battle to play: its first state, and the bot of each player.
struct Battle {
    SyncCheck::StateFactory MakeState;
    std::vector<AI::ZQAgentParameter> Bots;
};

Battle TestArena(const SimOptions& options) {
    Testing::FixtureData().Install();
    const BattleSetup setup{.Players = options.Players,
                            .TeamSize = options.TeamSize,
                            .MapID = Testing::Ids::FullArena,
                            .Seed = options.Seed};
    Battle battle{[setup] { return Testing::MakeState(setup); }, {}};
    if (options.Bots) {
        Testing::InstallBrawler();
        for (int32_t player = 0; player < options.Players; ++player)
            battle.Bots.push_back({player, Testing::kBrawlerBrain});
    }
    return battle;
}

#ifdef ZQ_SIM_SHIPPED_DATA
constexpr int32_t kBotMatchPreset = 4;

/// The shipped data, loaded as the game's data loading step does, without a window.
Battle ShippedArena(const SimOptions& options) {
    using namespace Gameplay::ZQ::GameData;
    LoadGameData(FolderText(options.Content), "gamedata/DataTable");

    const GameCore::GamePreset* preset = GameCore::StaticDataManagerHelper::TryGetGamePreset(kBotMatchPreset);
    if (!preset)
        throw InvalidOperationError("The content has no bot match to play.");
    // Without mode data no bots are listed, and RunSimulation then plays random inputs.
    const auto* mode = GameCore::StaticDataManager<GameCore::AIModeData>::Instance().TryGetData(preset->AIModeID);
    GameCore::DefaultGameStateCreateParameter parameter{.RandomSeed = options.Seed,
                                                        .SettingID = preset->SettingID,
                                                        .MapID = preset->MapID,
                                                        .TeamSize = options.TeamSize};
    Battle battle;
    for (int32_t player = 0; player < options.Players; ++player) {
        // Characters go round 1, 2, 3, and teams fill in order: with teams of three, player 7 is
        // character 2 in team 2. A last team may stay smaller.
        const int32_t character = 1 + player % 3;
        parameter.PlayerBattleEntryDatas.push_back({.CharacterID = character, .TeamID = player / options.TeamSize});
        if (options.Bots && mode)
            battle.Bots.push_back({player, mode->BrainIDByCharacter.at(character)});
    }
    battle.MakeState = [parameter] {
        // The generator writes the default items into its parameter.
        auto copy = parameter;
        return GameCore::DefaultGameStateGenerator().Create(copy);
    };
    return battle;
}
#endif

} // namespace

SimResult RunSimulation(const SimOptions& options, const FrameWatcher& watch) {
#ifdef ZQ_SIM_SHIPPED_DATA
    const Battle battle = options.Content.empty() ? TestArena(options) : ShippedArena(options);
#else
    if (!options.Content.empty())
        throw InvalidOperationError("This build of zq-sim has only the test arena.");
    const Battle battle = TestArena(options);
#endif

    // The window reaches back as far as the delayed copy of the check still has to read.
    const int32_t windowSize = std::max(options.SyncTestDepth + 2, 8);
    // A depth of 20 gives 22 frames; without a check the window has 8.
    InputEventManager<InputEvent> inputs(options.Players, windowSize);
    InputEventManager<PlayerSystemCommand> commands(options.Players, windowSize);

    Game main(battle.MakeState(), GameCore::LastTeamStanding);
    main.SetInputManager(inputs);
    main.SetPlayerSystemCommandManager(commands);
    main.Reset();
    std::optional<SyncCheck> check;
    if (options.SyncTestDepth > 0)
        check.emplace(options.SyncTestDepth, battle.MakeState, inputs, commands);

    // The bots look at the battle and send what they decide for its next frame.
    std::unique_ptr<AI::ZQAIManager> bots;
    // Declared after main and inputs, to which the callbacks refer, so the bots are destroyed
    // before them.
    if (!battle.Bots.empty()) {
        bots = AI::ZQAIManagerGenerator::Generate([&main] { return &main.GameState(); });
        bots->AddAI(battle.Bots, true);
        bots->OnSendInputEvent.Add([&](const InputEvent& decided) {
            InputEvent input = decided;
            // The decision is for the frame about to be played: with main at 50 it is stamped 51.
            input.Frame = main.LastUpdateFrame.Frame() + 1;
            inputs.TryAddInputEvent(input.PlayerIndex, input);
        });
    }

    SimResult result;
    XorshiftRandom random(options.Seed);
    std::chrono::steady_clock::duration simulated{};
    // EndFrame is read anew in each pass, as an update may change it.
    for (int64_t frame = 1; frame <= options.Frames && frame <= main.EndFrame; ++frame) {
        if (bots) {
            bots->Update(frame);
        } else {
            for (int32_t player = 0; player < options.Players; ++player)
                inputs.TryAddInputEvent(player, Testing::RandomInput(random, frame, player));
        }

        const auto start = std::chrono::steady_clock::now();
        main.Update({frame, 0});
        simulated += std::chrono::steady_clock::now() - start;
        result.Frames = frame;
        // Hits and kills are read, and the watcher is called, before the buffers are cleared
        // below.
        result.Hits += main.GameState().HitEventBuffer.Count();
        for (const KillEvent& kill : main.GameState().KillEventBuffer) {
            ++result.Kills;
            result.PlayerKills += kill.KillerType == KillSourceType::Player;
        }
        if (watch)
            watch(main.GameState());
        main.ClearOutputEventBuffer();
        if (options.HashInterval > 0 && frame % options.HashInterval == 0)
            result.FrameHashes.push_back({frame, GameStateHashCodeGenerator::GetHashCode(main.GameState())});

        // A copy that is rolled back over the deciding frame does not ask the judge again, and so stays fatal: once
        // the battle is decided, only its lingering end is left, and the check stops.
        if (check && !main.WinnerDecided) {
            if (auto mismatch = check->Step(frame, main)) {
                result.Mismatch = std::move(mismatch);
                ++result.Mismatches;
                break;
            }
            check->ClearOutputEvents();
        }
        // The delayed copy plays its next frame from here: after frame 50 with a depth of 6 the
        // bound is 45, the frame it reaches when the battle is at 51.
        inputs.SetLowerBound(frame + 1 - options.SyncTestDepth);
        commands.SetLowerBound(frame + 1 - options.SyncTestDepth);
    }

    result.Winner = main.WinnerTeam;
    result.Hash = GameStateHashCodeGenerator::GetHashCode(main.GameState());
    // The 1 avoids a division by zero when no frame was played.
    result.MicrosecondsPerFrame = std::chrono::duration<double, std::micro>(simulated).count() /
                                  static_cast<double>(std::max<int64_t>(result.Frames, 1));
    return result;
}

std::string ToJson(const SimResult& result) {
    // Doubled braces print as single ones. The text of a mismatch and the frame hashes are left
    // out.
    return fmt::format(R"({{"frames":{0},"winner":{1},"hits":{2},"kills":{3},"player_kills":{4},"hash":{5},)"
                       R"("mismatches":{6},"us_per_frame":{7:.2f}}})",
                       result.Frames, result.Winner, result.Hits, result.Kills, result.PlayerKills, result.Hash,
                       result.Mismatches, result.MicrosecondsPerFrame);
}

} // namespace Dravik::ZQ::Sim

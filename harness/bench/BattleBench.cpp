/*
 * Measures the time and memory allocations of battle simulation: single logic frames, state
 * copies, rollbacks and an online frame on three copies. The first three groups start from a pair
 * of games that share one setup and one set of prepared inputs and have both been played to frame
 * 100. One game then stays there as the reference, while the other is rewound, overwritten or
 * rolled back from it, so the iterations repeat the same work. The online benchmark instead builds
 * its own three games and moves on by a frame per iteration. Game data must be installed before a
 * state is made from it.
 */
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/GameDispatcher.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/GameStateUtility.h"
#include "harness/arena/TestBattle.h"
#include "harness/bench/AllocationCount.h"
#include "harness/bench/ShippedData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

// At twenty logic frames a second this is five seconds.
constexpr int64_t kFightFrames = 100;
// Inputs are prepared up to frame 100 + 20 = 120, so no benchmark on the pair may simulate past
// that frame.
constexpr int64_t kRollbackFrames = 20;

/// Gathers the players in rows of eight, 1.2 apart, so that mashing at once lands hits.
void Crowd(GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // A row runs from -4.2 for its first player to 7 * 1.2 - 4.2 = 4.2 for its eighth, centred
        // on zero. Forty-eight players fill six rows from -3 to 3, while twelve take only the rows
        // at -3 and -1.8.
        const FixVec3 position = OnFloor(Fix16(player % 8) * 1.2_fx - 4.2_fx, Fix16(player / 8) * 1.2_fx - 3_fx);
        // Neighbours look in four different directions, a quarter turn apart, so player 5 gets the
        // same heading as player 1.
        const Fix16 heading = Fix16::PiOver2 * Fix16(player % 4);
        const GroundPoint ground = GameStateUtility::TryGetClosestPointOnMesh(state, position);
        // Transform, standing triangle and facing rotation describe the same placement and have to
        // change together. The triangle comes from the same projection as the position.
        state.PlayerTransforms[player] = {ground.Projection, heading};
        state.PlayerStandTriangleIndices[player] = ground.MeshIndex;
        state.PlayerRotationStates[player].FacingRotation = FixMatrix2(heading);
    }
}

/// Where a fight is: on the full arena of the test fixture, with one character for all, or on the arena that ships, in
/// the squads preset, with its three characters taking turns.
enum class Arena { Fixture, Shipped };

constexpr int32_t kSquadsPreset = 1;

/// The opening of a squads match on the shipped data, everybody alive and guarding at once, as in the fixture's.
std::unique_ptr<GameState> MakeShippedState(const BattleSetup& setup) {
    const GamePreset& preset = *StaticDataManagerHelper::TryGetGamePreset(kSquadsPreset);
    // Map and setting come from the preset, so the MapID in the setup has no effect here. Seed,
    // team size and number of players still come from the setup.
    DefaultGameStateCreateParameter parameter{
        .RandomSeed = setup.Seed, .SettingID = preset.SettingID, .MapID = preset.MapID, .TeamSize = setup.TeamSize};
    // Player 7 in teams of three becomes character 1 + 7 % 3 = 2 in team 7 / 3 = 2.
    for (int32_t player = 0; player < setup.Players; ++player)
        parameter.PlayerBattleEntryDatas.push_back({.CharacterID = 1 + player % 3, .TeamID = player / setup.TeamSize});
    auto state = DefaultGameStateGenerator().Create(parameter);
    for (int32_t player = 0; player < setup.Players; ++player) {
        const int32_t character = parameter.PlayerBattleEntryDatas[player].CharacterID;
        // This overwrites the life phase the generator chose, so the fight starts at once. The
        // guard gauge is filled to the maximum of the player's own character, which may differ
        // between the three.
        state->PlayerCharacterStates[player].LifePhase = LifePhase::Alive;
        state->PlayerGuardStates[player].GuardValue =
            OrZero(StaticDataManagerHelper::TryGetCharacterData(character)).MaxGuardValue;
    }
    return state;
}

/// A crowded battle after five seconds of mashing, with the inputs of the next second already known.
class MidFight {
public:
    explicit MidFight(int32_t players, Arena arena = Arena::Fixture)
        : _setup{.Players = players, .TeamSize = 3, .MapID = Ids::FullArena, .Seed = 7}, _arena(arena),
          _inputs(players, kFightFrames + kRollbackFrames + 2), _commands(players, kFightFrames + kRollbackFrames + 2) {
        // The tables have to be in place before MakeGame, because both ways of making a state read
        // them.
        if (arena == Arena::Shipped) {
            Bench::MountShippedContent();
            Bench::LoadShippedData();
        } else {
            FixtureData().Install();
        }
        // One random sequence serves all players, frame by frame. Changing the order of the two
        // loops or the number of players therefore changes everybody's inputs, and with them the
        // fight that is measured.
        XorshiftRandom random(_setup.Seed);
        for (int64_t frame = 1; frame <= kFightFrames + kRollbackFrames; ++frame) {
            for (int32_t player = 0; player < players; ++player)
                _inputs.TryAddInputEvent(player, RandomInput(random, frame, player));
        }
        Battle = MakeGame();
        Battle->Update({kFightFrames, 0});
        Battle->ClearOutputEventBuffer();
        Runner = MakeGame();
        Runner->Update({kFightFrames, 0});
    }

    /// Puts the runner back to where the battle is.
    void Rewind() {
        // The frame counter lives in the game and not in its state, so copying the state alone
        // would leave the runner believing it had already simulated the later frames.
        GameStateExtension::CopyTo(Battle->GameState(), Runner->GameState());
        Runner->LastUpdateFrame = Battle->LastUpdateFrame;
    }

    std::unique_ptr<Game> Battle;
    std::unique_ptr<Game> Runner;

private:
    // Called twice, for two games with equal openings. The crowd is arranged while the state is
    // still held here, before the game takes ownership of it, and the managers are set before
    // Reset.
    std::unique_ptr<Game> MakeGame() {
        auto state = _arena == Arena::Shipped ? MakeShippedState(_setup) : MakeState(_setup);
        Crowd(*state);
        auto game = std::make_unique<Game>(std::move(state));
        game->SetInputManager(_inputs);
        game->SetPlayerSystemCommandManager(_commands);
        game->Reset();
        return game;
    }

    BattleSetup _setup;
    Arena _arena;
    InputEventManager<InputEvent> _inputs;
    InputEventManager<PlayerSystemCommand> _commands;
};

/// Counts the allocations of the measured work, which a steady battle should not make.
class AllocationsPerIteration {
public:
    // Counting begins here and ends in the destructor, so an instance belongs after the setup and
    // directly before the measured loop. As the later local it is destroyed before the fight,
    // whose teardown is thus not counted.
    explicit AllocationsPerIteration(benchmark::State& state) : _state(state), _start(Bench::AllocationCount()) {}
    ~AllocationsPerIteration() {
        // The counter is divided by the number of iterations: 500 allocations in 100 iterations
        // show as 5. Allocations of other threads are included.
        _state.counters["allocations"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - _start),
                                                            benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    uint64_t _start;
};

/// The time of one logic frame, averaged over the same ten frames of the battle in every iteration.
void MeasureLogicFrame(benchmark::State& state, Arena arena) {
    // Ten frames end at frame 110, within the prepared inputs.
    constexpr int64_t kFrames = 10;
    MidFight fight(static_cast<int32_t>(state.range(0)), arena);
    uint64_t allocations = 0;
    int64_t hits = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Rewinding and clearing happen before the clock starts, so the copy of the state is not
        // part of the frame time.
        fight.Rewind();
        fight.Runner->ClearOutputEventBuffer();
        const auto start = std::chrono::steady_clock::now();
        const uint64_t before = Bench::AllocationCount();
        fight.Runner->Update({kFightFrames + kFrames, 0});
        allocations += Bench::AllocationCount() - before;
        // An update of 1.2 ms over ten frames is reported as 120 microseconds.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                               kFrames);
        hits += fight.Runner->GameState().HitEventBuffer.Count();
    }
    // Divides by frames here and by iterations in the library: 500 hits in 50 iterations are 10
    // per iteration and 1 per frame.
    const auto perFrame = [&](int64_t count) {
        return benchmark::Counter(static_cast<double>(count) / kFrames, benchmark::Counter::kAvgIterations);
    };
    state.counters["allocations"] = perFrame(static_cast<int64_t>(allocations));
    state.counters["hits"] = perFrame(hits);
    // Counted on the battle, which stays at frame 100, so this is the number alive when the
    // measured frames begin.
    state.counters["alive"] = static_cast<double>(std::ranges::count(fight.Battle->GameState().PlayerCharacterStates,
                                                                     LifePhase::Alive, &CharacterState::LifePhase));
}

void LogicFrame(benchmark::State& state) {
    MeasureLogicFrame(state, Arena::Fixture);
}
// The arguments are player counts, giving 4 and 16 teams of three. Manual time makes the library
// report what SetIterationTime received instead of the whole loop body.
BENCHMARK(LogicFrame)->Arg(12)->Arg(48)->UseManualTime()->Unit(benchmark::kMicrosecond);

void LogicFrameOnTheShippedArena(benchmark::State& state) {
    MeasureLogicFrame(state, Arena::Shipped);
}
BENCHMARK(LogicFrameOnTheShippedArena)->Arg(12)->Arg(48)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// What a rollback copies, and for comparison the time to move that many bytes.
void MeasureStateCopy(benchmark::State& state, Arena arena, int32_t players) {
    MidFight fight(players, arena);
    BinaryWriter snapshot;
    // Written once, outside the loop, only to learn the size of the serialised state.
    GameStateExtension::WriteBinary(fight.Battle->GameState(), snapshot);
    const AllocationsPerIteration allocations(state);
    for ([[maybe_unused]] auto iteration : state)
        GameStateExtension::CopyTo(fight.Battle->GameState(), fight.Runner->GameState());
    state.counters["snapshot_bytes"] = static_cast<double>(snapshot.Position());
}

void StateCopy(benchmark::State& state) {
    MeasureStateCopy(state, Arena::Fixture, 12);
}
BENCHMARK(StateCopy)->Unit(benchmark::kMicrosecond);

void StateCopyOnTheShippedArena(benchmark::State& state) {
    MeasureStateCopy(state, Arena::Shipped, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(StateCopyOnTheShippedArena)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

void SnapshotSizedMemcpy(benchmark::State& state) {
    // The same twelve players on the fixture arena as in StateCopy, so the two times can be
    // compared directly.
    MidFight fight(12);
    BinaryWriter snapshot;
    GameStateExtension::WriteBinary(fight.Battle->GameState(), snapshot);
    const std::vector<uint8_t> from(snapshot.Bytes().begin(), snapshot.Bytes().end());
    std::vector<uint8_t> to(from.size());
    for ([[maybe_unused]] auto iteration : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.counters["snapshot_bytes"] = static_cast<double>(from.size());
}
BENCHMARK(SnapshotSizedMemcpy)->Unit(benchmark::kMicrosecond);

/// A late input twenty frames back: the copy takes the state of its delayed neighbour and simulates up again.
void MeasureRollback(benchmark::State& state, Arena arena, int32_t players) {
    MidFight fight(players, arena);
    // The runner goes on to frame 120 while the battle stays at 100. Since the battle never
    // advances, each iteration has the same twenty frames to simulate again and needs no rewind.
    fight.Runner->Update({kFightFrames + kRollbackFrames, 0});
    const AllocationsPerIteration allocations(state);
    for ([[maybe_unused]] auto iteration : state)
        fight.Runner->RollbackFrom(*fight.Battle);
}

void RollbackOfTwentyFrames(benchmark::State& state) {
    MeasureRollback(state, Arena::Fixture, 12);
}
BENCHMARK(RollbackOfTwentyFrames)->Unit(benchmark::kMillisecond);

void RollbackOfTwentyFramesOnTheShippedArena(benchmark::State& state) {
    MeasureRollback(state, Arena::Shipped, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(RollbackOfTwentyFramesOnTheShippedArena)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);

/// One frame of an online battle on three copies, delayed 0, 4 and 12 frames as shipped: an input arrives 12 frames
/// late, the two less delayed copies are rebuilt from their neighbours, and then all three advance by a frame side by
/// side, as the session's update does.
void OnlineFrameWithRollbackOfTwelveFrames(benchmark::State& state) {
    constexpr int64_t kStart = 100;
    const int32_t players = static_cast<int32_t>(state.range(0));
    const BattleSetup setup{.Players = players, .TeamSize = 3, .MapID = Ids::FullArena, .Seed = 7};
    FixtureData().Install();
    // Inputs exist for frames 1 to 2999. The run starts at frame 100 and adds one frame in each of
    // its 1500 iterations, so it ends near frame 1600.
    constexpr int32_t kWindow = 3000;
    InputEventManager<InputEvent> inputs(players, kWindow);
    InputEventManager<PlayerSystemCommand> commands(players, kWindow);
    XorshiftRandom random(setup.Seed);
    for (int64_t frame = 1; frame < kWindow; ++frame) {
        for (int32_t player = 0; player < players; ++player)
            inputs.TryAddInputEvent(player, RandomInput(random, frame, player));
    }
    GameDispatcher dispatcher(3);
    std::vector<std::unique_ptr<Game>> games;
    // The copies start from equal states and read the same inputs, differing only in their delay.
    // With the main copy at frame 100 the others stand at 96 and 88.
    for (const int32_t delay : {0, 4, 12}) {
        auto gameState = MakeState(setup);
        Crowd(*gameState);
        auto game = std::make_unique<Game>(std::move(gameState));
        game->SetInputManager(inputs);
        game->SetPlayerSystemCommandManager(commands);
        game->DelayFrames = delay;
        game->Reset();
        games.push_back(std::move(game));
    }
    dispatcher.SetGame(std::move(games));
    dispatcher.Update({kStart, 0});
    dispatcher.ClearOutputEventBuffer();
    int64_t rolledBack = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const int64_t mainFrame = dispatcher.MainGame().LastUpdateFrame.Frame();
        // Checked before any work, so that no iteration simulates a frame without prepared inputs.
        // The loop must be left after the error is reported.
        if (mainFrame + 2 >= kWindow) {
            state.SkipWithError("The battle ran past its inputs.");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        // With the main copy at 100 this is frame 89, the first one that the copy at 88 has not
        // simulated. That copy can therefore serve as the source for the other two.
        if (dispatcher.RollbackChainFrom(mainFrame - 11))
            ++rolledBack;
        dispatcher.Update({mainFrame + 1, 0});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        dispatcher.ClearOutputEventBuffer();
    }
    // A value of 1 means that every iteration rolled back. A lower one means that some iterations
    // timed only the advance, which makes the mean time look better.
    state.counters["rollbacks"] =
        benchmark::Counter(static_cast<double>(rolledBack), benchmark::Counter::kAvgIterations);
    dispatcher.Dispose();
}
BENCHMARK(OnlineFrameWithRollbackOfTwelveFrames)
    ->Arg(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

} // namespace
} // namespace Dravik::ZQ::GameCore

/*
 * Tests a dispatcher that runs several copies of one battle at different delays and repairs them
 * when an input arrives late. The copies read the same input and command managers, so an input
 * added once reaches them all. A copy that has not yet played the late frame serves as the source,
 * and the copies ahead of it are brought back to their own time from there. The tests run without
 * workers and with three, and expect the same results.
 */
#include "battle/game/GameDispatcher.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/StateComparison.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

#include <ranges>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

constexpr BattleSetup kSetup{.Players = 6, .TeamSize = 3, .MapID = Ids::FullArena};

/// Three copies of one battle that are 0, 4 and 10 frames behind. The parameter is the number of workers.
class Dispatcher : public testing::TestWithParam<int32_t> {
protected:
    // The design data has to be installed before the first state is made. The games are handed
    // over unsorted; the dispatcher orders them by delay, so that MainGame has 0, Games()[1] has 4
    // and LastGame has 10.
    Dispatcher() {
        FixtureData().Install();
        std::vector<std::unique_ptr<Game>> games;
        for (const int32_t delay : {10, 0, 4})
            games.push_back(MakeGame(delay));
        dispatcher.SetGame(std::move(games));
    }

    std::unique_ptr<Game> MakeGame(int32_t delay) {
        auto game = std::make_unique<Game>(MakeState(kSetup));
        game->DelayFrames = delay;
        game->SetInputManager(inputs);
        game->SetPlayerSystemCommandManager(commands);
        game->Reset();
        return game;
    }

    // Both managers are declared before the dispatcher, so they are destroyed after it and the
    // games it owns do not outlive what they refer to.
    InputEventManager<InputEvent> inputs{kSetup.Players, 1000};
    InputEventManager<PlayerSystemCommand> commands{kSetup.Players, 1000};
    GameDispatcher dispatcher{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Workers, Dispatcher, testing::Values(0, 3));

TEST_P(Dispatcher, LateInputsLeadToTheStateOfAStraightRun) {
    constexpr int64_t kFrames = 400;
    // The fixed seed gives both worker counts the same inputs.
    XorshiftRandom random(11);
    int32_t rollbacks = 0;
    for (int64_t frame = 1; frame <= kFrames; ++frame) {
        // Each player's input arrives two frames later than that of the one before.
        for (int32_t player = 0; player < kSetup.Players; ++player) {
            // The last player's input is ten frames old. At frame 100 it is for frame 90, while
            // the last copy stands at 89 after the previous update, so there is just one copy left
            // to repair from.
            const InputEvent input = RandomInput(random, frame - 2 * player, player);
            if (inputs.TryAddInputEvent(player, input) == AddInputResult::Successful &&
                dispatcher.NeedRollback(input.Frame))
                rollbacks += dispatcher.RollbackChainFrom(input.Frame).has_value() ? 1 : 0;
        }
        dispatcher.Update({frame, 1});
    }

    const auto straight = MakeGame(0);
    // Goes from the most delayed copy to the main one, since the straight game can only move
    // forward: to frame 390, then 396, then 400.
    for (const auto& copy : dispatcher.Games() | std::views::reverse) {
        straight->Update(copy->LastUpdateFrame);
        EXPECT_EQ(FindFirstDifference(copy->GameState(), straight->GameState()), std::nullopt) << copy->DelayFrames;
        EXPECT_EQ(FindFirstEventDifference(copy->GameState(), straight->GameState()), std::nullopt)
            << copy->DelayFrames;
    }
    // Guards against a run without repairs, in which the comparisons above would prove little.
    EXPECT_GT(rollbacks, kFrames);
}

TEST_P(Dispatcher, RepairsOnlyTheCopiesThatArePastALateFrame) {
    // The copies now stand at 30.2, 26.2 and 20.2. The result of a repair is the time of its
    // source: frame 27 is repaired from the middle copy, frame 21 from the last.
    dispatcher.Update({30, 2});

    EXPECT_FALSE(dispatcher.NeedRollback(31));
    EXPECT_EQ(dispatcher.RollbackChainFrom(31), std::nullopt);
    EXPECT_EQ(dispatcher.RollbackChainFrom(27), FrameFraction(26, 2));
    EXPECT_EQ(dispatcher.RollbackChainFrom(21), FrameFraction(20, 2));
    EXPECT_TRUE(dispatcher.NeedRollback(20));
    EXPECT_EQ(dispatcher.RollbackChainFrom(20), std::nullopt) << "too late for every copy";
    EXPECT_EQ(dispatcher.MainGame().GameState().CurrentFrameFraction, FrameFraction(30, 2));
}

// The last copy stays where it is told while the others go on, and remains the source that repairs them from a frame
// that it would otherwise have played; the next plain advance takes it to its own delay.
TEST_P(Dispatcher, HoldsTheLastCopyWhereItIsTold) {
    // The second time is the target of the last copy before its delay, so it stops at 25 - 10 = 15
    // instead of 20. Frame 18 can then still be repaired.
    dispatcher.Update({30, 0}, {25, 0});
    EXPECT_EQ(dispatcher.MainGame().LastUpdateFrame, FrameFraction(30, 0));
    EXPECT_EQ(dispatcher.Games()[1]->LastUpdateFrame, FrameFraction(26, 0));
    EXPECT_EQ(dispatcher.LastGame().LastUpdateFrame, FrameFraction(15, 0));
    EXPECT_EQ(dispatcher.RollbackChainFrom(18), FrameFraction(15, 0));

    dispatcher.Update({31, 0});
    EXPECT_EQ(dispatcher.LastGame().LastUpdateFrame, FrameFraction(21, 0));
}

TEST_P(Dispatcher, FinishesTheOtherGamesWhenOneFailsAndKeepsWorking) {
    Game& failing = dispatcher.MainGame();
    const auto failure = failing.OnUpdateFrameEnd.Add([](int64_t, const GameState&) { throw IoError("broken step"); });
    // The exception reaches the caller even if a worker ran the game, and by then the last copy
    // has finished its advance. Starting at 11 gives that copy a frame to play from the first
    // round on.
    for (int64_t frame = 11; frame < 30; ++frame) {
        ASSERT_THROW(dispatcher.Update({frame, 0}), IoError);
        ASSERT_EQ(dispatcher.LastGame().LastUpdateFrame.Frame(), frame - 10);
    }

    // The failed game was not given up: without the handler it reaches frame 30 like the others.
    failing.OnUpdateFrameEnd.Remove(failure);
    dispatcher.Update({30, 0});
    EXPECT_EQ(failing.LastUpdateFrame.Frame(), 30);
    dispatcher.Dispose();
}

TEST_P(Dispatcher, SyncsAndClearsEveryCopy) {
    const auto server = MakeGame(0);
    server->Update({40, 1});
    BinaryWriter snapshot;
    GameStateExtension::WriteBinary(server->GameState(), snapshot);
    // An event in one copy that the server's state does not have, so that clearing the main copy
    // alone would not be enough.
    dispatcher.LastGame().GameState().HitEffectEventBuffer.Enqueue({});

    dispatcher.SyncFrom(snapshot.Bytes());
    dispatcher.ClearOutputEventBuffer();
    // The middle copy's target is 41, just past the snapshot at 40.1. The last copy's target is
    // 35, so it does not move and still equals the server's state.
    dispatcher.Update({45, 0});

    EXPECT_EQ(dispatcher.Games()[1]->LastUpdateFrame, FrameFraction(41, 0));
    EXPECT_EQ(FindFirstDifference(dispatcher.LastGame().GameState(), server->GameState()), std::nullopt)
        << "still waiting out its delay";
    EXPECT_TRUE(dispatcher.LastGame().GameState().HitEffectEventBuffer.empty());
}

} // namespace
} // namespace Dravik::ZQ::GameCore

/*
 * Boots the app in training mode and watches the fight through the session that the battle
 * component exposes. Both tests poll Session() until it gives one, then hang a handler on
 * OnUpdateGame that tallies hits while RunUntil and RunSeconds drive the app. The first test also
 * tracks how far the bots travel and checks that nobody ends up dead; the second moves the system
 * clock and compares frame counts.
 */
#include "battle/data/GameConstants.h"
#include "client/flow/GameFlow.h"
#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "engine/core/Scene.h"
#include "foundation/time/TimeSpan.h"
#include "tests/support/e2e/AppTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

class Training : public Testing::AppTest {
protected:
    Training() { options.IsTraining = true; }

    // Null until the battle component exists and has an active session, so it can be polled from
    // the moment Boot() returns.
    static IGameSession* Session() {
        const BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return battle ? battle->ActiveGameSession() : nullptr;
    }
};

// Measured on the ground plane: Y is left out, so a difference in height does not count.
float Distance(const FixVec3& a, const FixVec3& b) {
    return std::hypot(static_cast<float>(a.X - b.X), static_cast<float>(a.Z - b.Z));
}

TEST_F(Training, GoesFromTheLogoIntoAFightAgainstBotsThatNeverEnds) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr; }, 60)) << "the training did not start";
    EXPECT_EQ(GameFlow::Controller()->CurrentState().Name, "Training");
    IGameSession& session = *Session();
    ASSERT_EQ(session.GameState().Players.Length(), 4) << "the player and three bots";
    EXPECT_EQ(Scenes::FindComponent<AIManager>()->Agents().size(), 3u);
    EXPECT_TRUE(session.GameState().NonFatalMode);

    // Copies of the positions, by player index, because the transforms change as the fight runs.
    std::vector<FixVec3> start;
    for (const auto& transform : session.GameState().PlayerTransforms)
        start.push_back(transform.Position);
    int hits = 0;
    float farthest = 0;
    // The player, like each bot, starts on a side of the arena of its own, out of everybody's reach.
    float nearestToPlayersStart = 1e9f;
    // Runs on game updates and holds the locals above by reference. The loop starts at 1 because
    // index 0 is the player.
    session.OnUpdateGame.Add([&] {
        const GameCore::GameState& state = session.GameState();
        hits += state.HitEventBuffer.Count();
        for (int32_t bot = 1; bot < 4; ++bot) {
            farthest = std::max(farthest, Distance(start[bot], state.PlayerTransforms[bot].Position));
            // At twenty frames a second the window closes after frame 100; approaches after that
            // do not count.
            if (state.CurrentFrame() <= 5 * GameCore::GameConstants::FramesPerSecond)
                nearestToPlayersStart =
                    std::min(nearestToPlayersStart, Distance(start[0], state.PlayerTransforms[bot].Position));
        }
    });
    ASSERT_TRUE(RunUntil([&] { return session.CurrentFrame() >= 5 * GameCore::GameConstants::FramesPerSecond; }, 10));
    Photograph("training-at-five-seconds");
    EXPECT_GE(nearestToPlayersStart, 15) << "a bot reached the player's start in the first five seconds";
    EXPECT_TRUE(RunUntil([&] { return farthest > 3; }, 90)) << "the bots went to find each other";
    EXPECT_TRUE(RunUntil([&] { return hits > 0; }, 90)) << "no bot landed a hit";
    Photograph("training-fight");

    RunSeconds(30);
    EXPECT_TRUE(session.IsRunning()) << "training has no end";
    for (int32_t player = 0; player < 4; ++player)
        EXPECT_NE(session.GameState().PlayerCharacterStates[player].LifePhase, GameCore::LifePhase::Dead);
}

// The wall clock steps under the fight, an hour forwards and an hour back, as the player or a time server steps it:
// the fight neither hurries nor halts, but plays its twenty frames a second on.
TEST_F(Training, AStepOfTheWallClockNeitherHurriesNorHaltsTheFight) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr; }, 60)) << "the training did not start";
    IGameSession& session = *Session();
    int hits = 0;
    session.OnUpdateGame.Add([&] { hits += session.GameState().HitEventBuffer.Count(); });
    ASSERT_TRUE(RunUntil([&] { return hits > 0; }, 90)) << "no bot landed a hit";

    // The last step is as long as the run that follows it: a fight paced by the wall clock would
    // play about 120 frames there instead of 60, and the step back would stall it.
    for (const TimeSpan step : {TimeSpan::FromHours(1), -TimeSpan::FromHours(1), TimeSpan::FromSeconds(3)}) {
        SCOPED_TRACE(step.TotalSeconds());
        const int64_t before = session.CurrentFrame();
        clock.ShiftSystemTime(step);
        RunSeconds(3);
        EXPECT_NEAR(static_cast<double>(session.CurrentFrame() - before), 3 * GameCore::GameConstants::FramesPerSecond,
                    2);
    }
    Photograph("training-after-clock-steps");
    EXPECT_TRUE(session.IsRunning());
}

} // namespace
} // namespace Dravik::ZQ

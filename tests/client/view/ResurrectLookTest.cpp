/*
 * Checks the look a player wears while being resurrected: its progress, its end, what a rollback
 * does to it and how Sync rebuilds it from the state. Progress comes from the state's current
 * frame and the span given to SetResurrectStart, so ProgressAt writes the frame before it updates
 * the look. In this battle of two teams of two, player 1 is player 0's teammate and player 2 an
 * enemy.
 */
#include "battle/data/GameplaySetting.h"
#include "client/view/PlayerShaderStack.h"

#include "engine/core/SceneObject.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class ResurrectLookTest : public Testing::HostTest {
protected:
    ResurrectLookTest() {
        // Both callbacks are set before Initialize, so a switch made there would be logged too;
        // the first test expects a single entry after its first start.
        look.SetOnShaderEnabled([this](const std::string& name) { shown.push_back("+" + name); });
        look.SetOnShaderDisabled([this](const std::string& name) { shown.push_back("-" + name); });
        look.Initialize(0, battle.State());
    }

    float ProgressAt(int64_t frame) {
        battle.State().CurrentFrameFraction = {frame, 0};
        look.UpdatePlayer(0, battle.State());
        return look.CurrentProgress();
    }

    /// Player 1 carries player 0's soul and charges a resurrect point, `charged` of 60 frames in, at frame 100.
    void ReviveAt(int32_t charged) {
        auto& state = battle.State();
        state.CurrentFrameFraction = {100, 0};
        state.PlayerCharacterStates[0].LifePhase = GameCore::LifePhase::Dead;
        state.PlayerSoulStates[0].PossessedPlayerID = 1;
        GameCore::InteractPointEntity point{};
        point.InteractTargetType = GameCore::InteractTargetType::ResurrectPoint;
        const GameCore::Entity entity = state.InteractPointStore.AddEntity(point);
        // The charge refers to the point by the entity the store just returned, so the point has
        // to be added first.
        state.PlayerInteractChargingStates[1] = {true, entity, charged, 60};
    }

    Testing::TestBattle battle{{.Players = 4, .TeamSize = 2}};
    ResurrectShaderController& look = Engine::SceneObject::Create("Player").AddComponent<ResurrectShaderController>();
    std::vector<std::string> shown;
};

TEST_F(ResurrectLookTest, TheProgressFollowsTheFramesUpOrDownAndAFailureFreezesIt) {
    look.SetResurrectStart(40, 100, true);
    EXPECT_THAT(shown, testing::ElementsAre("+Resurrect"));
    const struct {
        int64_t Frame;
        float Up;
    } cases[] = {{30, 0}, {40, 0}, {70, 0.5f}, {85, 0.75f}, {100, 1}, {130, 1}};
    // Over the span 40 to 100, frame 70 is 30 of 60, or 0.5, and frame 85 is 45 of 60, or 0.75.
    // Frames outside the span are held to 0 or 1, and the falling look is one minus the rising
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Frame);
        look.SetResurrectStart(40, 100, true);
        EXPECT_FLOAT_EQ(ProgressAt(c.Frame), c.Up);
        look.SetResurrectStart(40, 100, false);
        EXPECT_FLOAT_EQ(ProgressAt(c.Frame), 1 - c.Up);
    }
    // Plain division would give (35 - 40) / (30 - 40) = 0.5 here, so a reversed span needs a case
    // of its own.
    look.SetResurrectStart(40, 30, true);
    EXPECT_FLOAT_EQ(ProgressAt(35), 1) << "an end before the start is reached at once";

    look.SetResurrectStart(40, 100, true);
    // Called for its effect: it brings the look to 0.5 before the failure. Had it kept running,
    // frame 90 would show 50 of 60.
    ProgressAt(70);
    look.SetResurrectEnd(70, false);
    EXPECT_FLOAT_EQ(ProgressAt(90), 0.5f) << "a failed resurrection stays where it stopped";
    EXPECT_TRUE(look.ShaderEnabled());
    look.SetResurrectEnd(90, true);
    EXPECT_FALSE(look.ShaderEnabled());
    EXPECT_EQ(shown.back(), "-Resurrect");
}

TEST_F(ResurrectLookTest, ARollbackOutsideTheSpanEndsTheLook) {
    const struct {
        int64_t To;
        bool Stays;
    } cases[] = {{39, false}, {40, true}, {99, true}, {100, false}, {150, false}};
    // The start frame belongs to the span and the end frame does not. Outside it, the look ends
    // and its end frame becomes the frame rolled back to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.To);
        look.SetResurrectStart(40, 100, true);
        look.Rollback(c.To);
        EXPECT_EQ(look.ShaderEnabled(), c.Stays);
        EXPECT_EQ(look.Progressing(), c.Stays);
        EXPECT_EQ(look.EndFrame(), c.Stays ? 100 : c.To);
    }
}

TEST_F(ResurrectLookTest, AResyncShowsTheOpeningOrATeammatesRevivalOrNothing) {
    auto& state = battle.State();
    state.Setting->GameStartOffsetFrame = GameCore::FrameUnit{60};
    state.CurrentFrameFraction = {-5, 0};
    look.Sync(state);
    EXPECT_TRUE(look.ShaderEnabled()) << "before the start every player rises";
    EXPECT_EQ(look.StartFrame(), -GameCore::FrameUnit{60}.LogicFrame());
    EXPECT_EQ(look.EndFrame(), 0);
    EXPECT_FLOAT_EQ(ProgressAt(0), 1.0f);
    EXPECT_TRUE(look.ShaderEnabled()) << "the battle manager ends the opening's look, not the look itself";
    look.SetResurrectEnd(0, true);
    EXPECT_FALSE(look.ShaderEnabled());

    // At frame 100 with 15 of 60 charged, the start is 100 - 15 = 85, the end 85 + 60 = 145 and
    // the progress 15 / 60 = 0.25.
    ReviveAt(15);
    int32_t saviour = -1;
    EXPECT_TRUE(look.IsTeammateRevivingMe(state, saviour));
    EXPECT_EQ(saviour, 1);
    look.Sync(state);
    EXPECT_TRUE(look.ShaderEnabled());
    EXPECT_EQ(look.StartFrame(), 85);
    EXPECT_EQ(look.EndFrame(), 145);
    EXPECT_FLOAT_EQ(ProgressAt(100), 0.25f);

    state.PlayerSoulStates[0].PossessedPlayerID = 2;
    EXPECT_FALSE(look.IsTeammateRevivingMe(state, saviour)) << "an enemy holding the soul revives nobody";
    // The out parameter is reset on failure, so the 1 from the earlier success does not linger.
    EXPECT_EQ(saviour, -1);
    look.Sync(state);
    EXPECT_FALSE(look.ShaderEnabled());

    // The soul goes back to the teammate so that the life phase alone can cause the refusal.
    state.PlayerSoulStates[0].PossessedPlayerID = 1;
    state.PlayerCharacterStates[0].LifePhase = GameCore::LifePhase::Alive;
    EXPECT_FALSE(look.IsTeammateRevivingMe(state, saviour)) << "only the dead are revived";
}

} // namespace
} // namespace Dravik::ZQ

/*
 * Checks how an action state becomes weights and times in an animation graph with the current
 * action's clip at node 0 and the previous one's at node 1. ShowJab writes the state, and the
 * component reads it first in Initialize and then in each UpdatePlayer. The avatar is handed over
 * before Initialize, and the graph is read only after that. Errors about actions without data are
 * collected from the host and must appear once per action, not once per update.
 */
#include "client/view/ActionAnimationComponent.h"

#include "client/assets/AssetsModule.h"
#include "client/gamedata/DataController.h"
#include "client/view/PlayerController.h"
#include "engine/anim/Animation.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/render/RenderAssets.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The brawler's jab and cross, which the shipped data animates.
constexpr int32_t kJab = 1031;
constexpr int32_t kCross = 1032;

class ActionAnimationComponentTest : public Testing::HostTest {
protected:
    // The player carries the component while the state machine sits on a child avatar, which is
    // why InitializeAvatar receives the avatar separately.
    ActionAnimationComponentTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        RegisterAssets(Types());
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        auto& player = Engine::SceneObject::Create("Player");
        player.AddComponent<PlayerController>();
        animation = &player.AddComponent<ActionAnimationComponent>();
        avatar = &Engine::SceneObject::Create("Avatar", &player);
        avatar->AddComponent<Engine::AnimStateMachine>();
    }

    /// The jab, `frames` logic frames and `fraction` frame units after it left the cross at its frame 5.
    void ShowJab(int64_t frames, int64_t fraction, bool freeze = false) {
        auto& state = battle.State();
        // The jab always starts at frame 100, so the clock is set to 100 plus the elapsed frames
        // and stays in step with the action frame written below.
        state.CurrentFrameFraction = FrameFraction(100 + frames, fraction);
        auto& action = state.PlayerActionStates[0];
        // Assigning a whole new state clears what an earlier call left, before the previous action
        // and the freeze flag are filled in.
        action = {100, kJab, static_cast<int32_t>(frames), 0};
        action.PreviousActionDataID = kCross;
        action.PreviousActionExitFrame = 5;
        action.IsFreeze = freeze;
    }

    Testing::TestBattle battle;
    ActionAnimationComponent* animation;
    Engine::SceneObject* avatar;
};

TEST_F(ActionAnimationComponentTest, CrossFadesFromThePreviousActionOverTenFrameUnits) {
    ShowJab(0, 0);
    animation->InitializeAvatar(*avatar);
    animation->Initialize(0, battle.State());
    const Engine::AnimGraph& graph = *animation->Graph();
    EXPECT_EQ(graph.Name(), "Player 0");

    const struct {
        int64_t Frames;
        int64_t Fraction;
        bool Freeze;
        float CurrentWeight;
        float CurrentTime;
    } cases[] = {
        {0, 0, false, 0, 0},           {1, 0, false, 0.3f, 3.0f / 60}, {1, 2, false, 0.5f, 5.0f / 60},
        {1, 2, true, 0.3f, 3.0f / 60}, {4, 0, false, 1, 12.0f / 60},
    };
    for (const auto& [frames, fraction, freeze, currentWeight, currentTime] : cases) {
        SCOPED_TRACE(testing::Message() << frames << " frames and " << fraction << " units, freeze " << freeze);
        ShowJab(frames, fraction, freeze);
        animation->UpdatePlayer(0, battle.State());
        EXPECT_NEAR(graph.WeightOf(0), currentWeight, 1e-5f);
        // The two weights always add up to 1, so the previous action gives up exactly what the
        // current one gains.
        EXPECT_NEAR(graph.WeightOf(1), 1 - currentWeight, 1e-5f);
        EXPECT_NEAR(graph.TimeOf(Engine::AnimGraph::ClipNode{0}), currentTime, 1e-5f);
        // The cross runs on past the frame at which it was left.
        EXPECT_NEAR(graph.TimeOf(Engine::AnimGraph::ClipNode{1}),
                    static_cast<float>((freeze ? 0 : fraction) + 3 * (5 + frames)) / 60, 1e-5f);
    }
}

TEST_F(ActionAnimationComponentTest, AnActionWithoutDataLeavesTheGraphAsItIsAndIsReportedOnce) {
    ShowJab(2, 0);
    animation->InitializeAvatar(*avatar);
    animation->Initialize(0, battle.State());
    // Two frames are 6 units, so the fade is caught midway at about 0.6. A graph that was reset to
    // either end would therefore be noticed.
    const float weight = animation->Graph()->WeightOf(0);

    auto& action = battle.State().PlayerActionStates[0];
    action.ActionDataID = 999999;
    // The new start frame makes this a different action from the jab. Updating twice with the same
    // state then shows that the error is not repeated.
    action.ActionStartFrame = 103;
    animation->UpdatePlayer(0, battle.State());
    animation->UpdatePlayer(0, battle.State());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("999999")));
    EXPECT_EQ(animation->Graph()->WeightOf(0), weight);
    // The component keeps the jab as its current action, because an action it cannot play does not
    // replace the one it shows.
    EXPECT_EQ(animation->CurrentActionState().ActionDataID, kJab);

    // Only the previous action lacks data: the current one plays alone.
    action = {110, kJab, 0, 0};
    action.PreviousActionDataID = 999998;
    animation->UpdatePlayer(0, battle.State());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("999998")));
    // At frame 0 a cross fade would give the jab a weight of 0, as in the first row of the test
    // above, so 1 shows that no fade took place.
    EXPECT_EQ(animation->Graph()->WeightOf(0), 1);
}

TEST_F(ActionAnimationComponentTest, AnAvatarWithoutAnimatorIsReported) {
    animation->InitializeAvatar(Engine::SceneObject::Create("Bare"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can not get animator on avatar object")));
}

} // namespace
} // namespace Dravik::ZQ

/*
 * Steps the heal system through 25 frames per row and the immortality system across its last
 * frame, reading the results from the state. Both tests turn on a boundary: healing stops at the
 * maximum and when its counter reaches zero, and immortality stops at the very frame set.
 */
#include "battle/data/GameplaySetting.h"
#include "battle/steps/damage/HealSystem.h"
#include "battle/steps/damage/ImmortalSystem.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

TEST(Heal, TicksWhileTheCounterRunsAndReportsWhatItRestored) {
    struct Case {
        const char* Why;
        int32_t HP;
        std::vector<int32_t> Healed;
    };
    const Case cases[] = {
        {"two ticks of 20", 900, {20, 20}},
        {"up to the maximum", 990, {10}},
        {"nothing at full health", 1000, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        CombatScene scene;
        GameState& state = scene.State();
        state.PlayerCharacterStates[0].HP = test.HP;
        // Two ticks of ten frames.
        state.PlayerHealFrameCounter[0] = 20;
        // Five frames more than the counter holds, so an extra tick or a counter below zero would
        // show. From 990 the first tick restores 10 and the second nothing, which raises no event.
        for (int64_t frame = 1; frame <= 25; ++frame)
            HealSystem::UpdatePlayerHeal(frame, state);
        std::vector<int32_t> healed;
        for (const HealEvent& heal : state.HealEventBuffer)
            healed.push_back(heal.Value);
        EXPECT_THAT(healed, testing::ElementsAreArray(test.Healed));
        EXPECT_EQ(state.PlayerHealFrameCounter[0], 0);
        EXPECT_EQ(state.PlayerCharacterStates[0].HP, std::min(1000, test.HP + 40));
    }
}

TEST(Immortality, EndsForEveryoneAtItsFrameExactly) {
    CombatScene scene({}, {.OpeningImmortality = true});
    GameState& state = scene.State();
    const int64_t end = state.Setting->ImmortalFrame.LogicFrame();
    // One frame before the end, player 1 is still immortal.
    ImmortalSystem::UpdateImmortal(end - 1, state);
    EXPECT_EQ(state.PlayerCharacterStates[1].LifePhase, LifePhase::OpeningImmortal);
    ImmortalSystem::UpdateImmortal(end, state);
    EXPECT_EQ(state.PlayerCharacterStates[0].LifePhase, LifePhase::Alive);
    EXPECT_EQ(state.PlayerCharacterStates[1].LifePhase, LifePhase::Alive);
}

} // namespace
} // namespace Dravik::ZQ::GameCore

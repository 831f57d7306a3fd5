/*
 * Tests when the effects that stay on a player are switched on. The tests write character, action
 * and life phase straight into a battle state and ask each component's EnableEffect, without
 * stepping the battle. The run, grind and guard effects depend on the action data, which the
 * fixture loads from the shipped tables, while the ground circle depends on who is watched and
 * whether the player lives.
 */
#include "client/view/PersistentEffectComponents.h"

#include "client/assets/AssetsModule.h"
#include "client/gamedata/DataController.h"
#include "engine/core/SceneObject.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

// The brawler's actions in the shipped data.
constexpr int32_t kBrawler = 1;
constexpr int32_t kIdle = 1001;
constexpr int32_t kRun = 1006;
constexpr int32_t kGrind = 1028;
constexpr int32_t kGuard = 1021;

class PersistentEffectTest : public Testing::HostTest {
protected:
    PersistentEffectTest() {
        // The types must be registered before the table is loaded, and LoadNow finishes the load
        // here, so that the tests can look up actions at once.
        RegisterAssets(Types());
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
    }

    // Overwrites player 0 directly. As no frame is simulated afterwards, the action stays as set
    // until the next call.
    void Show(int32_t character, int32_t action) {
        auto& state = battle.State();
        state.PlayerCharacterStates[0].CharacterDataID = character;
        state.PlayerActionStates[0].ActionDataID = action;
    }

    Testing::TestBattle battle;
    Engine::SceneObject& player = Engine::SceneObject::Create("Player");
};

TEST_F(PersistentEffectTest, EachKindShowsInItsOwnSituation) {
    auto& run = player.AddComponent<RunEffectComponent>();
    auto& grind = player.AddComponent<GrindEffectComponent>();
    auto& guard = player.AddComponent<GuardEffectComponent>();
    // Grinding counts as running too, so it turns on two effects. The last row pairs a valid
    // action with an unknown character, and without that character's data all three must stay off.
    const struct {
        int32_t Character;
        int32_t Action;
        bool Run, Grind, Guard;
    } cases[] = {
        {kBrawler, kIdle, false, false, false}, {kBrawler, kRun, true, false, false},
        {kBrawler, kGrind, true, true, false},  {kBrawler, kGuard, false, false, true},
        {424242, kRun, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.Character << ", action " << c.Action);
        Show(c.Character, c.Action);
        EXPECT_EQ(run.EnableEffect(0, battle.State()), c.Run);
        EXPECT_EQ(grind.EnableEffect(0, battle.State()), c.Grind);
        EXPECT_EQ(guard.EnableEffect(0, battle.State()), c.Guard);
    }
    // The three values lie on a line that crosses zero at 50 and rises by 0.003 per unit: (100 -
    // 50) * 0.003 = 0.15. Below 50 the strength is negative.
    EXPECT_FLOAT_EQ(guard.GuardStrength(100), 0.15f);
    EXPECT_FLOAT_EQ(guard.GuardStrength(50), 0);
    EXPECT_FLOAT_EQ(guard.GuardStrength(0), -0.15f);
}

TEST_F(PersistentEffectTest, TheGroundCircleFollowsTheWatchedLivingPlayer) {
    auto& circle = player.AddComponent<PlayerGroundCircleEffectComponent>();
    EXPECT_FALSE(circle.EnableEffect(0, battle.State())) << "Off until spectating names a player.";
    // The first index is the watched player, the second is the player that this component belongs
    // to.
    circle.UpdateSpectatingPlayerChange(0, 0, battle.State());
    EXPECT_TRUE(circle.EnableEffect(0, battle.State()));
    battle.State().PlayerCharacterStates[0].LifePhase = GameCore::LifePhase::Dead;
    EXPECT_FALSE(circle.EnableEffect(0, battle.State()));
    circle.UpdateSpectatingPlayerChange(1, 0, battle.State());
    // Life is restored so that only the change of watched player can be what keeps the circle off.
    battle.State().PlayerCharacterStates[0].LifePhase = GameCore::LifePhase::Alive;
    EXPECT_FALSE(circle.EnableEffect(0, battle.State()));
}

} // namespace
} // namespace Dravik::ZQ

#include "battle/data/MapData.h"
#include "battle/steps/buff/BuffSystem.h"
#include "battle/steps/command/IPlayerSystemCommandExecutor.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAreArray;

void Execute(GameState& state, PlayerSystemCommandType type, int32_t player, std::array<int32_t, 4> params) {
    const PlayerSystemCommand command{state.CurrentFrame(), player, type, params};
    PlayerSystemCommandExecutorFactory::Generate(command).Execute(command, state);
}

std::vector<int32_t> Victims(const GameState& state) {
    std::vector<int32_t> victims;
    for (const PlayerDamagedCommand& damage : state.PlayerDamagedCommandBuffer)
        victims.push_back(damage.VictimIndex);
    return victims;
}

TEST(SystemCommands, DealDirectDamageAsTheRing) {
    struct Case {
        const char* Why;
        PlayerSystemCommandType Type;
        int32_t Param;
        std::vector<int32_t> Victims;
    };
    using enum PlayerSystemCommandType;
    const Case cases[] = {
        {"one player", DirectDamage, 2, {2}},
        {"nobody of the battle", DirectDamage, 4, {}},
        {"everyone but one", DirectDamageReverse, 1, {0, 2, 3}},
        {"everyone", DirectDamageReverse, -1, {0, 1, 2, 3}},
        {"an unknown type", PlayerSystemCommandType(9), 2, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        CombatScene scene({}, {.Players = 4});
        GameState& state = scene.State();
        Execute(state, test.Type, 0, {test.Param, 30, 0, 0});
        EXPECT_THAT(Victims(state), ElementsAreArray(test.Victims));
        for (const PlayerDamagedCommand& damage : state.PlayerDamagedCommandBuffer) {
            EXPECT_EQ(damage, (PlayerDamagedCommand{state.CurrentFrame(), -1, damage.VictimIndex, DamageType::Ring,
                                                    state.Map->RingHitDataID, 30}));
        }
        EXPECT_TRUE(state.HitEventBuffer.empty());
    }
}

TEST(SystemCommands, GiveAndRemoveBuffsInTheSameFrame) {
    CombatScene scene({}, {.Players = 4});
    GameState& state = scene.State();
    Execute(state, PlayerSystemCommandType::GiveBuff, 3, {Ids::Might, 2, 0, 0});
    BuffSystem::HandleBuffAttachCommand(state.CurrentFrame(), state);
    ASSERT_EQ(state.BuffStore.Count(), 1);
    const BuffState buff = state.BuffStore.UnsafeGetComponentData(*state.BuffStore.begin());
    EXPECT_EQ(buff.BuffID, Ids::Might);
    EXPECT_EQ(buff.Stack, 2);
    EXPECT_EQ(buff.Source, -1);
    EXPECT_EQ(buff.Target, 3);

    // Removing a buff the player lacks changes nothing; removing the one it has takes every stack.
    Execute(state, PlayerSystemCommandType::RemoveBuff, 3, {Ids::Haste, 0, 0, 0});
    Execute(state, PlayerSystemCommandType::RemoveBuff, 2, {Ids::Might, 0, 0, 0});
    EXPECT_TRUE(state.BuffDetachCommandBuffer.empty());
    Execute(state, PlayerSystemCommandType::RemoveBuff, 3, {Ids::Might, 0, 0, 0});
    BuffSystem::HandleBuffDetachCommand(state.CurrentFrame(), state);
    EXPECT_EQ(state.BuffStore.Count(), 0);
}

TEST(SystemCommands, TakeEffectInTheFrameTheyAreFor) {
    TestBattle battle({.Players = 4});
    battle.Command(3, PlayerSystemCommandType::GiveBuff, {Ids::Might, 2, 0, 0});
    battle.Command(0, PlayerSystemCommandType::DirectDamage, {2, 1000, 0, 0});
    battle.Step();
    GameState& state = battle.State();
    ASSERT_EQ(state.BuffStore.Count(), 1);
    EXPECT_EQ(state.BuffStore.UnsafeGetComponentData(*state.BuffStore.begin()).StartFrame, battle.Frame());

    // The ring's damage alone: nobody is credited.
    ASSERT_EQ(state.KillEventBuffer.Count(), 1);
    const KillEvent& kill = state.KillEventBuffer.Peek();
    EXPECT_EQ(kill.Frame, battle.Frame());
    EXPECT_EQ(kill.VictimPlayerIndex, 2);
    EXPECT_EQ(kill.KillerType, KillSourceType::System);
    EXPECT_EQ(kill.DamageType, DamageType::Ring);
}

} // namespace
} // namespace Dravik::ZQ::GameCore

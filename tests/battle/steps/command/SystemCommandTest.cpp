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

// Of team {0, 1}, Bo (1) leaves while he stands: he falls at once, leaves no soul and is killed by nobody, and his
// survival stops; Ana (0) keeps the team in until she falls, and then the team is out with no soul of it left.
TEST(SystemCommands, TakeOutAPlayerWhoLeavesForGood) {
    TestBattle battle({.Players = 4, .TeamSize = 2});
    GameState& state = battle.State();
    battle.Step(3);
    battle.ClearEvents();
    battle.Command(1, PlayerSystemCommandType::Leave, {});
    battle.Step();
    EXPECT_EQ(state.PlayerCharacterStates[1].LifePhase, LifePhase::Dead);
    EXPECT_EQ(state.PlayerCharacterStates[1].HP, 0);
    EXPECT_FALSE(state.PlayerSoulStates[1].Available) << "nobody can carry back one who has gone";
    ASSERT_EQ(state.KillEventBuffer.Count(), 1);
    EXPECT_EQ(state.KillEventBuffer.Peek().KillerType, KillSourceType::Left);
    EXPECT_EQ(state.KillEventBuffer.Peek().KillerPlayerIndex, -1);
    EXPECT_EQ(state.KillEventBuffer.Peek().VictimPlayerIndex, 1);
    EXPECT_EQ(state.PlayerBattleScores[1].DeathCount, 0);
    EXPECT_THAT(state.TeamRanks, testing::ElementsAre(2, 2)) << "Ana still stands for the team";
    EXPECT_FALSE(LastTeamStanding(state).has_value());

    const int64_t survived = state.PlayerBattleScores[1].SurviveFrame;
    const int64_t anaSurvived = state.PlayerBattleScores[0].SurviveFrame;
    battle.Step(10);
    EXPECT_EQ(state.PlayerBattleScores[1].SurviveFrame, survived);
    EXPECT_EQ(state.PlayerBattleScores[0].SurviveFrame, anaSurvived + 10);

    battle.ClearEvents();
    battle.Command(0, PlayerSystemCommandType::DirectDamage, {0, 100000, 0, 0});
    battle.Step();
    ASSERT_EQ(state.PlayerCharacterStates[0].LifePhase, LifePhase::Dead);
    EXPECT_FALSE(state.PlayerSoulStates[0].Available) << "a team that is out leaves no soul";
    EXPECT_THAT(state.TeamRanks, testing::ElementsAre(2, 1));
    EXPECT_EQ(LastTeamStanding(state), std::optional<int32_t>(1));
    // Once out, another leave changes nothing.
    battle.ClearEvents();
    battle.Command(1, PlayerSystemCommandType::Leave, {});
    battle.Step();
    EXPECT_TRUE(state.KillEventBuffer.empty());
    EXPECT_TRUE(state.SoulEventBuffer.empty());
}

// A player who fell before he left leaves a soul that nobody may carry back any more, lying or carried; the last
// player of a team who leaves puts the team out, as a death does.
TEST(SystemCommands, LeaveNoSoulOfOneWhoHasGone) {
    TestBattle battle({.Players = 4, .TeamSize = 2});
    GameState& state = battle.State();
    battle.Command(1, PlayerSystemCommandType::DirectDamage, {1, 100000, 0, 0});
    battle.Step();
    ASSERT_TRUE(state.PlayerSoulStates[1].Available);
    battle.ClearEvents();
    battle.Command(1, PlayerSystemCommandType::Leave, {});
    battle.Step();
    EXPECT_FALSE(state.PlayerSoulStates[1].Available);
    EXPECT_EQ(state.PlayerSoulStates[1].PossessedPlayerID, -1);
    ASSERT_EQ(state.SoulEventBuffer.Count(), 1);
    EXPECT_EQ(state.SoulEventBuffer.Peek().EventType, SoulEventType::Destroyed);
    EXPECT_TRUE(state.KillEventBuffer.empty()) << "he had fallen already";

    battle.Command(0, PlayerSystemCommandType::Leave, {});
    battle.Step();
    EXPECT_EQ(state.PlayerCharacterStates[0].LifePhase, LifePhase::Dead);
    EXPECT_THAT(state.TeamRanks, testing::ElementsAre(2, 1));
    EXPECT_EQ(LastTeamStanding(state), std::optional<int32_t>(1));
}

} // namespace
} // namespace Dravik::ZQ::GameCore

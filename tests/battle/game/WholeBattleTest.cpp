#include "battle/game/GameStateHash.h"
#include "tests/support/battle/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

/// What the output events of a battle added up to.
struct FightTally {
    int32_t Hits = 0;
    std::vector<KillEvent> Kills;

    void Take(TestBattle& battle) {
        Hits += battle.State().HitEventBuffer.Count();
        for (const KillEvent& kill : battle.State().KillEventBuffer)
            Kills.push_back(kill);
        battle.ClearEvents();
    }
};

/// Walks the attacker up to the target and punches whenever the target is within reach.
void Hunt(TestBattle& battle, int32_t attacker, int32_t target) {
    const FixVec3 offset = battle.Position(target) - battle.Position(attacker);
    if (offset.XZ().Magnitude() > 1.5_fx) {
        battle.Run(attacker, Fix16::Atan2(offset.X, offset.Z));
        return;
    }
    battle.Stop(attacker);
    battle.Hold(attacker, battle.Frame() % 2 == 0 ? CompositeButtonCode::Attack : CompositeButtonCode::None);
}

TEST(WholeBattle, TwoFightersHuntAThirdUntilTheirTeamHasWon) {
    TestBattle battle({.Players = 3, .TeamSize = 2});
    battle.Place(0, OnFloor(-8_fx, -6_fx));
    battle.Place(1, OnFloor(-9_fx, 12_fx));
    battle.Place(2, OnFloor(1_fx, 4_fx));
    // The quarry flees along +X until the border of the floor stops it.
    battle.Run(2, Fix16::PiOver2);
    FightTally tally;
    Fix16 farthestEast = battle.Position(2).X;

    const bool decided = battle.StepUntil(
        [&] {
            tally.Take(battle);
            Hunt(battle, 0, 2);
            Hunt(battle, 1, 2);
            farthestEast = std::max(farthestEast, battle.Position(2).X);
            return battle.Game().WinnerDecided;
        },
        2000);

    ASSERT_TRUE(decided);
    EXPECT_GT(farthestEast, 15_fx) << "it got away first";
    EXPECT_LE(farthestEast, 20_fx) << "but not off the floor";
    EXPECT_GE(tally.Hits, 1000 / 150);
    ASSERT_EQ(tally.Kills.size(), 1U);
    const KillEvent& kill = tally.Kills[0];
    EXPECT_EQ(kill.VictimPlayerIndex, 2);
    EXPECT_EQ(kill.KillerType, KillSourceType::Player);
    ASSERT_THAT(kill.KillerPlayerIndex, testing::AnyOf(0, 1));
    EXPECT_THAT(std::vector(kill.AssistPlayerIndex.begin(), kill.AssistPlayerIndex.end()),
                testing::ElementsAre(1 - kill.KillerPlayerIndex));
    EXPECT_EQ(battle.Game().WinnerTeam, 0);
    EXPECT_EQ(battle.State().PlayerCharacterStates[2].LifePhase, LifePhase::Dead);
    EXPECT_EQ(battle.HP(0) + battle.HP(1), 2000) << "the quarry never struck back";
}

} // namespace
} // namespace Dravik::ZQ::GameCore

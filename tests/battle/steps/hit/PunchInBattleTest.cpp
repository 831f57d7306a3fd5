/*
 * Taps one attack in a two-player battle, steps whole frames until the blow shows, and checks the
 * lost HP, the victim's action, the score and the winner.
 */
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

TEST(PunchInBattle, HurtsTheOtherAndNotTwice) {
    TestBattle battle;
    battle.FaceOff(0, 1);
    battle.Tap(0, CompositeButtonCode::Attack);
    ASSERT_TRUE(battle.StepUntil([&] { return battle.HP(1) < 1000; }, 10));
    EXPECT_EQ(battle.HP(1), 900);
    EXPECT_EQ(battle.Action(1), Ids::HurtUp);
    // No new tap is sent, so a punch that hit again would leave 800 here.
    battle.Step(10);
    EXPECT_EQ(battle.HP(1), 900);
    EXPECT_EQ(battle.State().PlayerBattleScores[0].DamageDealt, 100);
}

TEST(PunchInBattle, KillsWithTheLastBlow) {
    TestBattle battle;
    battle.FaceOff(0, 1);
    // A punch takes 100, as above, so the first hit kills.
    battle.State().PlayerCharacterStates[1].HP = 100;
    battle.Tap(0, CompositeButtonCode::Attack);
    ASSERT_TRUE(battle.StepUntil([&] { return !battle.State().KillEventBuffer.empty(); }, 10));
    EXPECT_EQ(battle.State().KillEventBuffer.Peek().KillerPlayerIndex, 0);
    EXPECT_EQ(battle.Action(1), Ids::Dead);
    EXPECT_EQ(battle.Game().WinnerTeam, battle.State().Players[0].TeamID);
}

} // namespace
} // namespace Dravik::ZQ::GameCore

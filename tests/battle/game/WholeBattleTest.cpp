#include "battle/game/GameStateHash.h"
#include "battle/state/GameStateExtension.h"
#include "harness/arena/TestBattle.h"

#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

#include <cstring>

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

/// A snapshot comes from the network or a file, so any of its numbers may be wrong, and the steps then use them as
/// indices, counts and handles. Whatever a changed number does, it must end in an error, never in a crash or a hang.
TEST(WholeBattle, ACorruptedSnapshotLoadsOrFailsAndNeverBreaksTheStepsThatFollow) {
    constexpr BattleSetup kSetup{.Players = 6, .TeamSize = 3, .MapID = Ids::FullArena};
    TestBattle battle(kSetup);
    XorshiftRandom random(5);
    for (int32_t frame = 0; frame < 300; ++frame) {
        for (int32_t player = 0; player < kSetup.Players; ++player)
            battle.Input(player, InputEventType::None) = RandomInput(random, 0, player);
        battle.Step();
    }
    ASSERT_GT(battle.State().ObstacleStore.Count() + battle.State().BuffStore.Count(), 0) << "a busy state";
    BinaryWriter writer;
    GameStateExtension::WriteBinary(battle.State(), writer);
    const std::vector<uint8_t> sound = writer.TakeBytes();

    InputEventManager<InputEvent> inputs(kSetup.Players, 8);
    InputEventManager<PlayerSystemCommand> commands(kSetup.Players, 8);
    Game game(MakeState(kSetup));
    game.SetInputManager(inputs);
    game.SetPlayerSystemCommandManager(commands);
    const LogCapture quiet;

    int32_t loaded = 0;
    int32_t refused = 0;
    for (size_t offset = 0; offset + sizeof(int32_t) <= sound.size(); offset += 7) {
        const int32_t value = std::array{INT32_MAX, -2, 1, 1 << 20}[offset % 4];
        std::vector<uint8_t> bytes = sound;
        std::memcpy(&bytes[offset], &value, sizeof(value));
        try {
            game.SyncFrom(bytes);
            ++loaded;
            game.Update(game.LastUpdateFrame + FrameFraction::OneFrame * 3);
        } catch (const Error&) {
            ++refused;
        }
    }

    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
    game.SyncFrom(sound);
    game.Update(game.LastUpdateFrame + FrameFraction::OneFrame * 3);
}

} // namespace
} // namespace Dravik::ZQ::GameCore

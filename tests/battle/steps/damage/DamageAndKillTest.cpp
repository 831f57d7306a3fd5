/*
 * Queues damage by hand, runs the damage step once for a chosen frame and reads the outcome back
 * from the shared GameState: kills, assists, scores, souls and the damage history. The Damage
 * fixture holds one scene whose state its helpers fill, step and read, so commands have to be
 * queued before Apply. Tests that go through a table build a fresh scene for each row, since a
 * death or a history entry would leak into the next one. The remaining tests call the buff
 * utilities and the battle log factory directly.
 */
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/steps/damage/BuffSystemUtility.h"
#include "battle/steps/damage/DamageAndKillSystem.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int64_t kFrame = 12;

/// Four players in two teams of two: 0 and 1 against 2 and 3.
class Damage : public testing::Test {
protected:
    explicit Damage(BattleSetup setup = {.Players = 4, .TeamSize = 2}) : scene({}, setup) {}

    // Takes the damage before the type and the record, so that these two can default, while the
    // command itself lists the damage last.
    void Queue(int64_t frame, int32_t attacker, int32_t victim, int32_t damage, DamageType type = DamageType::Normal,
               int32_t dataID = Ids::PunchHit) {
        state.PlayerDamagedCommandBuffer.Enqueue({frame, attacker, victim, type, dataID, damage});
    }

    void Apply(int64_t frame = kFrame) { DamageAndKillSystem::HandlePlayerDamagedCommand(frame, state); }

    std::vector<KillEvent> Kills() { return {state.KillEventBuffer.begin(), state.KillEventBuffer.end()}; }

    static std::vector<int32_t> Assists(const KillEvent& kill) {
        return {kill.AssistPlayerIndex.begin(), kill.AssistPlayerIndex.end()};
    }

    CombatScene scene;
    // Refers into scene, so it must stay declared after it: members are initialised in declaration
    // order.
    GameState& state = scene.State();
};

TEST_F(Damage, KillsAndCreditsTheKillerAndTheTeammatesWhoHelped) {
    // 30 from frame 10 and 5 from frame 12 add up to exactly these 35 points, so the victim ends
    // at 0. The later blow makes player 1 the killer, and player 0 is left with the assist.
    state.PlayerCharacterStates[2].HP = 35;
    Queue(10, 0, 2, 30);
    Queue(kFrame, 1, 2, 5);
    Apply();

    const std::vector<KillEvent> kills = Kills();
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].KillerType, KillSourceType::Player);
    EXPECT_EQ(kills[0].KillerPlayerIndex, 1);
    EXPECT_EQ(kills[0].VictimPlayerIndex, 2);
    EXPECT_THAT(Assists(kills[0]), ElementsAre(0));
    EXPECT_EQ(kills[0].ContinuousKill, 1);

    const CharacterState& victim = state.PlayerCharacterStates[2];
    EXPECT_EQ(victim.LifePhase, LifePhase::Dead);
    EXPECT_EQ(victim.HP, 0);
    EXPECT_EQ(state.PlayerActionStates[2].ActionDataID, Ids::Dead);
    EXPECT_EQ(state.PlayerBattleScores[1].KillCount, 1);
    EXPECT_EQ(state.PlayerBattleScores[1].DamageDealt, 5);
    EXPECT_EQ(state.PlayerBattleScores[0].AssistCount, 1);
    EXPECT_EQ(state.PlayerBattleScores[2].DeathCount, 1);
    EXPECT_EQ(state.PlayerBattleScores[2].DamageTaken, 35);

    // The killer's buffs hear of it next frame; the victim's teammate lives, so its soul waits to be carried.
    ASSERT_EQ(state.BuffSpecialCommandBuffer.Count(), 1);
    EXPECT_EQ(state.BuffSpecialCommandBuffer.Peek().Target, 1);
    ASSERT_EQ(state.SoulEventBuffer.Count(), 1);
    // The last two numbers are the soul's owner and the player who dropped it; a victim dropping
    // its own soul fills both with 2.
    EXPECT_EQ(state.SoulEventBuffer.Peek(), (SoulEvent{kFrame, SoulEventType::Dropped, 2, 2}));
    EXPECT_TRUE(state.PlayerSoulStates[2].Available);
    EXPECT_FALSE(state.ShouldRecalculateTeamRank);
    ASSERT_EQ(state.BattleLogEventBuffer.Count(), 1);
    EXPECT_EQ(state.BattleLogEventBuffer.Peek().Type, BattleLogEventType::Death);
}

TEST_F(Damage, PicksTheKillerFromTheRecentHistory) {
    struct Entry {
        int64_t Frame;
        int32_t Attacker;
        int32_t Damage;
        DamageType Type = DamageType::Normal;
    };
    struct Case {
        const char* Why;
        std::vector<Entry> Entries;
        int32_t Killer;
        std::vector<int32_t> Assists;
        DamageType Type;
    };
    // In the second row both blows fall in frame 12, and player 1 with 25 is named over player 0
    // with 40. In the third, player 3 shares the victim's team, so its 30 points earn no assist.
    const Case cases[] = {
        {"the later blow", {{10, 0, 30}, {kFrame, 1, 5}}, 1, {0}, DamageType::Normal},
        {"the smaller blow of one frame", {{kFrame, 0, 40}, {kFrame, 1, 25}}, 1, {0}, DamageType::Normal},
        {"not a teammate of the victim", {{10, 3, 30}, {kFrame, 1, 5}}, 1, {}, DamageType::Normal},
        // The ring's entry is newer but names nobody: it gives only its kind of damage, and stays in the list.
        {"the ring after a player", {{10, 0, 30}, {kFrame, -1, 5, DamageType::Ring}}, 0, {-1}, DamageType::Ring},
        {"the ring alone", {{kFrame, -1, 35, DamageType::Ring}}, -1, {}, DamageType::Ring},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        CombatScene fresh({}, {.Players = 4, .TeamSize = 2});
        GameState& s = fresh.State();
        int32_t total = 0;
        for (const Entry& entry : test.Entries) {
            s.PlayerDamagedCommandBuffer.Enqueue(
                {entry.Frame, entry.Attacker, 2, entry.Type, Ids::PunchHit, entry.Damage});
            total += entry.Damage;
        }
        // Hit points equal to the sum of the blows make each row end in a death, 30 + 5 = 35 in
        // the first.
        s.PlayerCharacterStates[2].HP = total;
        DamageAndKillSystem::HandlePlayerDamagedCommand(kFrame, s);

        ASSERT_EQ(s.KillEventBuffer.Count(), 1);
        const KillEvent& kill = s.KillEventBuffer.Peek();
        EXPECT_EQ(kill.KillerPlayerIndex, test.Killer);
        EXPECT_EQ(kill.KillerType, test.Killer >= 0 ? KillSourceType::Player : KillSourceType::System);
        EXPECT_THAT(Assists(kill), ElementsAreArray(test.Assists));
        EXPECT_EQ(kill.DamageType, test.Type);
        EXPECT_EQ(kill.ContinuousKill, 1);
    }
}

TEST_F(Damage, LetsTheSecondDeathOfAStepInheritTheFirstKiller) {
    state.PlayerCharacterStates[2].HP = 10;
    state.PlayerCharacterStates[3].HP = 10;
    // This blow is queued first, yet player 3's death is reported second. By then the kill of
    // player 2 in frame 12 is the newest record, so player 1 is named and player 0, who dealt the
    // 10 points, gets only the assist.
    Queue(5, 0, 3, 10);
    Queue(kFrame, 1, 2, 10);
    Apply();

    const std::vector<KillEvent> kills = Kills();
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0].KillerPlayerIndex, 1);
    // Player 3's own entry is older than the first kill, so the record of that kill stands.
    EXPECT_EQ(kills[1].VictimPlayerIndex, 3);
    EXPECT_EQ(kills[1].KillerPlayerIndex, 1);
    EXPECT_THAT(Assists(kills[1]), ElementsAre(0));
    EXPECT_EQ(kills[1].ContinuousKill, 2);

    // The last of the team fell: both souls are gone for good.
    EXPECT_TRUE(state.ShouldRecalculateTeamRank);
    // Only the last two events are compared, so events raised earlier in the step do not matter. A
    // destroyed soul has -1 where a dropped one names the player who dropped it.
    const std::vector<SoulEvent> souls(state.SoulEventBuffer.begin(), state.SoulEventBuffer.end());
    EXPECT_EQ(souls.back(), (SoulEvent{kFrame, SoulEventType::Destroyed, 3, -1}));
    EXPECT_EQ(souls[souls.size() - 2], (SoulEvent{kFrame, SoulEventType::Destroyed, 2, -1}));
    EXPECT_FALSE(state.PlayerSoulStates[2].Available);
}

TEST_F(Damage, KeepsTheHistoryForTheAssistWindow) {
    const int64_t frame = 200;
    const int64_t window = state.Setting->AssistFrameWindow;
    // One frame too old for the window, this entry is dropped in the same step that takes it in.
    // The next one, exactly a window old, is kept and is then the oldest, which is what Peek
    // returns.
    Queue(frame - window - 1, 0, 2, 1);
    Queue(frame - window, 1, 2, 1);
    Queue(frame, 1, 3, 1);
    Apply(frame);
    ASSERT_EQ(state.PlayerDamageHistory.Count(), 2);
    EXPECT_EQ(state.PlayerDamageHistory.Peek().Frame, frame - window);
}

TEST_F(Damage, SparesThoseWhoCannotDie) {
    struct Case {
        const char* Why;
        bool NonFatal;
        bool Training;
        int32_t HP;
    };
    // The blow of 80 exceeds the 50 hit points in both rows. Non-fatal mode leaves the hit points
    // at 50, training lets them fall but stops at 1.
    for (const Case& test : {Case{"non-fatal mode", true, false, 50}, Case{"training", false, true, 1}}) {
        SCOPED_TRACE(test.Why);
        CombatScene fresh({}, {.Players = 4, .TeamSize = 2});
        GameState& s = fresh.State();
        s.NonFatalMode = test.NonFatal;
        s.PlayerCharacterStates[2].HP = 50;
        s.PlayerCharacterStates[2].NoDeathForTraining = test.Training;
        s.PlayerDamagedCommandBuffer.Enqueue({kFrame, 0, 2, DamageType::Normal, Ids::PunchHit, 80});
        DamageAndKillSystem::HandlePlayerDamagedCommand(kFrame, s);
        EXPECT_EQ(s.PlayerCharacterStates[2].HP, test.HP);
        EXPECT_EQ(s.PlayerCharacterStates[2].LifePhase, LifePhase::Alive);
        EXPECT_TRUE(s.KillEventBuffer.empty());
        // The full 80 is scored and the history keeps its entry, even though less or nothing was
        // taken.
        EXPECT_EQ(s.PlayerBattleScores[0].DamageDealt, 80);
        EXPECT_EQ(s.PlayerDamageHistory.Count(), 1);
    }
}

// One team of three, in which player 2 stays alive. That matters: once the last of a team falls,
// souls are destroyed rather than dropped.
class Carrier : public Damage {
protected:
    Carrier() : Damage({.Players = 3, .TeamSize = 3}) {}
};

TEST_F(Carrier, DropsEverySoulItCarried) {
    // Player 1 fell before, and player 0 picked up its soul.
    state.PlayerCharacterStates[1].LifePhase = LifePhase::Dead;
    state.PlayerSoulStates[1] = {false, FixVec3::Zero, 0};
    scene.Place(0, OnFloor(2_fx, 2_fx));
    state.PlayerCharacterStates[0].HP = 10;
    Queue(kFrame, -1, 0, 10, DamageType::Ring, Ids::RingHit);
    Apply();

    ASSERT_EQ(state.KillEventBuffer.Count(), 1);
    const std::vector<SoulEvent> souls(state.SoulEventBuffer.begin(), state.SoulEventBuffer.end());
    EXPECT_THAT(souls, ElementsAre(SoulEvent{kFrame, SoulEventType::Dropped, 0, 0},
                                   SoulEvent{kFrame, SoulEventType::Dropped, 1, 0}));
    EXPECT_EQ(state.PlayerSoulStates[0].Position, OnFloor(2_fx, 2_fx));
    // The carried soul falls half a step behind the carrier on either axis.
    EXPECT_EQ(state.PlayerSoulStates[1].Position, OnFloor(1.5_fx, 1.5_fx));
    EXPECT_EQ(state.PlayerSoulStates[1].PossessedPlayerID, -1);
    // The dead owner's own position moves along with its soul.
    EXPECT_EQ(state.PlayerTransforms[1].Position, OnFloor(1.5_fx, 1.5_fx));
}

TEST(BuffHitPoints, KeepTheirShareOfANewMaximum) {
    CombatScene scene;
    GameState& state = scene.State();
    CharacterState& character = state.PlayerCharacterStates[0];
    character.HP = 500;
    // 10000 stands for the unchanged maximum, so 20000 doubles 1000 to 2000, and 500 of 1000
    // becomes 1000 of 2000.
    state.PlayerModifiers[0].MaxHP.Percent = 20000;
    BuffSystem::Utility::ApplyPlayerMaxHPModifier(0, state);
    EXPECT_EQ(character.MaxHP, 2000);
    EXPECT_EQ(character.HP, 1000);

    // Zero percent would give a maximum of 0; the result is held at 1.
    state.PlayerModifiers[0].MaxHP.Percent = 0;
    BuffSystem::Utility::ApplyPlayerMaxHPModifier(0, state);
    EXPECT_EQ(character.MaxHP, 1);
}

TEST(BuffHitPoints, HealAtOnceButHurtThroughTheDamageStep) {
    CombatScene scene;
    GameState& state = scene.State();
    CharacterState& character = state.PlayerCharacterStates[0];
    character.HP = 990;
    BuffSystem::Utility::HealOrHurtPlayerHP(Ids::Might, 1, 0, 30, kFrame, state);
    EXPECT_EQ(character.HP, 1000);
    ASSERT_EQ(state.HealEventBuffer.Count(), 1);
    // The event reports the 30 asked for, although only 10 fitted under the maximum.
    EXPECT_EQ(state.HealEventBuffer.Peek().Value, 30);

    // A negative value leaves the hit points alone and queues a damage command with the amount
    // turned positive, 40, so the loss only takes effect when the damage step handles it.
    BuffSystem::Utility::HealOrHurtPlayerHP(Ids::Might, 1, 0, -40, kFrame, state);
    EXPECT_EQ(character.HP, 1000);
    ASSERT_EQ(state.PlayerDamagedCommandBuffer.Count(), 1);
    EXPECT_EQ(state.PlayerDamagedCommandBuffer.Peek(),
              (PlayerDamagedCommand{kFrame, 1, 0, DamageType::Buff, Ids::Might, 40}));
    ASSERT_EQ(state.HitEventBuffer.Count(), 1);
    EXPECT_EQ(state.HitEventBuffer.Peek().HitDataID, state.Map->RingHitDataID);

    // A dead target is skipped: the count stays at the one command queued before.
    character.LifePhase = LifePhase::Dead;
    BuffSystem::Utility::HealOrHurtPlayerHP(Ids::Might, 1, 0, -40, kFrame, state);
    EXPECT_EQ(state.PlayerDamagedCommandBuffer.Count(), 1);
}

TEST(BattleLog, WritesTheWallClockOfADeathAfterThePlayer) {
    // Eight different bytes, so that a wrong byte order shows. The log holds the player as four
    // bytes and the ticks as eight, lowest byte first, 12 in all; a hit fills the same 12 with
    // attacker, action and damage.
    const int64_t ticks = 0x0102030405060708;
    const BattleLogEvent death = BattleLogEventFactory::CreateDeathEvent(3, ticks);
    EXPECT_EQ(death.Frame, 0);
    EXPECT_EQ(death.Type, BattleLogEventType::Death);
    const auto bytes = [](const BattleLogEvent& event) {
        return std::vector<uint8_t>(event.Bytes.begin(), event.Bytes.end());
    };
    EXPECT_THAT(bytes(death), ElementsAre(3, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1));
    // A deflected hit is logged too, with no damage.
    EXPECT_THAT(bytes(BattleLogEventFactory::CreateHitEvent(5, 1, 2, 0)),
                ElementsAre(1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0));
}

} // namespace
} // namespace Dravik::ZQ::GameCore

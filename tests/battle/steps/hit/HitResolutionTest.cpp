/*
 * Lets one player punch another and follows the blow through two stages: detection, which fills
 * HitResults from the hit and hurt bounds, and resolution, which turns a result into a damage
 * command, a hit event and a reaction. Strike runs both, DetectHits the first. Several tests
 * therefore assert that the target was detected before they look for missing damage, which tells a
 * spared target from a missed one. The Punch fixture sets the two players up and derived fixtures
 * hand it changed records; the last test checks the damage arithmetic without a scene.
 */
#include "battle/data/GameplaySetting.h"
#include "battle/steps/hit/HitHurtSystem.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

constexpr int64_t kFrame = 10;
constexpr int32_t kAttacker = 0;
constexpr int32_t kTarget = 1;

/// Player 0 punches player 1 in the frame in which the fist is out.
class Punch : public testing::Test {
protected:
    // The records go into the scene before anybody acts, so a derived fixture has to change them
    // in the argument. FaceOff comes before the actions and puts the two in reach of each other.
    explicit Punch(const FixtureData& data = {}) : scene(data) {
        scene.FaceOff(kAttacker, kTarget);
        scene.Act(kAttacker, Ids::Punch, 3);
        scene.Act(kTarget, Ids::Idle);
    }

    /// The fist also meets the attacker's own body; that pair is dropped later, in the resolution.
    std::vector<HitResult> HitsOnTarget() {
        std::vector<HitResult> hits;
        for (const HitResult& hit : state.HitResults) {
            if (hit.TargetPlayerIndex == kTarget)
                hits.push_back(hit);
        }
        return hits;
    }

    const HitEvent& OnlyHitEvent() {
        EXPECT_EQ(state.HitEventBuffer.Count(), 1);
        return state.HitEventBuffer.Peek();
    }

    CombatScene scene;
    GameState& state = scene.State();
};

TEST_F(Punch, LandsOnceWithItsDamageAndReaction) {
    scene.Strike(kFrame);
    const std::vector<HitResult> hits = HitsOnTarget();
    ASSERT_EQ(hits.size(), 1u);
    const HitResult& hit = hits[0];
    EXPECT_EQ(hit.SourcePlayerIndex, kAttacker);
    EXPECT_EQ(hit.TargetPlayerIndex, kTarget);
    EXPECT_EQ(hit.HitBoxData.HitDataID, Ids::PunchHit);

    ASSERT_EQ(state.PlayerDamagedCommandBuffer.Count(), 1);
    EXPECT_EQ(state.PlayerDamagedCommandBuffer.Peek(),
              (PlayerDamagedCommand{kFrame, kAttacker, kTarget, DamageType::Normal, Ids::PunchHit, 100}));
    const HitEvent& event = OnlyHitEvent();
    EXPECT_EQ(event.Damage, 100);
    EXPECT_EQ(event.Flags, HitEventFlag::None);
    EXPECT_EQ(state.BattleLogEventBuffer.Peek(),
              BattleLogEventFactory::CreateHitEvent(kFrame, kAttacker, Ids::Punch, 100));

    // The hurt reaction with the hit's stun and stop, pushed away from the attacker.
    const PerFrameOnHitState& onHit = state.PlayerPerFrameOnHitStates[kTarget];
    EXPECT_TRUE(onHit.IsHitInFrame);
    EXPECT_EQ(onHit.OnHitActionType, OnHitActionType::HurtUp);
    EXPECT_EQ(onHit.OnHitOverrideDuration, 6);
    EXPECT_EQ(onHit.OnHitStopFrames, 1);
    // Along +Z, the direction from attacker to target.
    EXPECT_EQ(onHit.Impulse, (FixVec3{0_fx, 0_fx, 2_fx}));
    EXPECT_EQ(state.PlayerActionStates[kAttacker].FreezeFrames, 1);
    EXPECT_EQ(state.PlayerActionHitStates[kAttacker], PlayerActionHitState::Hit);
    EXPECT_EQ(state.PlayerCharacterStates[kAttacker].EN, 10_fx);
    EXPECT_EQ(state.PlayerCharacterStates[kTarget].EN, 5_fx);
    // The damage also counts toward the launch cap, together with the frame in which it came.
    EXPECT_EQ(state.PlayerDamageSustainStates[kTarget], (DamageSustainState{kFrame, 100}));

    // The same action does not hit the same target again.
    scene.Act(kAttacker, Ids::Punch, 4);
    scene.DetectHits(kFrame + 1);
    EXPECT_TRUE(HitsOnTarget().empty());
}

// Dealing damage is counted against the frames of the attacker's next payout, which count upwards.
TEST_F(Punch, PutsTheAttackersNextPayoutBack) {
    // A tenth of the 100 damage is 10 frames, so the counter stands 10 lower than before.
    state.Setting->DamageToCurrencyRatio = 0.1_fx;
    const int32_t before = state.PlayerCurrencyStates[kAttacker].Frame;
    scene.Strike(kFrame);
    ASSERT_EQ(HitsOnTarget().size(), 1u);
    EXPECT_EQ(state.PlayerCurrencyStates[kAttacker].Frame, before - 10);
}

TEST_F(Punch, LeavesTeammatesAlone) {
    state.Players[kTarget].TeamID = state.Players[kAttacker].TeamID;
    scene.Strike(kFrame);
    // The blow is detected as usual; the team is looked at only afterwards, so no command and no
    // reaction follow.
    ASSERT_EQ(HitsOnTarget().size(), 1u);
    EXPECT_TRUE(state.PlayerDamagedCommandBuffer.empty());
    EXPECT_FALSE(state.PlayerPerFrameOnHitStates[kTarget].IsHitInFrame);
}

TEST_F(Punch, IsHeldOffByThoseWithoutHitPoints) {
    state.PlayerCharacterStates[kTarget].LifePhase = LifePhase::Dead;
    scene.Strike(kFrame);
    EXPECT_TRUE(HitsOnTarget().empty());
    // A dead player has an empty bound and no leaf in the tree, so already the detection finds
    // nothing, unlike with a teammate.
    EXPECT_TRUE(state.PlayerHurtBounds[kTarget].IsEmpty());
    EXPECT_EQ(state.PlayerHurtBoundNodeIndices[kTarget], -1);
}

TEST_F(Punch, LaunchesOnceTheSustainedDamageReachesItsCap) {
    // The fighter's cap is half of 1000 hit points.
    state.PlayerDamageSustainStates[kTarget].DamageSustained = 450;
    scene.Strike(kFrame);
    ASSERT_EQ(HitsOnTarget().size(), 1u);
    const PerFrameOnHitState& onHit = state.PlayerPerFrameOnHitStates[kTarget];
    EXPECT_EQ(onHit.OnHitActionType, OnHitActionType::Launched);
    EXPECT_EQ(onHit.Impulse, (FixVec3{0_fx, 0_fx, 6_fx}));
}

TEST_F(Punch, CapsTheSustainedDamageAtAllHitPointsWithoutCharacterData) {
    // No record has this ID, so the cap falls back to MaxHP. Under the fighter's cap of 500, the
    // same 950 would launch.
    state.PlayerCharacterStates[kTarget].CharacterDataID = 9999;
    state.PlayerCharacterStates[kTarget].MaxHP = 1000;
    state.PlayerDamageSustainStates[kTarget].DamageSustained = 850;
    scene.Strike(kFrame);
    ASSERT_EQ(HitsOnTarget().size(), 1u);
    ASSERT_EQ(state.PlayerDamagedCommandBuffer.Count(), 1);
    // 950 of 1000 is still under the cap: an ordinary reaction, not a launch.
    EXPECT_EQ(state.PlayerDamageSustainStates[kTarget].DamageSustained, 950);
    EXPECT_TRUE(state.PlayerPerFrameOnHitStates[kTarget].IsHitInFrame);
    EXPECT_NE(state.PlayerPerFrameOnHitStates[kTarget].OnHitActionType, OnHitActionType::Launched);
}

TEST_F(Punch, IsParriedFromTheFrontOnly) {
    // An open parry cancels the damage altogether and turns the effect on the attacker: it is put
    // into the parried action, frozen for 60 frames and thrown back along -Z, while the target
    // goes into its own parry action.
    state.PlayerGuardStates[kTarget].ParryFrame = 1;
    scene.Strike(kFrame);
    ASSERT_EQ(HitsOnTarget().size(), 1u);
    EXPECT_TRUE(state.PlayerDamagedCommandBuffer.empty());
    EXPECT_EQ(state.PlayerActionStates[kAttacker].ActionDataID, Ids::Parried);
    EXPECT_EQ(state.PlayerActionStates[kAttacker].OverrideDuration, 300);
    EXPECT_EQ(state.PlayerActionStates[kAttacker].FreezeFrames, 60);
    EXPECT_EQ(state.PlayerCompositeMotions[kAttacker].ExternalVelocity, (FixVec3{0_fx, 0_fx, -10_fx}));
    EXPECT_EQ(state.PlayerActionStates[kTarget].ActionDataID, Ids::Parry);
    ASSERT_EQ(state.ParryEventBuffer.Count(), 1);
    EXPECT_EQ(state.ParryEventBuffer.Peek().Type, ParryEventType::Success);

    // Turned away, the target cannot parry and takes the punch.
    CombatScene behind;
    GameState& s = behind.State();
    behind.FaceOff(kAttacker, kTarget);
    // Must follow FaceOff, whose placement of the target it replaces.
    behind.Place(kTarget, OnFloor(1_fx, 3.5_fx));
    behind.Act(kAttacker, Ids::Punch, 3);
    s.PlayerGuardStates[kTarget].ParryFrame = 1;
    behind.Strike(kFrame);
    ASSERT_EQ(s.PlayerDamagedCommandBuffer.Count(), 1);
    EXPECT_TRUE(s.ParryEventBuffer.empty());
}

FixtureData DeflectingData() {
    FixtureData data;
    // The list is copied to a vector, changed and assigned back as a whole; the record is not
    // edited in place.
    std::vector<HurtBoxData> body = data.Get<ActionData>(Ids::Idle).HurtBoxes.ToVector();
    body[0].DeflectAttributes = AttackAttributes::Attack;
    data.Get<ActionData>(Ids::Idle).HurtBoxes = body;
    return data;
}

class DeflectedPunch : public Punch {
protected:
    DeflectedPunch() : Punch(DeflectingData()) {}
};

TEST_F(DeflectedPunch, DealsNothingButStaggersTheAttacker) {
    scene.Strike(kFrame);
    ASSERT_EQ(HitsOnTarget().size(), 1u);
    // A command is still queued, but with 0 damage. The attacker gains the same EN as from a plain
    // hit and takes the reaction itself.
    ASSERT_EQ(state.PlayerDamagedCommandBuffer.Count(), 1);
    EXPECT_EQ(state.PlayerDamagedCommandBuffer.Peek().Damage, 0);
    EXPECT_EQ(OnlyHitEvent().Flags, HitEventFlag::Deflect);
    EXPECT_EQ(state.PlayerCharacterStates[kAttacker].EN, 10_fx);
    EXPECT_TRUE(state.PlayerPerFrameOnHitStates[kAttacker].IsHitInFrame);
    EXPECT_EQ(state.PlayerPerFrameOnHitStates[kAttacker].OnHitActionType, OnHitActionType::GuardCrushed);
}

FixtureData GuardingData() {
    FixtureData data;
    data.Get<ActionData>(Ids::Guard).Flags |= ActionFlags::GuardPassive;
    return data;
}

class GuardedPunch : public Punch {
protected:
    // Replaces the idle action set by the base class. The guard action and the held button are set
    // together, as in the table test of guarded hits.
    GuardedPunch() : Punch(GuardingData()) {
        scene.Act(kTarget, Ids::Guard);
        state.PlayerButtonState[kTarget].Buttons = CompositeButtonCode::Guard;
    }
};

TEST(GuardedHit, CostsGuardInsteadOfHitPoints) {
    struct Case {
        const char* Why;
        Fix16 GuardBefore;
        HitFlags PunchFlags;
        Fix16 GuardAfter;
        HitEventFlag Flags;
        int32_t Damage;
        OnHitActionType Reaction;
    };
    constexpr auto kGuard = HitEventFlag::Guard;
    // The gauge loses a fifth of the full 100, not of the 25 that pass: 100 - 20 = 80. With 10
    // left the same 20 empties it, which crushes the guard and sets the gauge back to 100. A punch
    // that breaks guard leaves the gauge alone, deals the full 100 and raises no guard flag.
    const Case cases[] = {
        // A quarter of the damage passes the fighter's guard; a fifth of it is taken from the gauge.
        {"held", 100_fx, HitFlags::None, 80_fx, kGuard, 25, OnHitActionType::GuardStun},
        {"crushed and refilled", 10_fx, HitFlags::None, 100_fx, kGuard | HitEventFlag::GuardCrush, 25,
         OnHitActionType::GuardCrushed},
        {"broken through", 100_fx, HitFlags::BreakGuard, 100_fx, HitEventFlag::None, 100, OnHitActionType::HurtUp},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        FixtureData data = GuardingData();
        // The flags are changed before the scene is built from data, since each row needs its own
        // punch.
        data.Get<ActionData>(Ids::Punch).HitBoxes = [&] {
            std::vector<HitBoxData> boxes = data.Get<ActionData>(Ids::Punch).HitBoxes.ToVector();
            boxes[0].HitFlags = test.PunchFlags;
            return boxes;
        }();
        CombatScene fight(data);
        GameState& s = fight.State();
        fight.FaceOff(kAttacker, kTarget);
        fight.Act(kAttacker, Ids::Punch, 3);
        fight.Act(kTarget, Ids::Guard);
        s.PlayerButtonState[kTarget].Buttons = CompositeButtonCode::Guard;
        s.PlayerGuardStates[kTarget].GuardValue = test.GuardBefore;

        fight.Strike(kFrame);
        ASSERT_EQ(s.HitEventBuffer.Count(), 1);
        EXPECT_EQ(s.HitEventBuffer.Peek().Flags, test.Flags);
        ASSERT_EQ(s.PlayerDamagedCommandBuffer.Count(), 1);
        EXPECT_EQ(s.PlayerDamagedCommandBuffer.Peek().Damage, test.Damage);
        EXPECT_EQ(s.PlayerGuardStates[kTarget].GuardValue, test.GuardAfter);
        EXPECT_EQ(s.PlayerPerFrameOnHitStates[kTarget].OnHitActionType, test.Reaction);
    }
}

TEST_F(GuardedPunch, MarksTheAttackerAsBlocked) {
    scene.Strike(kFrame);
    ASSERT_EQ(state.HitEventBuffer.Count(), 1);
    // A blocked punch is marked Guard where a plain one is marked Hit, and the stun is 3 frames
    // instead of 6.
    EXPECT_EQ(state.PlayerActionHitStates[kAttacker], PlayerActionHitState::Guard);
    EXPECT_EQ(state.PlayerPerFrameOnHitStates[kTarget].OnHitOverrideDuration, 3);
    EXPECT_TRUE(state.BuffSpecialCommandBuffer.empty());
}

TEST(HitDamage, PassesBothModifiersInSinglePrecision) {
    struct Case {
        const char* Why;
        Modifier Output;
        Modifier Input;
        Fix16 Multiplier;
        int32_t Damage;
        int32_t Expected;
    };
    // Both parts of a modifier count in ten-thousandths, the constant first: 15000 makes 100 into
    // 150, and {50000, 10000} keeps the 100 and adds 5.
    const Case cases[] = {
        {"plain", Modifier::Default, Modifier::Default, 1_fx, 100, 100},
        // The product rounds half to even too: 22.5 becomes 22.
        {"by the action", Modifier::Default, Modifier::Default, 0.25_fx, 90, 22},
        {"half again dealt", {0, 15000}, Modifier::Default, 1_fx, 100, 150},
        {"a constant taken", Modifier::Default, {50000, 10000}, 1_fx, 100, 105},
        // The dealt value rounds half to even: 0.5 becomes 0 and 1.5 becomes 2.
        {"half rounds down to even", {0, 5000}, Modifier::Default, 1_fx, 1, 0},
        {"half rounds up to even", {0, 5000}, Modifier::Default, 1_fx, 3, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        CheckedArray<PlayerModifier> modifiers(2, PlayerModifier::Default);
        modifiers[0].DamageOutput = test.Output;
        // The attacker, index 0, brings the output side and the target, index 1, the input side.
        modifiers[1].DamageInput = test.Input;
        EXPECT_EQ(HitHurtSystem::GetModifiedDamage(modifiers, 0, 1, test.Multiplier, test.Damage), test.Expected);
    }
    // With no modifiers and no valid indices, the damage passes through with the multiplier alone,
    // 7 x 1 = 7.
    const CheckedArray<PlayerModifier> none;
    EXPECT_EQ(HitHurtSystem::GetModifiedDamage(none, -1, -1, 1_fx, 7), 7);
}

} // namespace
} // namespace Dravik::ZQ::GameCore

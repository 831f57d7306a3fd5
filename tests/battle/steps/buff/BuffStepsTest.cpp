#include "battle/data/BuffInstructionType.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/buff/BuffSystem.h"
#include "tests/battle/steps/CombatScene.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

constexpr int64_t kFrame = 100;
constexpr int32_t kBuff = 1000;

/// Each stack adds 100 to the damage dealt.
BuffData Sharpness(int32_t id = kBuff) {
    return {
        .BuffID = id,
        .MaxStack = 3,
        .Duration = Frames(3),
        .SubGroup = std::vector<int32_t>(),
        .DetachCondition = BuffDetachCondition::Duration,
        .Instructions = {{BuffInstructionType::DamageOutputConstant, {{.IntValue = 100}}}},
    };
}

class BuffSteps : public testing::Test {
protected:
    explicit BuffSteps(std::vector<BuffData> buffs = {Sharpness()}) : scene(WithBuffs(std::move(buffs))) {}

    static FixtureData WithBuffs(std::vector<BuffData> buffs) {
        FixtureData data;
        for (BuffData& buff : buffs)
            data.Add(std::move(buff));
        return data;
    }

    void Attach(int32_t stack, int32_t source = 1, int32_t buffID = kBuff, int64_t frame = kFrame) {
        BuffFactory::AttachBuff(buffID, stack, source, 0, -1, Entity::Null, state);
        BuffSystem::HandleBuffAttachCommand(frame, state);
    }

    std::vector<BuffState> Buffs() {
        std::vector<BuffState> buffs;
        for (const Entity entity : state.BuffStore)
            buffs.push_back(state.BuffStore.UnsafeGetComponentData(entity));
        return buffs;
    }

    BuffEvent LastEvent() { return *(state.BuffEventBuffer.end() - 1); }
    int32_t Output() { return state.PlayerModifiers[0].DamageOutput.Constant; }

    CombatScene scene;
    GameState& state = scene.State();
};

TEST_F(BuffSteps, StackUpToTheMostAndReportRefusedStacksAsNone) {
    Attach(5);
    ASSERT_EQ(Buffs().size(), 1u);
    EXPECT_EQ(Buffs()[0].Stack, 3);
    EXPECT_EQ(Output(), 300);
    EXPECT_EQ(LastEvent().Stack, 3);
    EXPECT_NE(LastEvent().BuffEntity, Entity::Null);

    Attach(1, 1, kBuff, kFrame + 2);
    ASSERT_EQ(Buffs().size(), 1u);
    EXPECT_EQ(Buffs()[0].EndFrame, kFrame + 2 + 3);
    EXPECT_EQ(LastEvent().Stack, 0);
    EXPECT_EQ(LastEvent().BuffEntity, Entity::Null);
    EXPECT_EQ(state.BattleLogEventBuffer.Count(), 2);

    // Another source makes a buff of its own.
    Attach(1, 2);
    EXPECT_EQ(Buffs().size(), 2u);
    EXPECT_EQ(Output(), 400);
}

TEST_F(BuffSteps, EndWhenTheirTimeIsUpAndNotBefore) {
    Attach(1);
    BuffSystem::UpdateBuff(kFrame + 2, state);
    EXPECT_TRUE(state.BuffDetachCommandBuffer.empty());
    BuffSystem::UpdateBuff(kFrame + 3, state);
    ASSERT_EQ(state.BuffDetachCommandBuffer.Count(), 1);
    BuffSystem::HandleBuffDetachCommand(kFrame + 4, state);
    EXPECT_TRUE(Buffs().empty());
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(LastEvent().Type, BuffEventType::Detach);
    EXPECT_EQ(LastEvent().Stack, -1);
}

TEST_F(BuffSteps, WaitWhileTheirHolderIsNotAlive) {
    Attach(1);
    state.PlayerCharacterStates[0].PhysicalPhase = PhysicalPhase::Incorporeal;
    BuffSystem::UpdateBuff(kFrame + 50, state);
    EXPECT_TRUE(state.BuffDetachCommandBuffer.empty());

    // And the dead take no new buffs, without a word.
    state.PlayerCharacterStates[0].LifePhase = LifePhase::Dead;
    state.BuffEventBuffer.Clear();
    Attach(1, 2);
    EXPECT_EQ(Buffs().size(), 1u);
    EXPECT_TRUE(state.BuffEventBuffer.empty());
}

TEST_F(BuffSteps, LoseSomeStacksOrAll) {
    Attach(3);
    BuffFactory::DetachBuff(*state.BuffStore.begin(), 2, state);
    BuffSystem::HandleBuffDetachCommand(kFrame, state);
    ASSERT_EQ(Buffs().size(), 1u);
    EXPECT_EQ(Buffs()[0].Stack, 1);
    EXPECT_EQ(Output(), 100);
    EXPECT_EQ(LastEvent().Stack, -2);

    BuffFactory::DetachBuff(kBuff, 0, state);
    BuffSystem::HandleBuffDetachCommand(kFrame, state);
    EXPECT_TRUE(Buffs().empty());
    EXPECT_EQ(Output(), 0);
}

class RankedBuffs : public BuffSteps {
protected:
    static BuffData Ranked(int32_t id, int32_t weight) {
        BuffData buff = Sharpness(id);
        buff.Priority = {.Group = 7, .Weight = weight};
        return buff;
    }

    RankedBuffs() : BuffSteps({Ranked(kBuff, 2), Ranked(kBuff + 1, 1), Ranked(kBuff + 2, 2)}) {}
};

TEST_F(RankedBuffs, GiveWayOnlyToEqualOrHeavierOnes) {
    Attach(1);
    Attach(1, 1, kBuff + 1);
    EXPECT_EQ(Buffs().size(), 1u);
    EXPECT_EQ(LastEvent().Stack, 0);
    EXPECT_TRUE(state.BuffDetachCommandBuffer.empty());

    Attach(1, 1, kBuff + 2);
    EXPECT_EQ(Buffs().size(), 2u);
    ASSERT_EQ(state.BuffDetachCommandBuffer.Count(), 1);
    BuffSystem::HandleBuffDetachCommand(kFrame + 1, state);
    ASSERT_EQ(Buffs().size(), 1u);
    EXPECT_EQ(Buffs()[0].BuffID, kBuff + 2);
}

class TickingBuff : public BuffSteps {
protected:
    static BuffData Burn() {
        BuffData buff = Sharpness();
        buff.MaxStack = 9;
        buff.DetachCondition = BuffDetachCondition::None;
        buff.Instructions = {{BuffInstructionType::HPConstant, {{.IntValue = -1}, {.FrameUnitValue = Frames(10)}}}};
        return buff;
    }

    TickingBuff() : BuffSteps({Burn()}) {}

    std::vector<int64_t> TickFrames(int64_t from, int64_t to) {
        std::vector<int64_t> frames;
        for (int64_t frame = from; frame <= to; ++frame) {
            state.PlayerDamagedCommandBuffer.Clear();
            BuffSystem::UpdateBuff(frame, state);
            if (!state.PlayerDamagedCommandBuffer.empty())
                frames.push_back(frame);
        }
        return frames;
    }
};

TEST_F(TickingBuff, TicksAnIntervalAfterTheLatestAttach) {
    Attach(1);
    EXPECT_TRUE(state.PlayerDamagedCommandBuffer.empty());
    EXPECT_THAT(TickFrames(kFrame + 1, kFrame + 14), testing::ElementsAre(kFrame + 10));
    Attach(1, 1, kBuff, kFrame + 15);
    EXPECT_THAT(TickFrames(kFrame + 16, kFrame + 25), testing::ElementsAre(kFrame + 25));
}

class KillTransfer : public BuffSteps {
protected:
    static BuffData Spoils() {
        BuffData buff = Sharpness();
        buff.KillTransfer = true;
        return buff;
    }

    KillTransfer() : BuffSteps({Spoils()}) {}
};

TEST_F(KillTransfer, GivesTheKillerHalfTheStacksRoundedUp) {
    Attach(3);
    state.BuffAttachCommandBuffer.Clear();
    int32_t robbed = 0;
    EXPECT_TRUE(BuffFactory::TransferAndEraseBuff(1, 0, state, robbed));
    EXPECT_EQ(robbed, 2);
    ASSERT_EQ(state.BuffAttachCommandBuffer.Count(), 1);
    const BuffAttachCommand& spoils = state.BuffAttachCommandBuffer.Peek();
    EXPECT_EQ(spoils.Target, 1);
    EXPECT_EQ(spoils.Stack, 2);
    // The victim's buff does not outlive him.
    ASSERT_EQ(state.BuffDetachCommandBuffer.Count(), 1);
    EXPECT_EQ(state.BuffDetachCommandBuffer.Peek().Stack, 3);
    EXPECT_FALSE(BuffFactory::TransferAndEraseBuff(1, -1, state, robbed));
}

TEST(ActionBuffs, GoToThoseTheActionHitsButNotToNobody) {
    FixtureData data;
    data.Add(Sharpness());
    data.Get<ActionData>(Ids::Punch).Buffs = {
        {.BuffID = kBuff, .BuffStack = 1, .BuffAttachFrame = Frames(3), .Flags = ActionBuffFlags::EnemyHit}};
    CombatScene scene(data);
    GameState& state = scene.State();
    scene.Act(0, Ids::Punch, 3);
    const HitResult hit{.SourcePlayerIndex = 0, .TargetPlayerIndex = 1};
    state.HitResults = {hit, {.SourcePlayerIndex = 0, .TargetPlayerIndex = -1}};

    BuffSystem::UpdateHitHurtBuff(kFrame, state);
    ASSERT_EQ(state.BuffAttachCommandBuffer.Count(), 1);
    EXPECT_EQ(state.BuffAttachCommandBuffer.Peek().Target, 1);
}

} // namespace
} // namespace Dravik::ZQ::GameCore

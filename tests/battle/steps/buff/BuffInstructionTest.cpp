#include "battle/data/BuffInstructionType.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/buff/BuffSystem.h"
#include "tests/battle/steps/CombatScene.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using Special = BuffSpecialCommand::SpecialCommandType;

constexpr int64_t kFrame = 10;
constexpr int32_t kTarget = 0;
constexpr int32_t kSource = 1;
/// A plain buff that the granting instructions hand out.
constexpr int32_t kToken = 900;
/// The buffs of the table take their ids from here up.
constexpr int32_t kFirstRow = 1000;

BuffInstructionParamData Int(int32_t value) {
    return {.ParamType = BuffParamType::Int, .IntValue = value};
}
BuffInstructionParamData Ref(int32_t id) {
    return {.ParamType = BuffParamType::BuffData, .ObjIDReference = id};
}
BuffInstructionParamData Every(int64_t frames) {
    return {.ParamType = BuffParamType::FrameUnit, .FrameUnitValue = Frames(frames)};
}
BuffInstructionParamData Vec(FixVec3 value) {
    return {.ParamType = BuffParamType::FixVec3, .FixVec3Value = value};
}
BuffInstructionParamData Fix(Fix16 value) {
    return {.ParamType = BuffParamType::Fix16, .Fix16Value = value};
}

BuffData PlainBuff(int32_t id, std::vector<BuffInstructionData> instructions = {}) {
    return {
        .BuffID = id,
        .MaxStack = 10,
        .Duration = Frames(100),
        .SubGroup = std::vector<int32_t>(),
        .Instructions = std::move(instructions),
    };
}

/// Gives player 0 buffs from player 1 and runs the buff steps by hand.
class BuffScene : public CombatScene {
public:
    explicit BuffScene(const FixtureData& data) : CombatScene(data) { Place(kTarget, OnFloor(0_fx, 0_fx)); }

    GameState& S() { return State(); }

    void Attach(int32_t buffID, int32_t stack, int32_t source = kSource, int64_t frame = kFrame) {
        BuffFactory::AttachBuff(buffID, stack, source, kTarget, -1, Entity::Null, S());
        BuffSystem::HandleBuffAttachCommand(frame, S());
    }

    void Detach(int32_t buffID, std::optional<int32_t> stacks = std::nullopt) {
        const Entity entity = Find(buffID);
        if (stacks)
            BuffFactory::DetachBuff(entity, *stacks, S());
        else
            BuffFactory::DetachBuff(entity, S());
        BuffSystem::HandleBuffDetachCommand(kFrame, S());
    }

    /// Tells the target's buffs, and carries out what they ask for.
    void Notify(Special type) {
        S().BuffSpecialCommandBuffer.Enqueue({kTarget, kTarget, type});
        BuffSystem::HandleBuffSpecialCommand(kFrame, S());
        BuffSystem::HandleBuffDetachCommand(kFrame, S());
        BuffSystem::HandleBuffAttachCommand(kFrame, S());
    }

    Entity Find(int32_t buffID) {
        for (const Entity entity : S().BuffStore) {
            if (S().BuffStore.UnsafeGetComponentData(entity).BuffID == buffID)
                return entity;
        }
        return Entity::Null;
    }

    /// 0 when the buff is not there.
    int32_t StackOf(int32_t buffID) {
        const auto buff = S().BuffStore.TryGetComponentData(Find(buffID));
        return buff ? buff->Stack : 0;
    }

    PlayerModifier& Modifiers() { return S().PlayerModifiers[kTarget]; }
    CharacterState& Character() { return S().PlayerCharacterStates[kTarget]; }
};

struct Row {
    const char* Name;
    BuffInstructionType Type;
    std::vector<BuffInstructionParamData> Params;
    int32_t Stack;
    /// Runs with the buff attached; `id` is the buff's own.
    std::function<void(BuffScene& scene, int32_t id)> Then;
};

void ExpectUntouched(BuffScene& scene) {
    EXPECT_EQ(scene.Modifiers(), PlayerModifier::Default);
    EXPECT_EQ(scene.Character().HP, 1000);
    EXPECT_TRUE(scene.S().PlayerDamagedCommandBuffer.empty());
    EXPECT_TRUE(scene.S().SpawnProjectileCommandBuffer.empty());
}

/// The granting instructions: nothing for the other notifications, the stacks for theirs, and taken back with them.
void ExpectGrantsOn(BuffScene& scene, int32_t id, Special grantedOn) {
    for (const Special other : {Special::OnKill, Special::OnBlock, Special::OnGetLoot}) {
        if (other != grantedOn)
            scene.Notify(other);
    }
    EXPECT_EQ(scene.StackOf(kToken), 0);
    scene.Notify(grantedOn);
    EXPECT_EQ(scene.StackOf(kToken), 6);
    EXPECT_EQ(scene.S().BuffStore.UnsafeGetComponentData(scene.Find(kToken)).SourceBuffIndex, scene.Find(id).Index);
    scene.Detach(id);
    EXPECT_EQ(scene.StackOf(kToken), 0);
}

const std::vector<Row>& Rows() {
    using enum BuffInstructionType;
    static const std::vector<Row> rows = {
        {"nothing", None, {}, 1, [](BuffScene& s, int32_t) { ExpectUntouched(s); }},
        {"damage taken, constant",
         DamageInputConstant,
         {Int(500)},
         3,
         [](BuffScene& s, int32_t id) {
             EXPECT_EQ(s.Modifiers().DamageInput.Constant, 1500);
             s.Detach(id, 1);
             EXPECT_EQ(s.Modifiers().DamageInput.Constant, 1000);
         }},
        // The clamp at 0 is not remembered, so the detach overshoots.
        {"damage taken, percent",
         DamageInputPercent,
         {Int(-6000)},
         2,
         [](BuffScene& s, int32_t id) {
             EXPECT_EQ(s.Modifiers().DamageInput.Percent, 0);
             s.Detach(id);
             EXPECT_EQ(s.Modifiers().DamageInput.Percent, 12000);
         }},
        {"damage dealt, constant",
         DamageOutputConstant,
         {Int(500)},
         2,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Modifiers().DamageOutput.Constant, 1000); }},
        {"damage dealt, percent",
         DamageOutputPercent,
         {Int(5000)},
         1,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Modifiers().DamageOutput.Percent, 15000); }},
        {"maximum HP, constant",
         MaxHPConstant,
         {Int(5'000'000)},
         2,
         [](BuffScene& s, int32_t) {
             EXPECT_EQ(s.Character().MaxHP, 2000);
             EXPECT_EQ(s.Character().HP, 2000);
         }},
        {"maximum HP, percent",
         MaxHPPercent,
         {Int(10000)},
         1,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Character().MaxHP, 2000); }},
        // The fixed-point modifier counts its constant twice: 10 more action points make 20.
        {"maximum AP, constant",
         MaxAPConstant,
         {Int(100'000)},
         1,
         [](BuffScene& s, int32_t) {
             EXPECT_EQ(s.Character().MaxAP, 120_fx);
             EXPECT_EQ(s.Character().AP, 120_fx);
         }},
        {"maximum AP, percent",
         MaxAPPercent,
         {Int(5000)},
         1,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Character().MaxAP, 150_fx); }},
        {"speed, constant",
         MovementSpeedConstant,
         {Int(300)},
         2,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Modifiers().MovementSpeed.Constant, 600); }},
        {"speed, percent",
         MovementSpeedPercent,
         {Int(-3000)},
         1,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Modifiers().MovementSpeed.Percent, 7000); }},
        // Floored at 100, and the floor is not remembered either.
        {"turning speed",
         RotationSpeedPercent,
         {Int(-6000)},
         2,
         [](BuffScene& s, int32_t id) {
             EXPECT_EQ(s.Modifiers().RotationSpeed.Percent, 100);
             s.Detach(id);
             EXPECT_EQ(s.Modifiers().RotationSpeed.Percent, 12100);
         }},
        {"bonus stacks",
         BuffAddStack,
         {Int(2)},
         5,
         [](BuffScene& s, int32_t id) {
             EXPECT_EQ(s.Modifiers().BuffAddStack.Constant, 2);
             s.Detach(id);
             EXPECT_EQ(s.Modifiers().BuffAddStack.Constant, 0);
         }},
        {"granted by a kill",
         AttachBuffByKill,
         {Ref(kToken), Int(3)},
         2,
         [](BuffScene& s, int32_t id) { ExpectGrantsOn(s, id, Special::OnKill); }},
        {"granted by a block",
         AttachBuffByBlock,
         {Ref(kToken), Int(3)},
         2,
         [](BuffScene& s, int32_t id) { ExpectGrantsOn(s, id, Special::OnBlock); }},
        {"granted by loot",
         AttachBuffByGetLoot,
         {Ref(kToken), Int(3)},
         2,
         [](BuffScene& s, int32_t id) { ExpectGrantsOn(s, id, Special::OnGetLoot); }},
        {"treasure", TreasureBall, {}, 1, [](BuffScene& s, int32_t) { ExpectUntouched(s); }},
        {"guard",
         DamageReduce,
         {Int(3000)},
         2,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.Modifiers().GuardRatio.Constant, 6000); }},
        {"hit points, constant, once",
         HPConstant,
         {Int(-30), Every(0)},
         3,
         [](BuffScene& s, int32_t id) {
             ASSERT_EQ(s.S().PlayerDamagedCommandBuffer.Count(), 1);
             EXPECT_EQ(s.S().PlayerDamagedCommandBuffer.Peek(),
                       (PlayerDamagedCommand{kFrame, kSource, kTarget, DamageType::Buff, id, 90}));
             s.Attach(id, 1);
             EXPECT_EQ(s.S().PlayerDamagedCommandBuffer.Count(), 1);
         }},
        {"hit points, percent, every ten frames",
         HPPercent,
         {Int(500), Every(10)},
         2,
         [](BuffScene& s, int32_t) {
             s.Character().HP = 500;
             BuffSystem::UpdateBuff(kFrame + 9, s.S());
             EXPECT_TRUE(s.S().HealEventBuffer.empty());
             BuffSystem::UpdateBuff(kFrame + 10, s.S());
             EXPECT_EQ(s.Character().HP, 600);
             ASSERT_EQ(s.S().HealEventBuffer.Count(), 1);
             EXPECT_EQ(s.S().HealEventBuffer.Peek().Value, 100);
         }},
        {"invisible",
         Invisible,
         {},
         1,
         [](BuffScene& s, int32_t id) {
             EXPECT_FALSE(s.Character().CanBeTarget);
             s.Detach(id);
             EXPECT_TRUE(s.Character().CanBeTarget);
         }},
        // The first clone of all records no buff, so its buff's end leaves it standing.
        {"shadow clone",
         ShadowClone,
         {Vec({1_fx, 0_fx, 0_fx})},
         1,
         [](BuffScene& s, int32_t id) {
             ASSERT_EQ(s.S().ShadowCloneStore.Count(), 1);
             const GameCore::ShadowClone clone =
                 s.S().ShadowCloneStore.UnsafeGetComponentData(*s.S().ShadowCloneStore.begin());
             EXPECT_EQ(clone.OwnerPlayer, kTarget);
             EXPECT_EQ(clone.BuffDataID, -1);
             EXPECT_EQ(clone.LocalPosition, (FixVec3{1_fx, 0_fx, 0_fx}));
             s.Detach(id);
             EXPECT_EQ(s.S().ShadowCloneStore.Count(), 1);
         }},
        {"another buff at once",
         AttachBuffByTime,
         {Ref(kToken), Every(0)},
         2,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.StackOf(kToken), 2); }},
        {"a projectile",
         CreateProjectile,
         {Ref(Ids::Bolt), Every(0), Vec({0_fx, 0_fx, 1_fx}), Fix(0_fx)},
         1,
         [](BuffScene& s, int32_t) {
             ASSERT_EQ(s.S().SpawnProjectileCommandBuffer.Count(), 1);
             const SpawnProjectileCommand& spawn = s.S().SpawnProjectileCommandBuffer.Peek();
             EXPECT_EQ(spawn.PlayerIndex, kSource);
             EXPECT_EQ(spawn.TeamID, s.S().Players[kSource].TeamID);
             EXPECT_EQ(spawn.ProjectileID, Ids::Bolt);
             EXPECT_EQ(spawn.Transform.Position, OnFloor(0_fx, 1_fx));
         }},
        {"currency",
         GetConcurrency,
         {Int(10)},
         3,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.S().PlayerCurrencies[kTarget], 50 + 30); }},
        {"a stun",
         ChangePlayerAction,
         {Int(2), Every(0)},
         1,
         [](BuffScene& s, int32_t) { EXPECT_EQ(s.S().PlayerActionStates[kTarget].ActionDataID, Ids::Stun); }},
        {"another buff at the end",
         AttachBuffByEnd,
         {Ref(kToken)},
         3,
         [](BuffScene& s, int32_t id) {
             EXPECT_EQ(s.StackOf(kToken), 0);
             s.Detach(id);
             BuffSystem::HandleBuffAttachCommand(kFrame, s.S());
             EXPECT_EQ(s.StackOf(kToken), 3);
         }},
        // Without the obstacle that gave it, a kill does nothing.
        {"an obstacle's trigger",
         TriggerObstacleByKill,
         {},
         1,
         [](BuffScene& s, int32_t) {
             s.Notify(Special::OnKill);
             EXPECT_TRUE(s.S().ObstacleEventBuffer.empty());
             ExpectUntouched(s);
         }},
        {"the tutorial", TriggerTutorial, {}, 1, [](BuffScene& s, int32_t) { ExpectUntouched(s); }},
    };
    return rows;
}

TEST(BuffInstructions, EachTypeDoesItsPart) {
    FixtureData data;
    data.Add(PlainBuff(kToken));
    for (size_t row = 0; row < Rows().size(); ++row)
        data.Add(PlainBuff(kFirstRow + static_cast<int32_t>(row), {{Rows()[row].Type, Rows()[row].Params}}));

    std::set<BuffInstructionType> covered;
    for (size_t row = 0; row < Rows().size(); ++row) {
        const Row& test = Rows()[row];
        SCOPED_TRACE(test.Name);
        covered.insert(test.Type);
        BuffScene scene(data);
        const int32_t id = kFirstRow + static_cast<int32_t>(row);
        scene.Attach(id, test.Stack);
        ASSERT_EQ(scene.StackOf(id), test.Stack);
        test.Then(scene, id);
    }
    // Every type with a behaviour, and no other.
    EXPECT_EQ(covered.size(), BuffFactory::InstructionBehaviours().size());
    EXPECT_EQ(covered.size(), 29u);
    EXPECT_FALSE(covered.contains(BuffInstructionType::Trigger));
    EXPECT_EQ(BuffFactory::InstructionBehaviour(BuffInstructionType::Trigger), nullptr);
}

TEST(BuffInstructions, GiveOwnerlessProjectilesForBuffsWithoutSource) {
    FixtureData data;
    data.Add(PlainBuff(kFirstRow, {{BuffInstructionType::CreateProjectile,
                                    {Ref(Ids::Bolt), Every(0), Vec(FixVec3::Zero), Fix(0_fx)}}}));
    BuffScene scene(data);
    scene.Attach(kFirstRow, 1, -1);
    ASSERT_EQ(scene.S().SpawnProjectileCommandBuffer.Count(), 1);
    const SpawnProjectileCommand& spawn = scene.S().SpawnProjectileCommandBuffer.Peek();
    EXPECT_EQ(spawn.PlayerIndex, -1);
    EXPECT_EQ(spawn.TeamID, -1);
    EXPECT_EQ(spawn.CameraTilt, 0_fx);
}

TEST(BuffInstructions, SkipThoseWithTooFewParameters) {
    FixtureData data;
    data.Add(PlainBuff(
        kFirstRow, {{BuffInstructionType::DamageOutputConstant, {}}, {BuffInstructionType::HPConstant, {Int(-30)}}}));
    BuffScene scene(data);
    LogCapture log;
    scene.Attach(kFirstRow, 1);
    ASSERT_EQ(scene.StackOf(kFirstRow), 1);
    EXPECT_EQ(log.Errors().size(), 2u);
    BuffSystem::UpdateBuff(kFrame + 100, scene.S());
    scene.Detach(kFirstRow);
    EXPECT_EQ(scene.Modifiers(), PlayerModifier::Default);
    EXPECT_TRUE(scene.S().PlayerDamagedCommandBuffer.empty());
}

} // namespace
} // namespace Dravik::ZQ::GameCore

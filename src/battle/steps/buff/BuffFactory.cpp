/*
 * Holds the table of instruction behaviours and the functions through which buffs are requested,
 * removed and checked. Attaching and detaching only append commands to two buffers in the state,
 * so the buff store can be walked while requests are made and still shows the old stacks until the
 * commands are carried out. The overloads that select several buffs share one walk over the store,
 * and the handling of a death is built from the same attach and detach calls. CanAttach settles
 * stacking and priority against the buffs the target already has.
 */
#include "battle/steps/buff/BuffFactory.h"

#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffInstructionBehaviours.h"

#include <utility>

namespace Dravik::ZQ::GameCore::BuffFactory {

namespace {

/// One shared behaviour per instruction type. Built before any battle runs and only read afterwards, from every thread.
std::span<const BehaviourEntry> BuildTable() {
    using enum BuffInstructionType;
    // The table stores plain pointers to these objects, so they need static storage. They are
    // const and shared by all buffs of a type, so anything that belongs to a single buff has to
    // live in the game state. A new type needs both an object here and a row below.
    static const NoneBuff none;
    static const DamageInputConstantBuff damageInputConstant;
    static const DamageInputPercentBuff damageInputPercent;
    static const DamageOutputConstantBuff damageOutputConstant;
    static const DamageOutputPercentBuff damageOutputPercent;
    static const MaxHPConstantBuff maxHPConstant;
    static const MaxHPPercentBuff maxHPPercent;
    static const MaxAPConstantBuff maxAPConstant;
    static const MaxAPPercentBuff maxAPPercent;
    static const MovementSpeedConstantBuff movementSpeedConstant;
    static const MovementSpeedPercentBuff movementSpeedPercent;
    static const RotationSpeedPercentBuff rotationSpeedPercent;
    static const BuffAddStackBuff buffAddStack;
    static const AttachBuffByKillBuff attachBuffByKill;
    static const AttachBuffByBlockBuff attachBuffByBlock;
    static const AttachBuffByGetLootBuff attachBuffByGetLoot;
    static const TreasureBallBuff treasureBall;
    static const DamageReduceBuff damageReduce;
    static const HPConstantBuff hpConstant;
    static const HPPercentBuff hpPercent;
    static const InvisibleBuff invisible;
    static const ShadowCloneBuff shadowClone;
    static const AttachBuffByTimeBuff attachBuffByTime;
    static const CreateProjectileBuff createProjectile;
    static const GetCurrencyBuff getCurrency;
    static const ChangePlayerActionBuff changePlayerAction;
    static const AttachBuffByEndBuff attachBuffByEnd;
    static const TriggerObstacleByKillBuff triggerObstacleByKill;
    // The qualification is needed because the using-declaration above brings in an enumerator of
    // the same name, which hides the class.
    static const GameCore::TriggerTutorial triggerTutorial;

    static const BehaviourEntry kTable[] = {
        {None, &none},
        {DamageInputConstant, &damageInputConstant},
        {DamageInputPercent, &damageInputPercent},
        {DamageOutputConstant, &damageOutputConstant},
        {DamageOutputPercent, &damageOutputPercent},
        {MaxHPConstant, &maxHPConstant},
        {MaxHPPercent, &maxHPPercent},
        {MaxAPConstant, &maxAPConstant},
        {MaxAPPercent, &maxAPPercent},
        {MovementSpeedConstant, &movementSpeedConstant},
        {MovementSpeedPercent, &movementSpeedPercent},
        {RotationSpeedPercent, &rotationSpeedPercent},
        {BuffAddStack, &buffAddStack},
        {AttachBuffByKill, &attachBuffByKill},
        {AttachBuffByBlock, &attachBuffByBlock},
        {AttachBuffByGetLoot, &attachBuffByGetLoot},
        {TreasureBall, &treasureBall},
        {DamageReduce, &damageReduce},
        {HPConstant, &hpConstant},
        {HPPercent, &hpPercent},
        {Invisible, &invisible},
        {ShadowClone, &shadowClone},
        {AttachBuffByTime, &attachBuffByTime},
        {CreateProjectile, &createProjectile},
        {GetConcurrency, &getCurrency},
        {ChangePlayerAction, &changePlayerAction},
        {AttachBuffByEnd, &attachBuffByEnd},
        {TriggerObstacleByKill, &triggerObstacleByKill},
        {TriggerTutorial, &triggerTutorial},
    };
    return kTable;
}

// Built while the program starts rather than in the first battle frame, which may run on a worker.
[[maybe_unused]] const std::span<const BehaviourEntry> kTableBuilt = BuildTable();

// A template, so that the lambdas below are called directly without being wrapped in a
// std::function.
template <typename Predicate>
void DetachWhere(GameState& state, const Predicate& choose) {
    for (const Entity entity : state.BuffStore) {
        if (choose(state.BuffStore.UnsafeGetComponentData(entity)))
            DetachBuff(entity, state);
    }
}

} // namespace

// The table is made of function-local statics, so later calls return the same one, and a call from
// another static initializer that runs before kTableBuilt still finds it complete.
std::span<const BehaviourEntry> InstructionBehaviours() {
    return BuildTable();
}

const IBuffInstructionBehaviour* InstructionBehaviour(BuffInstructionType type) {
    for (const auto& [entryType, behaviour] : InstructionBehaviours()) {
        if (entryType == type)
            return behaviour;
    }
    return nullptr;
}

// Callers get one null check for both cases, an unknown type and too few parameters, so a
// behaviour obtained here can index its required parameters without testing the length.
const IBuffInstructionBehaviour* UsableBehaviour(const BuffInstructionData& instruction) {
    const IBuffInstructionBehaviour* behaviour = InstructionBehaviour(instruction.InstructionType);
    if (behaviour && instruction.Params.Length() < behaviour->RequiredParameterCount())
        return nullptr;
    return behaviour;
}

// Nothing is checked here; the values are queued as given, and a source, target or source buff of
// -1 stands for none.
void AttachBuff(int32_t buffID, int32_t stack, int32_t source, int32_t target, int32_t sourceBuff,
                Entity sourceObstacleEntity, GameState& state) {
    state.BuffAttachCommandBuffer.Enqueue({buffID, stack, source, target, sourceBuff, sourceObstacleEntity});
}

// The count is read at the time of the request, so the command carries the stack the buff has now.
void DetachBuff(Entity entity, GameState& state) {
    if (const auto buff = state.BuffStore.TryGetComponentData(entity))
        DetachBuff(entity, buff->Stack, state);
}

void DetachBuff(Entity entity, int32_t stack, GameState& state) {
    state.BuffDetachCommandBuffer.Enqueue({entity, stack});
}

void DetachBuff(const std::function<bool(const BuffState&)>& predicate, GameState& state) {
    DetachWhere(state, predicate);
}

// With design bits 011, a condition of 001 matches and 101 does not, as one bit is missing. A
// condition without bits matches each of the target's buffs that has design data.
void DetachBuff(int32_t target, BuffDetachCondition condition, GameState& state) {
    DetachWhere(state, [&](const BuffState& buff) {
        const BuffData* buffData = StaticDataManagerHelper::TryGetBuffData(buff.BuffID);
        return buffData && buff.Target == target && (buffData->DetachCondition & condition) == condition;
    });
}

// The source is ignored, so copies of the buff from different sources all go. Both arguments are
// plain integers, and swapping them still compiles.
void DetachBuff(int32_t buffID, int32_t targetPlayerIndex, GameState& state) {
    DetachWhere(state,
                [&](const BuffState& buff) { return buff.BuffID == buffID && buff.Target == targetPlayerIndex; });
}

// Returns true for any valid victim, even one without buffs; whether something was taken shows in
// robbedStack, which is reset first so that the early return leaves 0.
bool TransferAndEraseBuff(int32_t killerPlayerIndex, int32_t deadPlayerIndex, GameState& state, int32_t& robbedStack) {
    robbedStack = 0;
    if (deadPlayerIndex < 0)
        return false;
    for (const Entity entity : state.BuffStore) {
        const BuffState buff = state.BuffStore.UnsafeGetComponentData(entity);
        if (buff.Target != deadPlayerIndex)
            continue;
        const BuffData* buffData = StaticDataManagerHelper::TryGetBuffData(buff.BuffID);
        if (!buffData)
            continue;
        int32_t transferred = 0;
        if (buffData->KillTransfer) {
            // Rounds up, so at a rate of 0.5 a buff of 5 stacks passes on 3 and a single stack is
            // passed on whole.
            transferred = static_cast<int32_t>(Fix16::Ceiling(Fix16(buff.Stack) * state.Setting->BuffTransferRate));
            // Counted before the killer is checked, so the total includes stacks that no killer
            // receives.
            robbedStack += transferred;
            // The killer is entered as source as well as target, so the stacks do not keep the
            // victim's or the first giver's index.
            if (killerPlayerIndex >= 0)
                AttachBuff(buff.BuffID, transferred, killerPlayerIndex, killerPlayerIndex, -1, Entity::Null, state);
        }
        // A buff that does not outlive its holder goes whole: of 5 stacks with 3 passed on, the
        // other 2 are lost. One that does outlive him loses only the 3 and keeps 2, or keeps all 5
        // if it is not transferable.
        if (!buffData->RemainWhenDie)
            DetachBuff(entity, state);
        else if (buffData->KillTransfer)
            DetachBuff(entity, transferred, state);
    }
    return true;
}

void AttachKillAdditionalBuffs(int32_t killerPlayerIndex, GameState& state) {
    if (killerPlayerIndex < 0)
        return;
    // The source is -1, not the killer, so these stacks count as a different origin from stacks
    // taken off a victim. An id listed twice is queued twice.
    for (const int32_t buffID : state.Setting->KillAdditionalBuffs)
        AttachBuff(buffID, 1, -1, killerPlayerIndex, -1, Entity::Null, state);
}

// Walks the target's buffs once, looking both for the buff to stack onto and for rivals in the
// priority group. It attaches nothing itself; the answer is the return value together with the two
// output parameters.
bool CanAttach(int32_t buffID, int32_t source, int32_t target, int32_t& desiredStack, int32_t maxStack,
               const BuffPriorityData& priority, GameState& state, Entity& baseBuffEntity) {
    baseBuffEntity = Entity::Null;
    if (maxStack < 1 || desiredStack < 1)
        return false;

    int32_t baseStack = 0;
    for (const Entity entity : state.BuffStore) {
        const BuffState existing = state.BuffStore.UnsafeGetComponentData(entity);
        if (existing.Target != target)
            continue;
        const BuffData* existingData = StaticDataManagerHelper::TryGetBuffData(existing.BuffID);
        if (!existingData)
            continue;
        // Stacks merge only when both id and source match. The same id from another source is
        // treated like any other buff, so within a non-zero group it is a rival of equal weight.
        if (existing.BuffID == buffID && existing.Source == source) {
            baseBuffEntity = entity;
            baseStack = existing.Stack;
        } else if (existingData->Priority.Group == priority.Group && priority.Group != 0) {
            // A weaker buff gives way; a stronger one refuses the newcomer, whatever was already given way.
            if (priority.Weight < existingData->Priority.Weight) {
                // The output entity may already be set at this point, so on a refusal only the
                // return value and the zero stack count.
                desiredStack = 0;
                return false;
            }
            // Equal weight gives way too, so the newest of equals replaces the older one. Group 0
            // means no group, and its buffs coexist.
            DetachBuff(entity, state);
        }
    }
    // With a maximum of 5 and 3 stacks present, a request for 4 is cut to 2. At 5 present it
    // becomes 0 and the result is still true, so the caller has to look at the count as well.
    desiredStack = std::min(maxStack - baseStack, desiredStack);
    return true;
}

} // namespace Dravik::ZQ::GameCore::BuffFactory

/*
 * Carries out queued buff commands and feeds new ones into the same queues. The three Handle
 * functions empty their queues one command at a time, while the Update functions walk the buffs,
 * the players' actions and the frame's hits and ask `BuffFactory` for attaches and detaches. A
 * buff is a stored `BuffState` plus static `BuffData`, and the two are matched by instruction
 * index, so every loop must use the same index for both. Behaviours are called while the buff is
 * in the store, since some look it up by its entity. What they do to the buff store goes through
 * the queues, never directly.
 */
#include "battle/steps/buff/BuffSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/buff/IBuffInstructionBehaviour.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ::GameCore::BuffSystem {

namespace {

// Only logs: the skipping itself comes from `UsableBehaviour`, which the callers ask before each
// call. It runs when a buff is created and not when stacks are added, so one buff in play is not
// reported again with every re-stack.
void ReportShortInstructions(const BuffData& buffData) {
    for (const BuffInstructionData& instruction : buffData.Instructions) {
        const IBuffInstructionBehaviour* behaviour = BuffFactory::InstructionBehaviour(instruction.InstructionType);
        if (behaviour && instruction.Params.Length() < behaviour->RequiredParameterCount()) {
            FuncError("Buff {0}: a {1} instruction needs {2} parameters and has {3}; it does nothing.", buffData.BuffID,
                      EnumName(instruction.InstructionType), behaviour->RequiredParameterCount(),
                      instruction.Params.Length());
        }
    }
}

// Stores a new buff and then introduces it to its behaviours. `eventEntity` is an output: it
// receives the new entity, and stays as the caller set it when nothing is created.
void CreateBuff(const BuffAttachCommand& command, const BuffData& buffData, int32_t stack, int64_t simulateFrame,
                GameState& state, Entity& eventEntity) {
    BuffState buff{
        .BuffID = command.BuffID,
        .Stack = stack,
        .Source = command.Source,
        .Target = command.Target,
        .SourceBuffIndex = command.SourceBuffIndex,
        .SourceObstacleEntity = command.SourceObstacleEntity,
        .StartFrame = simulateFrame,
        .EndFrame = simulateFrame + buffData.Duration.LogicFrame(),
        .Instructions = {},
    };
    // Leaves before an entity is taken, so a refused or empty attach never occupies a slot in the
    // store.
    if (stack <= 0)
        return;

    ReportShortInstructions(buffData);
    const Entity entity = state.BuffStore.AddEntity();
    // The slot still holds the buff it had before, whose instruction array is taken over when nothing else refers to
    // it: a steady battle then creates buffs without allocating.
    buff.Instructions = state.BuffStore.UnsafeGetComponentData(entity).Instructions;
    // The stored copy has to let go of the array first. Otherwise the array would still count as
    // shared at the `Reset` below and could not be reused.
    state.BuffStore.UnsafeSetComponentData(entity, BuffState{});
    buff.Instructions.Reset(buffData.Instructions.size());
    // The stored buff shares the instruction array, so filling it afterwards fills the stored one.
    state.BuffStore.UnsafeSetComponentData(entity, buff);
    eventEntity = entity;
    // Runs after the buff is stored, because a behaviour such as `HPConstantBuff` reads the buff's
    // id back through the entity during `OnAttach`.
    for (int32_t index = 0; index < buffData.Instructions.Length(); ++index) {
        const BuffInstructionData& instruction = buffData.Instructions[index];
        // Recorded even for an instruction without a usable behaviour, which keeps the indices in
        // step with `BuffData`. The current frame counts as the last tick, so the first periodic
        // activation is a full interval away.
        buff.Instructions[index] = {simulateFrame, instruction.Params};
        if (const IBuffInstructionBehaviour* behaviour = BuffFactory::UsableBehaviour(instruction)) {
            behaviour->OnAttach(stack, buff.Source, buff.Target, instruction.Params, buff.StartFrame, simulateFrame,
                                state, entity);
            // A new buff also counts as a stack change from 0. Modifier behaviours act only here:
            // 3 stacks of an instruction worth 500 add 1500.
            behaviour->OnStackChange(0, stack, buff.Source, buff.Target, instruction.Params, buff.StartFrame,
                                     simulateFrame, state, entity);
        }
    }
}

// Adds stacks to a buff that exists already and renews its time. `OnAttach` is not called again,
// so effects that belong to the first attach do not repeat. `stack` may be 0 for a buff that is
// full, and then only the time, the tick frames and the parameters are renewed.
void AddToBuff(Entity baseEntity, const BuffData& buffData, int32_t stack, int64_t simulateFrame, GameState& state) {
    std::optional<BuffState> buff = state.BuffStore.TryGetComponentData(baseEntity);
    if (!buff)
        return;
    // The duration restarts and is not added to what was left: a buff of 60 frames attached at 100
    // and re-stacked at 130 ends at 190. `StartFrame` keeps the first attach.
    buff->EndFrame = simulateFrame + buffData.Duration.LogicFrame();
    buff->SetLastTickFrame(simulateFrame);
    for (int32_t index = 0; index < buffData.Instructions.Length(); ++index) {
        const BuffInstructionData& instruction = buffData.Instructions[index];
        buff->Instructions[index] = {simulateFrame, instruction.Params};
        if (const IBuffInstructionBehaviour* behaviour = BuffFactory::UsableBehaviour(instruction)) {
            // `buff->Stack` must still be the old count here, as the behaviour expects the stack
            // before the change and the difference. The sum is made after the loop.
            behaviour->OnStackChange(buff->Stack, stack, buff->Source, buff->Target, instruction.Params,
                                     buff->StartFrame, simulateFrame, state, baseEntity);
        }
    }
    buff->Stack += stack;
    state.BuffStore.UnsafeSetComponentData(baseEntity, *buff);
}

// Validates one attach command, then creates a buff or adds to one. The early returns for unknown
// data, an unknown target or a dead one report nothing, unlike a refusal by `CanAttach` further
// down.
void Attach(const BuffAttachCommand& command, int64_t simulateFrame, GameState& state) {
    const BuffData* buffData = StaticDataManagerHelper::TryGetBuffData(command.BuffID);
    if (!buffData)
        return;
    // Nobody of that index can hold a buff.
    if (!state.PlayerCharacterStates.HasIndex(command.Target))
        return;
    if (state.PlayerCharacterStates[command.Target].LifePhase == LifePhase::Dead && !buffData->RemainWhenDie)
        return;

    int32_t desired = command.Stack;
    // The bonus is that of the receiving player and applies to every attach of such a buff,
    // re-stacks included: a command of 2 with a bonus of 1 asks for 3.
    if (buffData->StackAddable)
        desired += state.PlayerModifiers[command.Target].BuffAddStack.Constant;

    // Stays Null unless a new buff is created, so the attach event of a re-stack or a refusal
    // carries no entity.
    Entity eventEntity = Entity::Null;
    Entity baseEntity = Entity::Null;
    // The answer comes in two parts: whether the attach may go ahead, and in `baseEntity` the buff
    // that takes the stacks. Null there means that a new buff is needed.
    const bool allowed = BuffFactory::CanAttach(command.BuffID, command.Source, command.Target, desired,
                                                buffData->MaxStack, buffData->Priority, state, baseEntity);
    if (allowed && baseEntity == Entity::Null)
        CreateBuff(command, *buffData, desired, simulateFrame, state, eventEntity);
    else if (allowed)
        AddToBuff(baseEntity, *buffData, desired, simulateFrame, state);

    // A negative count is not reported, but 0 is, even though no buff was created or grown by it.
    if (desired < 0)
        return;
    state.BuffEventBuffer.Enqueue(
        {eventEntity, simulateFrame, BuffEventType::Attach, command.BuffID, desired, command.Source, command.Target});
    state.BattleLogEventBuffer.Enqueue(
        BattleLogEventFactory::CreateAttachBuffEvent(simulateFrame, command.Target, command.BuffID, desired));
}

// Takes stacks off a buff, or removes it when the command asks for at least as many as it has. An
// entity without a buff is passed over silently, so a second command for the same buff does no
// harm.
void Detach(const BuffDetachCommand& command, int64_t simulateFrame, GameState& state) {
    const std::optional<BuffState> buff = state.BuffStore.TryGetComponentData(command.Entity);
    if (!buff)
        return;
    const BuffData* buffData = StaticDataManagerHelper::TryGetBuffData(buff->BuffID);
    if (!buffData)
        return;

    // Limited to the stacks that exist: 5 stacks and a command of 2 give -2 and leave 3, while 2
    // stacks and a command of 5 give -2 and remove the buff.
    const int32_t stackDiff = -std::min(buff->Stack, command.Stack);
    const bool whole = command.Stack >= buff->Stack;
    for (int32_t index = 0; index < buffData->Instructions.Length(); ++index) {
        const IBuffInstructionBehaviour* behaviour = BuffFactory::UsableBehaviour(buffData->Instructions[index]);
        if (!behaviour)
            continue;
        const BuffParams parameters = buff->Instructions[index].Parameters;
        // Uses the parameters kept with the buff, and always comes before `OnDetach`. Both calls
        // receive the stack as it was before this command.
        behaviour->OnStackChange(buff->Stack, stackDiff, buff->Source, buff->Target, parameters, buff->StartFrame,
                                 simulateFrame, state, command.Entity);
        if (whole) {
            behaviour->OnDetach(buff->Stack, buff->Source, buff->Target, parameters, buff->StartFrame, simulateFrame,
                                state, command.Entity);
        }
    }

    if (whole) {
        // Only after the loop, because `OnDetach` may still read the buff through its entity, as
        // `ShadowCloneBuff` does to find its clone.
        state.BuffStore.RemoveEntity(command.Entity);
    } else {
        // Only the stack changes: losing some stacks neither renews nor shortens the remaining
        // time.
        BuffState remaining = *buff;
        remaining.Stack -= command.Stack;
        state.BuffStore.UnsafeSetComponentData(command.Entity, remaining);
    }
    state.BuffEventBuffer.Enqueue(
        {command.Entity, simulateFrame, BuffEventType::Detach, buff->BuffID, stackDiff, buff->Source, buff->Target});
}

void Notify(const BuffSpecialCommand& command, int64_t simulateFrame, GameState& state) {
    using enum BuffSpecialCommand::SpecialCommandType;
    for (const Entity entity : state.BuffStore) {
        const BuffState buff = state.BuffStore.UnsafeGetComponentData(entity);
        // The buffs that hear of the event are those on the command's target, whoever gave them.
        if (buff.Target != command.Target)
            continue;
        const BuffData* buffData = StaticDataManagerHelper::TryGetBuffData(buff.BuffID);
        if (!buffData)
            continue;
        for (const BuffInstructionData& instruction : buffData->Instructions) {
            const IBuffInstructionBehaviour* behaviour = BuffFactory::UsableBehaviour(instruction);
            if (!behaviour)
                continue;
            switch (command.CommandType) {
            case OnKill:
                // Source and target come from the command and not from the buff, so a buff granted
                // in answer has the event's source as its own.
                behaviour->OnKill(buff.Stack, command.Source, command.Target, instruction.Params, simulateFrame, state,
                                  entity);
                break;
            case OnBlock:
                behaviour->OnBlock(buff.Stack, command.Source, command.Target, instruction.Params, simulateFrame, state,
                                   entity);
                break;
            case OnGetLoot:
                behaviour->OnGetLoot(buff.Stack, command.Source, command.Target, instruction.Params, simulateFrame,
                                     state, entity);
                break;
            }
        }
    }
}

bool CanTick(const GameState& state, int32_t target) {
    if (!state.PlayerCharacterStates.HasIndex(target))
        return false;
    const CharacterState& character = state.PlayerCharacterStates[target];
    return character.PhysicalPhase != PhysicalPhase::Incorporeal && character.LifePhase == LifePhase::Alive;
}

// Activates the instructions that are due, then asks for the buff's end if its time is up. An
// activation due on the last frame still happens: attached at 100 with interval 30 and duration
// 60, the buff activates at 130 and 160, and its detach is requested at 160.
void Tick(Entity entity, int64_t simulateFrame, GameState& state) {
    BuffState buff = state.BuffStore.UnsafeGetComponentData(entity);
    if (!CanTick(state, buff.Target))
        return;
    const BuffData* buffData = StaticDataManagerHelper::TryGetBuffData(buff.BuffID);
    if (!buffData)
        return;

    for (int32_t index = 0; index < buffData->Instructions.Length(); ++index) {
        const IBuffInstructionBehaviour* behaviour = BuffFactory::UsableBehaviour(buffData->Instructions[index]);
        if (!behaviour)
            continue;
        // Written through the shared array, into the stored buff.
        BuffInstructionState& instruction = buff.Instructions[index];
        const BuffParams parameters = instruction.Parameters;
        const int64_t interval = behaviour->GetInterval(parameters);
        // Counts from the last activation, and missed ones are not made up for. With interval 30
        // and a last tick at 100, a player who could not tick until 200 gets one activation then,
        // and the next at 230.
        if (interval > 0 && simulateFrame >= instruction.LastTickFrame + interval) {
            instruction.LastTickFrame = simulateFrame;
            behaviour->OnActivate(buff.Stack, buff.Source, buff.Target, parameters, buff.StartFrame, simulateFrame,
                                  state, entity);
        }
    }
    // Writes back the copy read at the start, so a direct change to this buff's stored component
    // during `OnActivate` would be lost.
    state.BuffStore.UnsafeSetComponentData(entity, buff);

    const int64_t duration = buffData->Duration.LogicFrame();
    // A negative duration never runs out, whereas 0 ends the buff at its first tick. `EndFrame`
    // does not move while ticks are held back, so an overdue buff ends at the first tick that is
    // allowed again.
    if (HasAll(buffData->DetachCondition, BuffDetachCondition::Duration) && duration >= 0 &&
        simulateFrame >= buff.EndFrame)
        BuffFactory::DetachBuff(entity, state);
}

// The player is left out because the `Direct` flag covers them separately. The -1 says that no
// other buff granted this one.
void AttachToTeammates(const ActionBuffData& buff, int32_t player, GameState& state) {
    const int32_t team = state.Players[player].TeamID;
    if (!state.TeamInfos.HasIndex(team))
        return;
    for (const int32_t member : state.TeamInfos[team].MemberIDs) {
        if (member != player)
            BuffFactory::AttachBuff(buff.BuffID, buff.BuffStack, player, member, -1, Entity::Null, state);
    }
}

} // namespace

void HandleBuffDetachCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.BuffDetachCommandBuffer.TryDequeue())
        Detach(*command, simulateFrame, state);
}

void HandleBuffAttachCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.BuffAttachCommandBuffer.TryDequeue())
        Attach(*command, simulateFrame, state);
}

void HandleBuffSpecialCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.BuffSpecialCommandBuffer.TryDequeue())
        Notify(*command, simulateFrame, state);
}

void UpdateBuff(int64_t simulateFrame, GameState& state) {
    for (const Entity entity : state.BuffStore)
        Tick(entity, simulateFrame, state);
}

void UpdateActionBuff(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerActionStates.Length(); ++player) {
        const ActionState& action = state.PlayerActionStates[player];
        // A frame count that stands still would otherwise match the same attach frame at every
        // call and attach the buff again.
        if (action.IsFreeze)
            continue;
        const ActionData* actionData = StaticDataManagerHelper::TryGetActionData(action.ActionDataID);
        if (!actionData)
            continue;
        for (const ActionBuffData& buff : actionData->Buffs) {
            // An exact match, so the buff is given once as the action passes that frame, not for
            // the rest of the action.
            if (buff.BuffAttachFrame.LogicFrame() != action.FrameInAction)
                continue;
            if (HasAll(buff.Flags, ActionBuffFlags::Direct))
                BuffFactory::AttachBuff(buff.BuffID, buff.BuffStack, player, player, -1, Entity::Null, state);
            if (HasAll(buff.Flags, ActionBuffFlags::MateDirect))
                AttachToTeammates(buff, player, state);
        }
    }
}

void UpdateHitHurtBuff(int64_t /*simulateFrame*/, GameState& state) {
    for (const HitResult& hit : state.HitResults) {
        const int32_t source = hit.SourcePlayerIndex;
        const int32_t target = hit.TargetPlayerIndex;
        // An ownerless projectile has no player behind it.
        if (source < 0 || target < 0)
            continue;
        // This is the action the source is in now, and its current frame is what the window below
        // is tested against.
        const ActionState& action = state.PlayerActionStates[source];
        const ActionData* actionData = StaticDataManagerHelper::TryGetActionData(action.ActionDataID);
        if (!actionData)
            continue;
        const bool teammates = state.Players[source].TeamID == state.Players[target].TeamID;
        for (const ActionBuffData& buff : actionData->Buffs) {
            const int64_t first = buff.BuffAttachFrame.LogicFrame();
            // Both ends count: a buff with attach frame 10 and a hit box of 5 frames is given on
            // frames 10 to 15.
            const int64_t last = first + hit.HitBoxData.Interval.Duration.LogicFrame();
            if (action.FrameInAction < first || action.FrameInAction > last)
                continue;
            // A player who hits themselves shares their own team, so that case falls under
            // `MateHit`.
            if ((HasAll(buff.Flags, ActionBuffFlags::EnemyHit) && !teammates) ||
                (HasAll(buff.Flags, ActionBuffFlags::MateHit) && teammates))
                BuffFactory::AttachBuff(buff.BuffID, buff.BuffStack, source, target, -1, Entity::Null, state);
        }
    }
}

} // namespace Dravik::ZQ::GameCore::BuffSystem

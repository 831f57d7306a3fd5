#pragma once

#include "battle/data/RecordDeclarations.h"
#include "battle/state/Entity.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace Dravik::ZQ::GameCore {

class IBuffInstructionBehaviour;
struct BuffState;
struct GameState;

/// The only way to give or take buffs. Every request waits in a queue: detaches are carried out by step 5, attaches by
/// step 6, so nothing changes the buff store while a step walks it.
namespace BuffFactory {

/// Queues the attach. A request from steps 0 to 6 is carried out in the same frame, a later one in the next.
void AttachBuff(int32_t buffID, int32_t stack, int32_t source, int32_t target, int32_t sourceBuff,
                Entity sourceObstacleEntity, GameState& state);

/// Every stack of the buff; nothing for an entity that is not in the buff store.
void DetachBuff(Entity entity, GameState& state);
void DetachBuff(Entity entity, int32_t stack, GameState& state);
/// Each buff that the predicate chooses, whole, in store order.
void DetachBuff(const std::function<bool(const BuffState&)>& predicate, GameState& state);
/// The target's buffs whose design detach condition holds every bit of `condition`.
void DetachBuff(int32_t target, BuffDetachCondition condition, GameState& state);
/// Every buff of that id on the target.
void DetachBuff(int32_t buffID, int32_t targetPlayerIndex, GameState& state);

/// At a death: the killer takes part of the victim's transferable stacks, and the victim loses what does not outlive
/// him. False for a victim of -1.
bool TransferAndEraseBuff(int32_t killerPlayerIndex, int32_t deadPlayerIndex, GameState& state, int32_t& robbedStack);
/// One stack of each of the setting's kill rewards for the killer.
void AttachKillAdditionalBuffs(int32_t killerPlayerIndex, GameState& state);

/// Whether an attach may go ahead, and onto which buff it stacks (the null entity for a new one). May lower
/// `desiredStack`, and queues the detach of weaker buffs of the same priority group.
bool CanAttach(int32_t buffID, int32_t source, int32_t target, int32_t& desiredStack, int32_t maxStack,
               const BuffPriorityData& priority, GameState& state, Entity& baseBuffEntity);

using BehaviourEntry = std::pair<BuffInstructionType, const IBuffInstructionBehaviour*>;

/// One shared behaviour for each instruction type that has one, in the order of the types.
std::span<const BehaviourEntry> InstructionBehaviours();
/// Null for a type without a behaviour.
const IBuffInstructionBehaviour* InstructionBehaviour(BuffInstructionType type);
/// Null also when the instruction has fewer parameters than its behaviour reads.
const IBuffInstructionBehaviour* UsableBehaviour(const BuffInstructionData& instruction);

} // namespace BuffFactory

} // namespace Dravik::ZQ::GameCore

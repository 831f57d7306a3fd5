/*
 * Implements the buff instructions that act on the battle itself: granting other buffs, changing
 * health, hiding a player, forcing an action, spawning projectiles and keeping shadow clones. The
 * buff steps call the hooks, and the periodic kinds funnel both attach and tick into one
 * `ApplyEffect`. Instances keep nothing between calls, so whatever must be undone later is found
 * again from the game state, by the granting buff's slot or by owner and buff id. Parameters are
 * read by fixed position, which relies on the caller having checked their count.
 */
#include "battle/data/CharacterData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/buff/BuffInstructionBehaviours.h"
#include "battle/steps/damage/BuffSystemUtility.h"
#include "battle/steps/projectile/SpawnProjectileCommandHelper.h"

namespace Dravik::ZQ::GameCore {

namespace {

// Multiplies as unsigned because signed overflow is undefined in C++, while this wraps modulo
// 2^32. Ordinary signed products come out as expected: 3 times -20 gives -60.
int32_t WrappingMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

/// -1 when the buff cannot be read.
int32_t BuffIDOf(const GameState& state, Entity buffEntity) {
    const auto buff = state.BuffStore.TryGetComponentData(buffEntity);
    return buff ? buff->BuffID : -1;
}

// Attaches without recording a granting buff, so the new buff does not go away with the one that
// caused it. `Grant` is the variant that keeps this tie.
void AttachOther(const BuffParams& parameters, int32_t stack, int32_t source, int32_t target, GameState& state) {
    BuffFactory::AttachBuff(parameters[0].ObjIDReference, stack, source, target, -1, Entity::Null, state);
}

} // namespace

// The stacks given scale with the stacks held: 2 stacks of a buff whose second parameter is 3 ask
// for 6. The slot index passed along is what `OnDetach` later searches for, so both must use the
// same value.
void GrantingBuff::Grant(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, GameState& state,
                         Entity buffEntity) {
    BuffFactory::AttachBuff(parameters[0].ObjIDReference, WrappingMultiply(stack, parameters[1].IntValue), source,
                            target, buffEntity.Index, Entity::Null, state);
}

// Takes back everything granted from this slot, on whichever player it sits. It runs only when the
// granting buff goes as a whole; losing some of its stacks leaves the granted buffs as they are.
void GrantingBuff::OnDetach(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                            int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                            Entity buffEntity) const {
    // The match is on the slot alone: the version of the granting buff is not recorded.
    BuffFactory::DetachBuff([&](const BuffState& buff) { return buff.SourceBuffIndex == buffEntity.Index; }, state);
}

// The three granting kinds differ only in the event they answer. `Notify` passes the event's own
// source and target, so the target is the holder of this buff and also receives the new one.
void AttachBuffByKillBuff::OnKill(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                  int64_t /*simulateFrame*/, GameState& state, Entity buffEntity) const {
    Grant(stack, source, target, parameters, state, buffEntity);
}

void AttachBuffByBlockBuff::OnBlock(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                    int64_t /*simulateFrame*/, GameState& state, Entity buffEntity) const {
    Grant(stack, source, target, parameters, state, buffEntity);
}

void AttachBuffByGetLootBuff::OnGetLoot(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                        int64_t /*simulateFrame*/, GameState& state, Entity buffEntity) const {
    Grant(stack, source, target, parameters, state, buffEntity);
}

// Works through attach and detach alone, so the number of stacks makes no difference.
void InvisibleBuff::OnAttach(int32_t /*stack*/, int32_t /*source*/, int32_t target, const BuffParams& /*parameters*/,
                             int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                             Entity /*buffEntity*/) const {
    state.PlayerCharacterStates[target].CanBeTarget = false;
}

void InvisibleBuff::OnDetach(int32_t /*stack*/, int32_t /*source*/, int32_t target, const BuffParams& /*parameters*/,
                             int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                             Entity /*buffEntity*/) const {
    state.PlayerCharacterStates[target].CanBeTarget = true;
}

// The period comes from the second parameter, which leaves the first to the concrete effect. A
// result below 1 means no ticking, and `OnAttach` then applies the effect at once.
int64_t PeriodicBuff::GetInterval(const BuffParams& parameters) const {
    return parameters[1].FrameUnitValue.LogicFrame();
}

void PeriodicBuff::OnActivate(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                              int64_t /*startFrame*/, int64_t simulateFrame, GameState& state,
                              Entity buffEntity) const {
    ApplyEffect(stack, source, target, parameters, simulateFrame, state, buffEntity);
}

// Together with `OnActivate` this gives each buff one of two patterns: a single effect at the
// attach, or one per interval. Re-stacking does not come through here, so a buff without an
// interval does not repeat its effect when stacks are added.
void PeriodicBuff::OnAttach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                            int64_t /*startFrame*/, int64_t simulateFrame, GameState& state, Entity buffEntity) const {
    // With an interval the first effect comes one interval after the attach, from the tick.
    if (GetInterval(parameters) < 1)
        ApplyEffect(stack, source, target, parameters, simulateFrame, state, buffEntity);
}

void AttachBuffByTimeBuff::ApplyEffect(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                       int64_t /*simulateFrame*/, GameState& state, Entity /*buffEntity*/) const {
    AttachOther(parameters, stack, source, target, state);
}

// The change is signed and grows with the stacks: 3 stacks of -20 make -60. A product of 0 is
// dropped before it reaches the health code.
void HPConstantBuff::ApplyEffect(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                 int64_t simulateFrame, GameState& state, Entity buffEntity) const {
    const int32_t change = WrappingMultiply(stack, parameters[0].IntValue);
    if (change != 0)
        BuffSystem::Utility::HealOrHurtPlayerHP(BuffIDOf(state, buffEntity), source, target, change, simulateFrame,
                                                state);
}

void HPPercentBuff::ApplyEffect(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                int64_t simulateFrame, GameState& state, Entity buffEntity) const {
    // The parameter is in hundredths of a percent, so 500 stands for 5%. Two stacks make about
    // 0.1, which for a maximum of 1000 is a change of 100.
    const Fix16 percent = Fix16(static_cast<float>(parameters[0].IntValue) * 0.0001f) * Fix16(stack);
    const int32_t buffID = BuffIDOf(state, buffEntity);
    if (percent == Fix16::Zero)
        return;
    // The maximum is read at each application, so a periodic effect follows later changes to it.
    const Fix16 maxHP(state.PlayerCharacterStates[target].MaxHP);
    const auto change = static_cast<int32_t>(Fix16::Round(percent * maxHP));
    BuffSystem::Utility::HealOrHurtPlayerHP(buffID, source, target, change, simulateFrame, state);
}

// Returns 0 for any other value, which `ApplyEffect` takes to mean that there is no action to
// start. A character whose data has no positive id for the action is treated the same way.
int32_t ChangePlayerActionBuff::GetActionDataID(PlayerAction action, const CharacterData& characterData) {
    switch (action) {
    case PlayerAction::Hurt: return characterData.HurtUpActionID;
    case PlayerAction::Stun: return characterData.StunActionID;
    case PlayerAction::Stumble: return characterData.StumbleActionID;
    }
    return 0;
}

void ChangePlayerActionBuff::ApplyEffect(int32_t /*stack*/, int32_t /*source*/, int32_t target,
                                         const BuffParams& parameters, int64_t simulateFrame, GameState& state,
                                         Entity /*buffEntity*/) const {
    const CharacterState& character = state.PlayerCharacterStates[target];
    // A dead player keeps the action they are in.
    if (character.LifePhase == LifePhase::Dead)
        return;
    const CharacterData* characterData = StaticDataManagerHelper::TryGetCharacterData(character.CharacterDataID);
    const int32_t requested = parameters[0].IntValue;
    // Checked before the cast to `PlayerAction`, so only the numbers 1 to 3 ever become a
    // requested action.
    if (!characterData || requested < 1 || requested > 3)
        return;
    const int32_t action = GetActionDataID(PlayerAction(requested), *characterData);
    if (action > 0)
        ActionSystem::ChangePlayerAction(simulateFrame, state, target, action, 0, 0, false);
}

// Combines two players: team and camera tilt come from the source, while the place is worked out
// from the target's transform. The spawn is only queued here.
void CreateProjectileBuff::ApplyEffect(int32_t /*stack*/, int32_t source, int32_t target, const BuffParams& parameters,
                                       int64_t /*simulateFrame*/, GameState& state, Entity /*buffEntity*/) const {
    // Buffs given by the system have no source: their projectiles belong to nobody, like those of map obstacles.
    const bool owned = source >= 0;
    // Guards the array accesses: with a source of -1, `Players` and `PlayerTransformAugments`
    // would be indexed out of range.
    const int32_t team = owned ? state.Players[source].TeamID : -1;
    const Fix16 cameraTilt = owned ? state.PlayerTransformAugments[source].CameraTilt : Fix16::Zero;
    const Transform spawnTransform{parameters[2].FixVec3Value, parameters[3].Fix16Value};
    state.SpawnProjectileCommandBuffer.Enqueue(
        SpawnProjectileCommandHelper::Generate(owned ? source : -1, team, parameters[0].ObjIDReference, cameraTilt,
                                               state.PlayerTransforms[target], spawnTransform));
}

// Runs whenever the buff is removed as a whole, be it by time or by a command, but not when it
// only loses stacks. The new buff gets the full stack count the old one had before the detach.
void AttachBuffByEndBuff::OnDetach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                                   int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                                   Entity /*buffEntity*/) const {
    AttachOther(parameters, stack, source, target, state);
}

void ShadowCloneBuff::OnAttach(int32_t /*stack*/, int32_t /*source*/, int32_t target, const BuffParams& parameters,
                               int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                               Entity buffEntity) const {
    // The buff's id is read only while walking the clones, so the first clone of all records -1. Servers do the same.
    int32_t buffID = -1;
    for (const Entity clone : state.ShadowCloneStore) {
        if (const auto buff = state.BuffStore.TryGetComponentData(buffEntity))
            buffID = buff->BuffID;
        const ShadowClone existing = state.ShadowCloneStore.UnsafeGetComponentData(clone);
        // At most one clone is kept per owner and recorded id, so a match ends the attach without
        // adding another.
        if (existing.OwnerPlayer == target && existing.BuffDataID == buffID)
            return;
    }
    state.ShadowCloneStore.AddEntity(ShadowClone{target, buffID, true, parameters[0].FixVec3Value},
                                     HitDetectionState{BoundState::Empty, BoundState::Empty});
}

void ShadowCloneBuff::OnDetach(int32_t /*stack*/, int32_t /*source*/, int32_t target, const BuffParams& /*parameters*/,
                               int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                               Entity buffEntity) const {
    // Still readable at this point because `Detach` removes the buff from the store only after its
    // behaviours have run.
    const int32_t buffID = BuffIDOf(state, buffEntity);
    for (const Entity clone : state.ShadowCloneStore) {
        const ShadowClone existing = state.ShadowCloneStore.UnsafeGetComponentData(clone);
        if (existing.BuffDataID != buffID || existing.OwnerPlayer != target)
            continue;
        const HitDetectionState bounds = state.ShadowCloneStore.UnsafeGetComponentData<HitDetectionState>(clone);
        // A negative index means that the bound has no node in the tree. Nodes must go before the
        // clone does, since their indices are stored only in its component and would otherwise be
        // lost with it.
        if (bounds.HitBoundState.NodexIndex >= 0)
            state.HitHurtAABBTree.Remove(bounds.HitBoundState.NodexIndex);
        if (bounds.HurtBoundState.NodexIndex >= 0)
            state.HitHurtAABBTree.Remove(bounds.HurtBoundState.NodexIndex);
        state.ShadowCloneStore.RemoveEntity(clone);
        // Stops at the first match, which also avoids walking on through the store after an entity
        // was removed from it.
        return;
    }
}

} // namespace Dravik::ZQ::GameCore

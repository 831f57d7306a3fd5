/*
 * Resolves the hits listed in HitResults and turns them into damage commands, events, energy and
 * reactions. HandleHitResult resets the players' per-frame reaction states, then sends a hit on a
 * projectile to the clash rules and a hit on a player to a parry, a guard or a normal hit. Damage
 * and projectile removal are queued, while reactions gather in PlayerPerFrameOnHitStates, where
 * several hits compete. ApplyPlayerOnHitState has to run afterwards, as it turns the winning
 * reaction into an action, a freeze and a velocity. A parry skips that gathering and changes
 * actions at once.
 */
#include "battle/steps/hit/HitHurtSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/buff/BuffFactory.h"

#include <cmath>

namespace Dravik::ZQ::GameCore::HitHurtSystem {

namespace {

using OwnerType = HitHurtNodeData::OwnerType;

int32_t LogicFrames(FrameUnit duration) {
    return static_cast<int32_t>(duration.LogicFrame());
}

// The index is not checked, so callers test a source that may be negative first. The result can be
// null, and each caller picks its own fallback.
const CharacterData* CharacterOf(const GameState& state, int32_t player) {
    return StaticDataManagerHelper::TryGetCharacterData(state.PlayerCharacterStates[player].CharacterDataID);
}

// Clamps to the range 0 to MaxEN: with EN 95, MaxEN 100 and a gain of 10 the result is 100, and a
// negative gain stops at 0.
void GainEnergy(CharacterState& character, Fix16 gain) {
    character.EN = Fix16Extension::Max(Fix16::Zero, Fix16Extension::Min(character.EN + gain, character.MaxEN));
}

/// Several hits in one frame end in the strongest reaction; among equals, the longest.
void WriteOnHitState(PerFrameOnHitState& onHitState, OnHitActionType type, int32_t duration, int32_t hitStop) {
    // The numeric order of OnHitActionType is the priority, so reordering the enum changes which
    // reaction wins. A stronger type replaces both numbers even when its own are shorter. Equal
    // types take each maximum separately: 20 frames with stop 5, then 12 frames with stop 8, end
    // as 20 with stop 8.
    if (onHitState.OnHitActionType < type) {
        onHitState.OnHitActionType = type;
        onHitState.OnHitOverrideDuration = duration;
        onHitState.OnHitStopFrames = hitStop;
    } else if (onHitState.OnHitActionType == type) {
        onHitState.OnHitOverrideDuration = std::max(onHitState.OnHitOverrideDuration, duration);
        onHitState.OnHitStopFrames = std::max(onHitState.OnHitStopFrames, hitStop);
    }
}

void React(PerFrameOnHitState& onHitState, OnHitActionType type, FrameUnit duration, FrameUnit hitStop) {
    // ApplyPlayerOnHitState passes over players without this flag, so an impulse written without a
    // call to React would have no effect.
    onHitState.IsHitInFrame = true;
    WriteOnHitState(onHitState, type, LogicFrames(duration), LogicFrames(hitStop));
}

/// The attacker is behind when it stands in the cone of full angle `angleRange` around the target's back.
bool IsFromBack(FixVec3 sourcePos, FixVec3 targetPos, const FixMatrix2& targetRot, Fix16 angleRange) {
    const FixVec3 toSource = (sourcePos - targetPos).Normalized();
    // Facing is built from M01 and M11 with no height, while toSource keeps its height, so an
    // attacker far above or below is less likely to count as behind.
    const FixVec3 facing = FixVec3{targetRot.M01, Fix16::Zero, targetRot.M11}.Normalized();
    // For a full angle of a quarter turn the limit is -cos(45°), about -0.707: an attacker
    // straight behind gives -1 and passes, one at the side gives 0 and does not.
    return FixVec3::Dot(toSource, facing) < -Fix16::Cos(angleRange * Fix16::Half);
}

bool Deflects(const HitResult& hit) {
    // One attribute in common is enough.
    return HasAny(hit.HitBoxData.Attributes, hit.HurtBoxData.DeflectAttributes);
}

/// What every hit that lands on a player, guarded or not, reports.
struct Blow {
    // Hit and Data are references to the caller's objects, so a Blow must not outlive the call
    // that builds it.
    const HitResult& Hit;
    const HitData& Data;
    FixVec3 TargetPosition;
    int32_t Damage;
    HitEventFlag Flags;
};

// Hit points are not touched here; the command carries the final damage, after modifiers.
void QueueDamage(int64_t frame, GameState& state, const Blow& blow) {
    const HitResult& hit = blow.Hit;
    state.PlayerDamagedCommandBuffer.Enqueue(
        {frame, hit.SourcePlayerIndex, hit.TargetPlayerIndex, DamageType::Normal, blow.Data.HitID, blow.Damage});
}

void QueueReports(int64_t frame, GameState& state, const Blow& blow) {
    const HitResult& hit = blow.Hit;
    const int32_t source = hit.SourcePlayerIndex;
    state.HitEventBuffer.Enqueue({frame, blow.Damage, source, hit.TargetPlayerIndex, blow.Data.HitID, hit.ContactPos,
                                  blow.TargetPosition, blow.Flags, DamageType::Normal, blow.Data.HitID});
    // A blow without an owning player has a negative source and no action to name, so it gets a
    // hit event but no battle log entry.
    if (source >= 0) {
        state.BattleLogEventBuffer.Enqueue(BattleLogEventFactory::CreateHitEvent(
            frame, source, state.PlayerActionStates[source].ActionDataID, blow.Damage));
    }
}

void QueueProjectileHit(int64_t frame, GameState& state, const Blow& blow) {
    const HitResult& hit = blow.Hit;
    // StrikeFrom has already spent a hit of this projectile by now, but it only queues the
    // removal, so the data can still be read for the event.
    const Projectile projectile = state.ProjectileStore.GetComponentDataOrZero(hit.SourceProjectileEntity);
    state.ProjectileHitEventBuffer.Enqueue(
        {frame, blow.Damage, projectile.ProjectileDataID, hit.SourcePlayerIndex, hit.TargetPlayerIndex});
}

void HitProjectile(GameState& state, const HitResult& hit) {
    // An unstoppable projectile survives whatever strikes it, before clash levels are compared.
    if (HasAll(hit.HurtBoxData.HurtFlags, HurtFlags::Unstoppable))
        return;
    const auto target = state.ProjectileStore.TryGetComponentData(hit.TargetProjectileEntity);
    if (!target)
        return;
    const ProjectileData* targetData = StaticDataManagerHelper::TryGetProjectileData(target->ProjectileDataID);
    if (!targetData)
        return;
    if (hit.SourceType == OwnerType::Projectile) {
        const auto source = state.ProjectileStore.TryGetComponentData(hit.SourceProjectileEntity);
        if (!source)
            return;
        const ProjectileData* sourceData = StaticDataManagerHelper::TryGetProjectileData(source->ProjectileDataID);
        // A tie goes to the striker: level 3 against 3 removes the target, level 2 against 3 does
        // not. When two equal projectiles each strike the other, both are therefore removed.
        if (!sourceData || sourceData->ClashLevel < targetData->ClashLevel)
            return;
    } else if (targetData->ClashLevel > 3) {
        // Strikes by players and shadow clones have no clash level of their own; they clear
        // projectiles up to level 3, and level 4 and above stay.
        return;
    }
    // The target keeps its hit counter and may still strike in this frame; step 74 takes it away.
    state.RemoveProjectileCommandBuffer.Enqueue({hit.TargetProjectileEntity});
}

// A parry deals no damage and changes actions directly, so a later hit in the same frame already
// meets the target in its new action. A reaction gathered from another hit can still replace that
// action in ApplyPlayerOnHitState.
void Parry(int64_t frame, GameState& state, const HitResult& hit, FixVec3 hitDirection) {
    constexpr int32_t kParryFreezeFrames = 60;
    constexpr int32_t kParriedDuration = 300;
    const int32_t source = hit.SourcePlayerIndex;
    const int32_t target = hit.TargetPlayerIndex;
    if (source >= 0) {
        // The source is the owning player even when a projectile or a clone struck, so the owner
        // is put into the parried action too. Without character data the action falls back to 0.
        const CharacterData* character = CharacterOf(state, source);
        ActionSystem::ChangePlayerAction(frame, state, source, character ? character->ParriedActionID : 0, 0,
                                         kParriedDuration, false);
        // Written after the action change, so the freeze holds whatever that call does to the
        // action state; it also replaces the hit stop that StrikeFrom gave a striking player.
        state.PlayerActionStates[source].FreezeFrames = kParryFreezeFrames;
        // hitDirection runs from the blow to the target, so the minus sign drives the attacker
        // back, at a speed of 10 whatever the distance was.
        state.PlayerCompositeMotions[source].ExternalVelocity = -hitDirection.Normalized() * Fix16(10);
    }
    if (target >= 0) {
        const CharacterData* character = CharacterOf(state, target);
        ActionSystem::ChangePlayerAction(frame, state, target, character ? character->ParryActionID : 0, 0, 0, false);
        state.PlayerActionStates[target].FreezeFrames = kParryFreezeFrames;
        state.ParryEventBuffer.Enqueue({frame, target, ParryEventType::Success, hit.ContactPos});
    }
}

void GuardHit(int64_t frame, GameState& state, const HitResult& hit, const HitData* hitData, FixVec3 hitDirection) {
    // Without hit data the guard costs nothing and reports nothing, though StrikeFrom has already
    // spent the projectile's hit or frozen the attacker.
    if (!hitData)
        return;
    const int32_t source = hit.SourcePlayerIndex;
    const int32_t target = hit.TargetPlayerIndex;
    const CharacterData* character = CharacterOf(state, target);

    const Fix16 guardRatio = character ? character->GuardRatio : Fix16::Zero;
    // The modifier is in ten-thousandths: a GuardRatio of 0.5 with a Constant of 2000 gives 0.5 -
    // 0.2 = 0.3, so about 30% of the damage passes the guard. The maximum with zero keeps a large
    // reduction from turning damage into healing.
    const Fix16 reduction(static_cast<float>(state.PlayerModifiers[target].GuardRatio.Constant) / 10000.0f);
    const Fix16 multiplier = Fix16Extension::Max(Fix16::Zero, guardRatio - reduction);
    const int32_t damage = GetModifiedDamage(state.PlayerModifiers, source, target, multiplier, hitData->Damage);

    GuardState& guard = state.PlayerGuardStates[target];
    guard.GuardValue = guard.GuardValue - Fix16(hitData->GuardDamage);
    OnHitActionType reaction = OnHitActionType::GuardStun;
    FrameUnit duration = hitData->GuardStunFrame;
    FrameUnit stop = hitData->HitStopFrame;
    HitEventFlag flags = HitEventFlag::Guard;
    // The guard breaks below zero, not at zero: 30 minus 30 still holds with GuardStun, 29 minus
    // 30 is crushed. A crushed guard is refilled to its maximum at once, so the next hit starts
    // from a full value.
    if (guard.GuardValue < Fix16::Zero) {
        guard.GuardValue = character ? character->MaxGuardValue : Fix16::Zero;
        guard.GuardRegenerateCoolDown = 0;
        reaction = OnHitActionType::GuardCrushed;
        duration = hitData->GuardCrushStunFrame;
        stop = hitData->GuardCrushStopFrame;
        flags = HitEventFlag::Guard | HitEventFlag::GuardCrush;
    }
    const bool deflect = Deflects(hit);
    if (deflect) {
        // The deflected stop replaces the guard stop and the crush stop alike, while the
        // defender's reaction and its duration stay as chosen above.
        stop = hitData->DeflectedStopFrame;
        flags |= HitEventFlag::Deflect;
    }

    // A blow from a projectile or a clone leaves its owner free: the deflect stun and the freeze
    // are meant for a player who struck in person.
    if (hit.SourceType == OwnerType::Player) {
        if (deflect) {
            state.BuffSpecialCommandBuffer.Enqueue({target, target, BuffSpecialCommand::SpecialCommandType::OnBlock});
            // The attacker's stun goes through the per-frame state, so it competes with whatever
            // else hits the attacker in this frame.
            React(state.PlayerPerFrameOnHitStates[source], OnHitActionType::GuardCrushed, hitData->DeflectedStunFrame,
                  hitData->DeflectedStopFrame);
        } else {
            // Replaces the plain hit stop set by StrikeFrom, so that after a crush attacker and
            // defender get the same stop.
            state.PlayerActionStates[source].FreezeFrames = LogicFrames(stop);
        }
    }

    PerFrameOnHitState& onHit = state.PlayerPerFrameOnHitStates[target];
    React(onHit, reaction, duration, stop);
    // Pushes add up over the hits of the frame, whichever reaction wins in the end.
    onHit.Impulse = onHit.Impulse + hitDirection.Normalized() * hitData->GuardPushBackStrength;

    if (source >= 0) {
        PlayerActionHitState& hitState = state.PlayerActionHitStates[source];
        // Hit outranks Guard: an action that has landed on one player stays Hit when another
        // player guards it.
        if (hitState != PlayerActionHitState::Hit)
            hitState = PlayerActionHitState::Guard;
        CharacterState& attacker = state.PlayerCharacterStates[source];
        // The owner may be dead by the time a projectile lands, and then gains no energy.
        if (attacker.LifePhase == LifePhase::Alive)
            GainEnergy(attacker, hitData->SourceENGainOnGuard);
    }
    GainEnergy(state.PlayerCharacterStates[target], hitData->TargetENGainOnGuard);

    const Blow blow{hit, *hitData, state.PlayerTransforms[target].Position, damage, flags};
    QueueDamage(frame, state, blow);
    QueueReports(frame, state, blow);
    if (hit.SourceType == OwnerType::Projectile)
        QueueProjectileHit(frame, state, blow);
}

void NormalHit(int64_t frame, GameState& state, const HitResult& hit, const HitData* hitData,
               const ActionData* targetAction, FixVec3 hitDirection, bool isFromBack) {
    if (!hitData)
        return;
    const int32_t source = hit.SourcePlayerIndex;
    const int32_t target = hit.TargetPlayerIndex;
    const CharacterData* character = CharacterOf(state, target);
    // Unstoppable targets still take damage and get the Immune flag; what they may be spared is
    // the reaction.
    const bool unstoppable = HasAll(hit.HurtBoxData.HurtFlags, HurtFlags::Unstoppable);
    const bool backstab = isFromBack && hitData->TriggerBackstab;
    const bool deflect = Deflects(hit);

    HitEventFlag flags = unstoppable ? HitEventFlag::Immune : HitEventFlag::None;
    if (backstab)
        flags |= HitEventFlag::Backstab;
    const int32_t baseDamage = backstab ? hitData->BackstabDamage : hitData->Damage;
    // Without action data the multiplier is zero, so the hit deals no damage but the rest of it
    // still runs.
    const Fix16 multiplier = targetAction ? targetAction->DamageTakenMultiplier : Fix16::Zero;
    const int32_t damage =
        deflect ? 0 : GetModifiedDamage(state.PlayerModifiers, source, target, multiplier, baseDamage);

    if (source >= 0 && state.PlayerCurrencies[source] < state.Setting->MaximumCurrency) {
        // Counted against the frames of the regular payout.
        int32_t& currencyFrame = state.PlayerCurrencyStates[source].Frame;
        currencyFrame -= static_cast<int32_t>(Fix16::Round(Fix16(damage) * state.Setting->DamageToCurrencyRatio));
    }

    DamageSustainState& sustain = state.PlayerDamageSustainStates[target];
    // Added before the cap is tested, so this hit counts towards its own launch.
    sustain.DamageSustained += damage;
    sustain.LastBeingHitFrame = frame;

    PerFrameOnHitState& onHit = state.PlayerPerFrameOnHitStates[target];
    // A player already stumbling takes the damage but keeps its action: no new reaction, no push
    // and no counter.
    const bool stumbling = character && state.PlayerActionStates[target].ActionDataID == character->StumbleActionID;
    const bool shrugsOff = unstoppable && !HasAll(hit.HitBoxData.HitFlags, HitFlags::BreakUnstoppable);
    if (hitData->OnHitType != OnHitActionType::None && !stumbling && !shrugsOff) {
        // Without character data the whole of the hit points may be taken before a launch.
        const Fix16 capPercentage = character ? character->DamageSustainCapPercentage : Fix16::One;
        const auto cap =
            static_cast<int32_t>(Fix16::Round(Fix16(state.PlayerCharacterStates[target].MaxHP) * capPercentage));
        // Reaching the cap is enough: with MaxHP 1000 and a cap of 0.25, 200 sustained plus a hit
        // of 50 gives 250, which is not under 250.
        const bool under = sustain.DamageSustained < cap;
        FrameUnit stop = hitData->HitStopFrame;
        // Past the cap the normal push is dropped in each branch below, so a launch keeps its own
        // force.
        bool pushBack = under;
        if (HasAny(hit.HitBoxData.Attributes, hit.HurtBoxData.CounteredByAttributes)) {
            // A counter is tested before the cap, so a countered target is crushed even when the
            // sustained damage would have launched it.
            stop = hitData->CounterHitStopFrame;
            flags |= HitEventFlag::Counter;
            if (source >= 0 && hit.SourceType == OwnerType::Player)
                state.PlayerActionStates[source].FreezeFrames = LogicFrames(stop);
            React(onHit, OnHitActionType::GuardCrushed, hitData->CounterHitStunFrame, stop);
        } else if (hit.HurtBoxData.OverrideHurtActionID >= 0) {
            // ReactionAction reads this ID only when OverridedByAction wins the frame; a stronger
            // reaction leaves it unused.
            onHit.OverrideHurtActionID = hit.HurtBoxData.OverrideHurtActionID;
            React(onHit, OnHitActionType::OverridedByAction, {}, stop);
        } else if (under) {
            React(onHit, hitData->OnHitType, backstab ? hitData->BackstabHitStunFrame : hitData->HitStunFrame, stop);
        } else {
            // Too much taken too fast: the target is thrown off its feet instead.
            onHit.Impulse = hitDirection.Normalized() * (character ? character->LaunchedForce : Fix16::Zero);
            React(onHit, OnHitActionType::Launched, {}, stop);
        }
        if (pushBack)
            onHit.Impulse = onHit.Impulse + hitDirection.Normalized() * hitData->PushBackStrength;
    }

    if (source >= 0) {
        // Written without a test, so it also replaces a Guard from an earlier hit.
        state.PlayerActionHitStates[source] = PlayerActionHitState::Hit;
        CharacterState& attacker = state.PlayerCharacterStates[source];
        if (attacker.LifePhase == LifePhase::Alive)
            GainEnergy(attacker, hitData->SourceENGainOnHit);
    }
    GainEnergy(state.PlayerCharacterStates[target], hitData->TargetENGainOnHit);

    // A deflected projectile or clone deals no damage either, but reports no Deflect flag and does
    // not stun its owner.
    if (deflect && hit.SourceType == OwnerType::Player) {
        React(state.PlayerPerFrameOnHitStates[source], OnHitActionType::GuardCrushed, hitData->DeflectedStunFrame,
              hitData->DeflectedStopFrame);
        flags |= HitEventFlag::Deflect;
    }

    const Blow blow{hit, *hitData, state.PlayerTransforms[target].Position, damage, flags};
    QueueReports(frame, state, blow);
    if (hit.SourceType == OwnerType::Projectile && source != -1)
        QueueProjectileHit(frame, state, blow);
    QueueDamage(frame, state, blow);

    // A negative ID means that the hit carries no buff; 0 is a valid ID.
    if (hitData->ApplyBuffID >= 0)
        BuffFactory::AttachBuff(hitData->ApplyBuffID, 1, source, target, -1, Entity::Null, state);
    // Reached at zero damage too, so a deflected hit still ends the target's buffs that detach on
    // Hurt.
    BuffFactory::DetachBuff(target, BuffDetachCondition::Hurt, state);
}

/// Where the blow came from. A projectile spends one of its hits; a player is held in hit stop.
FixVec3 StrikeFrom(GameState& state, const HitResult& hit, int32_t hitStop) {
    const int32_t source = hit.SourcePlayerIndex;
    switch (hit.SourceType) {
    case OwnerType::ShadowClone: {
        // SourceProjectileEntity holds the entity of whichever object struck, here a clone. Its
        // owner is not held in hit stop.
        const ShadowClone clone = state.ShadowCloneStore.GetComponentDataOrZero(hit.SourceProjectileEntity);
        return clone.GetWorldPosition(state.PlayerTransforms[source].Position,
                                      state.PlayerRotationStates[source].FacingRotation);
    }
    case OwnerType::Projectile: {
        Projectile projectile = state.ProjectileStore.GetComponentDataOrZero(hit.SourceProjectileEntity);
        // Spent before the outcome is known, so parried and guarded hits count as well. With a
        // counter of 2 the first hit leaves 1, and the second reaches 0 and queues the removal.
        if (--projectile.HitCounter <= 0) {
            projectile.Active = false;
            state.RemoveProjectileCommandBuffer.Enqueue({hit.SourceProjectileEntity});
        }
        // The projectile above is a copy; without this write the counter would start again at the
        // next hit.
        state.ProjectileStore.TrySetComponentData(hit.SourceProjectileEntity, projectile);
        return projectile.Transform.Position;
    }
    default: state.PlayerActionStates[source].FreezeFrames = hitStop; return state.PlayerTransforms[source].Position;
    }
}

void HitPlayer(int64_t frame, GameState& state, const HitResult& hit) {
    const int32_t target = hit.TargetPlayerIndex;
    const ActionData* targetAction =
        StaticDataManagerHelper::TryGetActionData(state.PlayerActionStates[target].ActionDataID);
    const HitData* hitData = StaticDataManagerHelper::TryGetHitData(hit.HitBoxData.HitDataID);
    const int32_t hitStop = hitData ? LogicFrames(hitData->HitStopFrame) : 0;

    // Comes before the choice of outcome, as each one needs the direction, and so that a parry, a
    // guard or a counter can overwrite the freeze it sets.
    const FixVec3 sourcePosition = StrikeFrom(state, hit, hitStop);
    const FixVec3 targetPosition = state.PlayerTransforms[target].Position;
    const FixVec3 hitDirection = targetPosition - sourcePosition;
    const bool isFromBack = IsFromBack(sourcePosition, targetPosition,
                                       state.PlayerRotationStates[target].FacingRotation, state.Setting->BackstabRange);
    // Direction plays no part here: a held guard also covers the back, unless the hit breaks
    // guards.
    const bool guarding = targetAction &&
                          HasAny(targetAction->Flags, ActionFlags::GuardPassive | ActionFlags::GuardActive) &&
                          state.PlayerButtonState[target].IsButtonsHolding(CompositeButtonCode::Guard) &&
                          !HasAll(hit.HitBoxData.HitFlags, HitFlags::BreakGuard);

    // A parry is tested first and does not look at BreakGuard, so it stops hits that would go
    // through a guard, but not from behind.
    const GuardState& guard = state.PlayerGuardStates[target];
    if (!guard.ParryCanceled && guard.ParryFrame >= 1 && !isFromBack)
        Parry(frame, state, hit, hitDirection);
    else if (guarding)
        GuardHit(frame, state, hit, hitData, hitDirection);
    else
        NormalHit(frame, state, hit, hitData, targetAction, hitDirection, isFromBack);
}

bool IsFriendlyFire(const GameState& state, const HitResult& hit) {
    const int32_t source = hit.SourcePlayerIndex;
    const int32_t target = hit.TargetPlayerIndex;
    // Also covers two ownerless projectiles, both with index -1, which do not clash with each
    // other.
    if (source == target)
        return true;
    // The sign tests protect the team lookup; a blow without an owner therefore hits players of
    // either side.
    return source >= 0 && target >= 0 && state.Players[source].TeamID == state.Players[target].TeamID;
}

int32_t ReactionAction(const CharacterData& character, const PerFrameOnHitState& onHit) {
    switch (onHit.OnHitActionType) {
    case OnHitActionType::HurtUp: return character.HurtUpActionID;
    case OnHitActionType::HurtDown: return character.HurtDownActionID;
    case OnHitActionType::Stun: return character.StunActionID;
    case OnHitActionType::Stumble: return character.StumbleActionID;
    case OnHitActionType::Launched: return character.LaunchedActionID;
    case OnHitActionType::GuardStun: return character.GuardStunActionID;
    case OnHitActionType::GuardCrushed: return character.GuardCrushedActionID;
    case OnHitActionType::OverridedByAction: return onHit.OverrideHurtActionID;
    default: return character.IdleActionID;
    }
}

} // namespace

void HandleHitResult(int64_t simulateFrame, GameState& state) {
    // Without this reset last frame's flag and impulse would be applied again, and new pushes
    // would pile on top.
    for (PerFrameOnHitState& onHit : state.PlayerPerFrameOnHitStates)
        onHit = PerFrameOnHitState::Default;
    for (const HitResult& hit : state.HitResults) {
        if (IsFriendlyFire(state, hit))
            continue;
        // Hits on other target types, such as shadow clones, are dropped.
        if (hit.TargetType == OwnerType::Projectile)
            HitProjectile(state, hit);
        else if (hit.TargetType == OwnerType::Player)
            HitPlayer(simulateFrame, state, hit);
    }
}

void ApplyPlayerOnHitState(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // Taken as a copy, so the values stay fixed while ChangePlayerAction works on the state.
        // Attackers stunned by a deflect come through here as well.
        const PerFrameOnHitState onHit = state.PlayerPerFrameOnHitStates[player];
        if (!onHit.IsHitInFrame || state.PlayerCharacterStates[player].LifePhase != LifePhase::Alive)
            continue;
        const CharacterData* character = CharacterOf(state, player);
        if (!character)
            continue;
        ActionSystem::ChangePlayerAction(simulateFrame, state, player, ReactionAction(*character, onHit), 0,
                                         onHit.OnHitOverrideDuration, false);
        state.PlayerActionStates[player].FreezeFrames = onHit.OnHitStopFrames;
        // Replaces the velocity rather than adding to it, so a reaction without an impulse stops
        // earlier external motion.
        state.PlayerCompositeMotions[player].ExternalVelocity = onHit.Impulse;
    }
}

// A record bars its hit group from striking the same target again, so dropping one too early would
// let a single swing land twice.
void RemoveExpiredHitRecords(int64_t /*simulateFrame*/, GameState& state) {
    state.HitRecords.RemoveWhere([&](const HitRecord& record) { return state.ExpiredHitRecordPredicate(record); });
}

// Percent and Constant are in ten-thousandths: 10000 percent leaves damage unchanged, a constant
// of 10000 adds one point. The first product is formed in uint32_t, where overflow wraps instead
// of being undefined.
int32_t GetModifiedDamage(const CheckedArray<PlayerModifier>& modifiers, int32_t sourceIndex, int32_t targetIndex,
                          Fix16 actionMultiplier, int32_t damage) {
    const Modifier output = sourceIndex >= 0 ? modifiers[sourceIndex].DamageOutput : Modifier::Default;
    const Modifier input = targetIndex >= 0 ? modifiers[targetIndex].DamageInput : Modifier::Default;
    // Peers compute this in single precision, in this order, with ties to even in the middle.
    const auto dealt = static_cast<int32_t>(static_cast<uint32_t>(damage) * static_cast<uint32_t>(output.Percent) +
                                            static_cast<uint32_t>(output.Constant));
    // Base 100 with output 12000 and constant 5000 gives 1205000, or 120.5, which rounds to the
    // even 120. An input of 10000 and 0 keeps 120, and an action multiplier of 0.5 makes it 60.
    const float scaled = std::nearbyint(static_cast<float>(dealt) * 0.0001f);
    const float taken = (static_cast<float>(input.Constant) + static_cast<float>(input.Percent) * scaled) * 0.0001f;
    return static_cast<int32_t>(Fix16::Round(Fix16(taken) * actionMultiplier));
}

} // namespace Dravik::ZQ::GameCore::HitHurtSystem

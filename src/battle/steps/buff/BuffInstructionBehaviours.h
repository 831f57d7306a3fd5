#pragma once

#include "battle/steps/buff/IBuffInstructionBehaviour.h"

namespace Dravik::ZQ::GameCore {

// One behaviour per instruction type, each with the parameters that it reads (P0 is the first). Every callback that a
// class does not declare does nothing.

/// No effect in the battle.
class NoneBuff final : public IBuffInstructionBehaviour {};
/// Carried by the treasure's buff, which only marks its holder.
class TreasureBallBuff final : public IBuffInstructionBehaviour {};
/// The tutorial screens watch for buffs that carry it.
class TriggerTutorial final : public IBuffInstructionBehaviour {};

/// Adds stack × P0.IntValue to one modifier of the target while the buff lasts. Percentages never fall below 0, and
/// nothing remembers what that clamp cut off.
class ModifierBuff : public IBuffInstructionBehaviour {
public:
    int32_t RequiredParameterCount() const override { return 1; }
    void OnStackChange(int32_t originalStack, int32_t stackDiff, int32_t source, int32_t target,
                       const BuffParams& parameters, int64_t startFrame, int64_t simulateFrame, GameState& state,
                       Entity buffEntity) const override;

protected:
    /// Changes the target's modifiers by `delta`.
    virtual void Apply(int32_t delta, int32_t target, GameState& state) const = 0;
};

#define ZQ_MODIFIER_BUFF(Name)                                                                                         \
    class Name final : public ModifierBuff {                                                                           \
    protected:                                                                                                         \
        void Apply(int32_t delta, int32_t target, GameState& state) const override;                                    \
    }

ZQ_MODIFIER_BUFF(DamageInputConstantBuff);
ZQ_MODIFIER_BUFF(DamageInputPercentBuff);
ZQ_MODIFIER_BUFF(DamageOutputConstantBuff);
ZQ_MODIFIER_BUFF(DamageOutputPercentBuff);
/// The maximum HP modifiers recompute the maximum at once, keeping the share of HP.
ZQ_MODIFIER_BUFF(MaxHPConstantBuff);
ZQ_MODIFIER_BUFF(MaxHPPercentBuff);
ZQ_MODIFIER_BUFF(MaxAPConstantBuff);
ZQ_MODIFIER_BUFF(MaxAPPercentBuff);
ZQ_MODIFIER_BUFF(MovementSpeedConstantBuff);
ZQ_MODIFIER_BUFF(MovementSpeedPercentBuff);
/// Lowers the share of damage that passes a guard.
ZQ_MODIFIER_BUFF(DamageReduceBuff);
/// Floored at 100, not at 0, so detaching can leave the player turning faster than before.
ZQ_MODIFIER_BUFF(RotationSpeedPercentBuff);

#undef ZQ_MODIFIER_BUFF

/// P0.IntValue more stacks for every stackable buff that the target receives, whatever this buff's own stack.
class BuffAddStackBuff final : public IBuffInstructionBehaviour {
public:
    int32_t RequiredParameterCount() const override { return 1; }
    void OnAttach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
    void OnDetach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
};

/// Attaches buff P0.ObjIDReference, stack × P1.IntValue stacks, when its event comes. What it handed out ends with it.
class GrantingBuff : public IBuffInstructionBehaviour {
public:
    int32_t RequiredParameterCount() const override { return 2; }
    void OnDetach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;

protected:
    static void Grant(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, GameState& state,
                      Entity buffEntity);
};

class AttachBuffByKillBuff final : public GrantingBuff {
public:
    void OnKill(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t simulateFrame,
                GameState& state, Entity buffEntity) const override;
};

class AttachBuffByBlockBuff final : public GrantingBuff {
public:
    void OnBlock(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t simulateFrame,
                 GameState& state, Entity buffEntity) const override;
};

class AttachBuffByGetLootBuff final : public GrantingBuff {
public:
    void OnGetLoot(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t simulateFrame,
                   GameState& state, Entity buffEntity) const override;
};

/// The target can be neither seen nor aimed at. Overlapping invisibilities are not counted: the first to end ends it.
class InvisibleBuff final : public IBuffInstructionBehaviour {
public:
    void OnAttach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
    void OnDetach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
};

/// An effect that repeats every P1 logic frames, or happens once at attach when P1 is under one frame.
class PeriodicBuff : public IBuffInstructionBehaviour {
public:
    int64_t GetInterval(const BuffParams& parameters) const override;
    void OnActivate(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                    int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
    void OnAttach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;

protected:
    virtual void ApplyEffect(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,
                             int64_t simulateFrame, GameState& state, Entity buffEntity) const = 0;
};

#define ZQ_PERIODIC_BUFF(Name, parameterCount)                                                                         \
    class Name final : public PeriodicBuff {                                                                           \
    public:                                                                                                            \
        int32_t RequiredParameterCount() const override { return parameterCount; }                                     \
                                                                                                                       \
    protected:                                                                                                         \
        void ApplyEffect(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters,                  \
                         int64_t simulateFrame, GameState& state, Entity buffEntity) const override;                   \
    }

/// Attaches buff P0.ObjIDReference with this buff's stack.
ZQ_PERIODIC_BUFF(AttachBuffByTimeBuff, 2);
/// Heals or hurts by stack × P0.IntValue.
ZQ_PERIODIC_BUFF(HPConstantBuff, 2);
/// Heals or hurts by stack × P0.IntValue ten-thousandths of the target's maximum HP.
ZQ_PERIODIC_BUFF(HPPercentBuff, 2);
/// Launches projectile P0.ObjIDReference from P2.FixVec3Value, turned by P3.Fix16Value, in the target's frame.
ZQ_PERIODIC_BUFF(CreateProjectileBuff, 4);

#undef ZQ_PERIODIC_BUFF

struct CharacterData;

/// Puts the target into its hurt (P0 = 1), stun (2) or stumble (3) action.
class ChangePlayerActionBuff final : public PeriodicBuff {
public:
    enum class PlayerAction : int32_t { Hurt = 1, Stun = 2, Stumble = 3 };

    int32_t RequiredParameterCount() const override { return 2; }
    /// 0 for any other action.
    static int32_t GetActionDataID(PlayerAction action, const CharacterData& characterData);

protected:
    void ApplyEffect(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t simulateFrame,
                     GameState& state, Entity buffEntity) const override;
};

/// When the buff ends, for whatever reason, buff P0.ObjIDReference takes its place with its whole stack.
class AttachBuffByEndBuff final : public IBuffInstructionBehaviour {
public:
    int32_t RequiredParameterCount() const override { return 1; }
    void OnDetach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
};

/// A kill by the holder activates the obstacle that gave the buff, while that still stands.
class TriggerObstacleByKillBuff final : public IBuffInstructionBehaviour {
public:
    void OnKill(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t simulateFrame,
                GameState& state, Entity buffEntity) const override;
};

/// Grants stack × P0.IntValue currency once, when the buff is made; later stacks grant nothing.
class GetCurrencyBuff final : public IBuffInstructionBehaviour {
public:
    int32_t RequiredParameterCount() const override { return 1; }
    void OnAttach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
};

/// A double of the target at offset P0.FixVec3Value that repeats the target's attacks.
class ShadowCloneBuff final : public IBuffInstructionBehaviour {
public:
    int32_t RequiredParameterCount() const override { return 1; }
    void OnAttach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
    void OnDetach(int32_t stack, int32_t source, int32_t target, const BuffParams& parameters, int64_t startFrame,
                  int64_t simulateFrame, GameState& state, Entity buffEntity) const override;
};

} // namespace Dravik::ZQ::GameCore

/*
 * Turns buff stacks into changes of the target's modifiers. Each stack change is multiplied by the
 * instruction's first parameter in `ModifierBuff::OnStackChange`, and the subclass adds the
 * product to one constant or percentage. Because the difference is signed, the same path serves
 * attach, re-stack and detach. Maximum HP and AP need a further call after the modifier has
 * changed, and the bonus to buff stacks works through attach and detach instead.
 */
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffInstructionBehaviours.h"
#include "battle/steps/damage/BuffSystemUtility.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {

namespace {

/// 32-bit wrap-around, as every peer computes it.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Unsigned arithmetic keeps overflow defined, and negative factors still work: -2 times 300 gives
// -600.
int32_t WrappingMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

void AddConstant(Modifier& modifier, int32_t delta) {
    modifier.Constant = WrappingAdd(modifier.Constant, delta);
}

// The limit is applied to the stored sum and not when the value is read: 1000 with a delta of
// -3000 is stored as 0. `floor` is the lowest percentage that may remain.
void AddPercent(Modifier& modifier, int32_t delta, int32_t floor = 0) {
    modifier.Percent = std::max(floor, WrappingAdd(modifier.Percent, delta));
}

// Returns a reference into the game state, so callers change the player's modifiers in place.
// `target` must be a valid player index.
PlayerModifier& ModifiersOf(GameState& state, int32_t target) {
    return state.PlayerModifiers[target];
}

} // namespace

// The original stack is not needed, since only the difference counts. With a parameter of 300,
// attaching 2 stacks adds 600, and detaching both passes -2 and adds -600.
void ModifierBuff::OnStackChange(int32_t /*originalStack*/, int32_t stackDiff, int32_t /*source*/, int32_t target,
                                 const BuffParams& parameters, int64_t /*startFrame*/, int64_t /*simulateFrame*/,
                                 GameState& state, Entity /*buffEntity*/) const {
    Apply(WrappingMultiply(stackDiff, parameters[0].IntValue), target, state);
}

void DamageInputConstantBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddConstant(ModifiersOf(state, target).DamageInput, delta);
}

void DamageInputPercentBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddPercent(ModifiersOf(state, target).DamageInput, delta);
}

void DamageOutputConstantBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddConstant(ModifiersOf(state, target).DamageOutput, delta);
}

void DamageOutputPercentBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddPercent(ModifiersOf(state, target).DamageOutput, delta);
}

void MaxHPConstantBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddConstant(ModifiersOf(state, target).MaxHP, delta);
    // Must follow the addition, because the utility is given only the player and has to find the
    // new modifier in the state. The other maximum HP and AP kinds keep the same order.
    BuffSystem::Utility::ApplyPlayerMaxHPModifier(target, state);
}

void MaxHPPercentBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddPercent(ModifiersOf(state, target).MaxHP, delta);
    BuffSystem::Utility::ApplyPlayerMaxHPModifier(target, state);
}

void MaxAPConstantBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddConstant(ModifiersOf(state, target).MaxAP, delta);
    BuffSystem::Utility::ApplyPlayerMaxAPModifier(target, state);
}

void MaxAPPercentBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddPercent(ModifiersOf(state, target).MaxAP, delta);
    BuffSystem::Utility::ApplyPlayerMaxAPModifier(target, state);
}

void MovementSpeedConstantBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddConstant(ModifiersOf(state, target).MovementSpeed, delta);
}

void MovementSpeedPercentBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    AddPercent(ModifiersOf(state, target).MovementSpeed, delta);
}

void DamageReduceBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    Modifier& guardRatio = ModifiersOf(state, target).GuardRatio;
    // The one constant here with a lower limit: a sum below 0 is stored as 0.
    guardRatio.Constant = std::max(0, WrappingAdd(guardRatio.Constant, delta));
}

void RotationSpeedPercentBuff::Apply(int32_t delta, int32_t target, GameState& state) const {
    // One percent of the base speed at the least, so that nobody is frozen in place.
    constexpr int32_t kMinPercent = 100;
    // With 3000 stored, a delta of -2950 would leave 50, so 100 is stored instead.
    AddPercent(ModifiersOf(state, target).RotationSpeed, delta, kMinPercent);
}

// Adds the parameter once per buff, however many stacks it has, and re-stacking changes nothing.
// `Attach` reads the bonus before it creates a buff, so this buff does not raise its own first
// stack count.
void BuffAddStackBuff::OnAttach(int32_t /*stack*/, int32_t /*source*/, int32_t target, const BuffParams& parameters,
                                int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                                Entity /*buffEntity*/) const {
    AddConstant(ModifiersOf(state, target).BuffAddStack, parameters[0].IntValue);
}

void BuffAddStackBuff::OnDetach(int32_t /*stack*/, int32_t /*source*/, int32_t target, const BuffParams& parameters,
                                int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& state,
                                Entity /*buffEntity*/) const {
    // Adds the wrapped negative of the same parameter, which cancels the addition made at the
    // attach exactly, even if the sum wrapped in between.
    AddConstant(ModifiersOf(state, target).BuffAddStack, WrappingMultiply(-1, parameters[0].IntValue));
}

} // namespace Dravik::ZQ::GameCore

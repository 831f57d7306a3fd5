/*
 * Applies what buffs do to a character's hit points and action points. Each maximum is rebuilt
 * from its raw value, so that repeated calls do not pile modifiers on an earlier result. Healing
 * changes the character at once, while harm joins the damage queue and meets death handling
 * together with all other damage.
 */
#include "battle/steps/damage/BuffSystemUtility.h"

#include "battle/data/BuffData.h"
#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffFactory.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore::BuffSystem::Utility {

void ApplyPlayerMaxHPModifier(int32_t playerIndex, GameState& state) {
    CharacterState& character = state.PlayerCharacterStates[playerIndex];
    // Taken before the maximum changes: 50 of 100 is a half, so a new maximum of 150 gives 75. The
    // floor of 1 below keeps this division from meeting zero in the next call.
    const Fix16 ratio = Fix16(character.HP) / Fix16(character.MaxHP);
    character.MaxHP = std::max(1, state.PlayerModifiers[playerIndex].MaxHP.GetModifiedValue(character.RawMaxHP));
    character.HP = static_cast<int32_t>(Fix16::Round(Fix16(character.MaxHP) * ratio));
}

void ApplyPlayerMaxAPModifier(int32_t playerIndex, GameState& state) {
    CharacterState& character = state.PlayerCharacterStates[playerIndex];
    const Fix16 ratio = character.AP / character.MaxAP;
    // The floor serves as the divisor of the next call, as with hit points, but no rounding
    // follows because action points are fixed-point.
    character.MaxAP =
        std::max(Fix16::Epsilon, state.PlayerModifiers[playerIndex].MaxAP.GetModifiedValue(character.RawMaxAP));
    character.AP = character.MaxAP * ratio;
}

void HealOrHurtPlayerHP(int32_t buffID, int32_t source, int32_t target, int32_t changeValue, int64_t simulateFrame,
                        GameState& state) {
    CharacterState& character = state.PlayerCharacterStates[target];
    if (character.LifePhase == LifePhase::Dead || changeValue == 0)
        return;

    if (changeValue > 0) {
        // Added in 64 bits so that a large heal cannot overflow before the cap: 90 + 30 with a
        // maximum of 100 ends at 100.
        character.HP = static_cast<int32_t>(std::min<int64_t>(character.MaxHP, int64_t{character.HP} + changeValue));
        // The amount asked for, even where the maximum cut it short.
        state.HealEventBuffer.Enqueue({simulateFrame, source, target, changeValue});
        return;
    }

    // Negated as unsigned, since negating the smallest `int32_t` directly is undefined; a change
    // of -25 becomes 25 damage.
    const int32_t damage = static_cast<int32_t>(0u - static_cast<uint32_t>(changeValue));
    const FixVec3 position = state.PlayerTransforms[target].Position;
    state.HitEventBuffer.Enqueue({simulateFrame, damage, source, target, state.Map->RingHitDataID, position, position,
                                  HitEventFlag::None, DamageType::Buff, buffID});
    state.PlayerDamagedCommandBuffer.Enqueue({simulateFrame, source, target, DamageType::Buff, buffID, damage});
    // Hit points fall only when the damage is applied, so a blow that will kill still ends the fragile buffs.
    if (character.HP > 0)
        BuffFactory::DetachBuff(target, BuffDetachCondition::Hurt, state);
}

} // namespace Dravik::ZQ::GameCore::BuffSystem::Utility

#pragma once

#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

namespace Dravik::ZQ::GameCore {

/// Scales and offsets a value. Both terms are in ten-thousandths: a `Percent` of 10000 leaves the value as it is.
struct Modifier {
    int32_t Constant;
    int32_t Percent;

    static const Modifier Default;

    /// Positive results round half up, negative ones towards zero.
    int32_t GetModifiedValue(int32_t rawValue) const;
    /// `Constant` counts twice here; every peer computes it so.
    Fix16 GetModifiedValue(Fix16 rawValue) const;

    ZQ_FIELDS(Constant, Percent);
    int32_t GetHashCode() const { return HashFieldsSeeded(2014364407, *this); }
};

inline constexpr Modifier Modifier::Default{.Constant = 0, .Percent = 10000};

/// The sum of what a player's buffs do to their stats. Enters the state hash.
struct PlayerModifier {
    Modifier MaxHP;
    Modifier MaxAP;
    Modifier MovementSpeed;
    Modifier RotationSpeed;
    Modifier DamageInput;
    Modifier DamageOutput;
    /// Its constant lowers the share of damage that passes a guard.
    Modifier GuardRatio;
    /// Its constant adds stacks to every stackable buff that the player receives.
    Modifier BuffAddStack;

    static const PlayerModifier Default;

    int32_t CalculateDamage(int32_t damage) const { return DamageOutput.GetModifiedValue(damage); }

    ZQ_FIELDS(MaxHP, MaxAP, MovementSpeed, RotationSpeed, DamageInput, DamageOutput, GuardRatio, BuffAddStack);
    int32_t GetHashCode() const { return HashFieldsSeeded(-1959084545, *this); }
};

inline constexpr PlayerModifier PlayerModifier::Default{Modifier::Default, Modifier::Default, Modifier::Default,
                                                        Modifier::Default, Modifier::Default, Modifier::Default,
                                                        Modifier::Default, Modifier::Default};

} // namespace Dravik::ZQ::GameCore

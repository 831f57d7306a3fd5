/*
 * Holds one character's design values and settles which of them count when two records are
 * compared or hashed. Both operations start from the same field list, and each then leaves out its
 * own exceptions. Actions, items and the outfit are referred to by id, so the record owns none of
 * their data. The character table as a whole is one entry of the battle data's fingerprint.
 */
#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/PartialFields.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// A playable character: its gauges and rates, and the actions that the simulation switches to by itself.
struct CharacterData {
    static constexpr std::string_view TableName = "CharacterData";

    int32_t CharacterID{};
    int32_t ExcelDataID{}; ///< The character's row in the client's tables.
    int32_t MaxHP{};
    int32_t MaxAP{}; ///< Action points, the stamina.
    int32_t MaxEN{}; ///< Energy, filled by hits and spent by skills.

    Fix16 MaxGuardValue{};
    // Units are mixed in this group: cooldowns and parry times are frame counts, while drain,
    // regeneration and decay are rates per second.
    FrameUnit GuardRegenerateCoolDownFrames{};
    Fix16 GuardDrainPerSecond{};
    Fix16 GuardRegeneratePerSecond{};
    Fix16 GuardRatio{};
    FrameUnit DamageSustainCoolDownFrames{};
    Fix16 DamageSustainCapPercentage{};
    // A whole number, unlike the `Fix16` rates around it, so a decay of 0.5 per second cannot be
    // expressed.
    int32_t DamageSustainDecayPerSecond{};
    Fix16 LaunchedForce{};
    FrameUnit ParryFrame{};
    FrameUnit ParryCoolDown{};
    Fix16 APPerSecond{};
    Fix16 RunAPCostPerSecond{}; ///< Without effect: running costs the `APDrainPerSecond` of the run actions.

    // From here to the grind actions, each value is the id of an `ActionData` record; one that is
    // not filled in stays 0.
    int32_t IdleActionID{};
    int32_t MoveActionID{};
    int32_t MoveRightActionID{};
    int32_t MoveBackActionID{};
    int32_t MoveLeftActionID{};
    int32_t HurtUpActionID{};
    int32_t HurtDownActionID{};
    int32_t StunActionID{};
    int32_t DeadActionID{};
    int32_t RunActionID{};
    int32_t RunRightActionID{};
    int32_t RunBackActionID{};
    int32_t RunLeftActionID{};
    int32_t StumbleActionID{};
    int32_t LaunchedActionID{};
    int32_t BeRevivedOngoingActionID{};
    int32_t BeRevivedSuccessActionID{};
    int32_t ChargeActionID{};
    int32_t UseItemActionID{};
    int32_t HoldItemActionID{};
    int32_t GuardActionID{};
    int32_t GuardReleaseActionID{};
    int32_t GuardStunActionID{};
    int32_t GuardCrushedActionID{};
    int32_t ParryActionID{};
    int32_t ParriedActionID{};
    int32_t GrindJumpOnActionID{};
    int32_t GrindActionID{};
    int32_t GrindJumpDownActionID{};

    // A list despite its singular name: it may hold several item ids or none.
    ReadOnlyArray<int32_t> DefaultItemID{};
    int32_t DefaultOutfitID{};

    // Only the list is declared, as the record supplies its own equality below. A new member takes
    // no part in equality or hash until it is named here.
    ZQ_FIELD_LIST(CharacterID, ExcelDataID, MaxHP, MaxAP, MaxEN, MaxGuardValue, GuardRegenerateCoolDownFrames,
                  GuardDrainPerSecond, GuardRegeneratePerSecond, GuardRatio, DamageSustainCoolDownFrames,
                  DamageSustainCapPercentage, DamageSustainDecayPerSecond, LaunchedForce, ParryFrame, ParryCoolDown,
                  APPerSecond, RunAPCostPerSecond, IdleActionID, MoveActionID, MoveRightActionID, MoveBackActionID,
                  MoveLeftActionID, HurtUpActionID, HurtDownActionID, StunActionID, DeadActionID, RunActionID,
                  RunRightActionID, RunBackActionID, RunLeftActionID, StumbleActionID, LaunchedActionID,
                  BeRevivedOngoingActionID, BeRevivedSuccessActionID, ChargeActionID, UseItemActionID, HoldItemActionID,
                  GuardActionID, GuardReleaseActionID, GuardStunActionID, GuardCrushedActionID, ParryActionID,
                  ParriedActionID, GrindJumpOnActionID, GrindActionID, GrindJumpDownActionID, DefaultItemID,
                  DefaultOutfitID);

    // Records that differ only in the client's row or the default outfit, say outfit 1 against 2,
    // compare equal.
    bool operator==(const CharacterData& other) const {
        return FieldsEqualExcept(*this, other, ExcelDataID, DefaultOutfitID);
    }
    // Leaves out the client's row alone, so the default outfit still enters the hash.
    int32_t GetHashCode() const { return HashFieldsSeededExcept(967082579, *this, ExcelDataID); }
    int32_t ID() const { return CharacterID; }
};

} // namespace Dravik::ZQ::GameCore

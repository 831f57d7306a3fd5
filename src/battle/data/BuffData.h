#pragma once

#include "battle/data/BuffInstructionParam.h"
#include "battle/data/FrameUnit.h"
#include "battle/data/PartialFields.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/common/Flags.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// What ends a buff. Nothing raises the two action changes.
enum class BuffDetachCondition : int32_t {
    None = 0,
    Duration = 1,
    Hurt = 2,
    ActionChange = 4,
    ActionChangeFromNeutral = 8,
};
ZQ_ENUM_NAMES(BuffDetachCondition, None, Duration, Hurt, ActionChange, ActionChangeFromNeutral);
ZQ_FLAGS(BuffDetachCondition);

/// What an instruction does. Its values and their names are in "battle/data/BuffInstructionType.h", included only by
/// the code that compares with a value or reads one by its name, so that a new instruction rebuilds that code alone.
enum class BuffInstructionType : int32_t;

/// One effect of a buff, with the parameters that its behaviour expects.
struct BuffInstructionData {
    BuffInstructionType InstructionType{};
    ReadOnlyArray<BuffInstructionParamData> Params{};
    ZQ_FIELDS(InstructionType, Params);

    int32_t GetHashCode() const { return HashFieldsSeeded(1366968786, *this); }
};

/// A buff's main group and its weight against the others of that group.
struct BuffPriorityData {
    int32_t Group{};
    int32_t Weight{};
    ZQ_FIELDS(Group, Weight);

    int32_t GetHashCode() const { return HashFieldsSeeded(160790709, *this); }
};

/// A timed, stackable effect on a player.
struct BuffData {
    static constexpr std::string_view TableName = "BuffData";

    int32_t BuffID{};
    int32_t AttributeDataID{}; ///< Carried from the authoring record and hashed; nothing in the game reads it.
    int32_t MaxStack{};
    FrameUnit Duration{};
    BuffPriorityData Priority{};
    ReadOnlyArray<int32_t> SubGroup{}; ///< Further groups that it belongs to.
    BuffDetachCondition DetachCondition{};
    ReadOnlyArray<BuffInstructionData> Instructions{};
    bool KillTransfer{}; ///< Part of the stacks pass to the holder's killer.
    bool RemainWhenDie{};
    bool StackAddable{};

    ZQ_FIELD_LIST(BuffID, AttributeDataID, MaxStack, Duration, Priority, SubGroup, DetachCondition, Instructions,
                  KillTransfer, RemainWhenDie, StackAddable);

    bool BelongsToGroup(int32_t group) const { return Priority.Group == group || SubGroup.Contains(group); }

    bool operator==(const BuffData& other) const { return FieldsEqualExcept(*this, other, SubGroup); }
    int32_t ID() const { return BuffID; }
    int32_t GetHashCode() const { return HashFieldsSeeded(-1594518278, *this); }
};

/// Damage over time.
struct DotData {
    int32_t DotID{};
    int32_t Ticks{};
    FrameUnit TickIntervalFrames{};
    int32_t HitDataID{};
    ZQ_FIELDS(DotID, Ticks, TickIntervalFrames, HitDataID);

    int32_t ID() const { return DotID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore

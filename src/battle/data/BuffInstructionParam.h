#pragma once

#include "battle/data/FrameUnit.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>

// The parameters of a buff's instructions. A buff on a player carries its instructions' parameters, so the battle's
// state and the instruction behaviours include this header rather than the buff record's.
namespace Dravik::ZQ::GameCore {

enum class BuffParamType : int32_t {
    Int = 1,
    Fix16 = 2,
    FixVec3 = 3,
    FrameUnit = 4,
    BuffData = 101,
    ProjectileData = 102,
};
ZQ_ENUM_NAMES(BuffParamType, Int, Fix16, FixVec3, FrameUnit, BuffData, ProjectileData);

/// One parameter of a buff instruction; `ParamType` says which value counts.
struct BuffInstructionParamData {
    BuffParamType ParamType{};
    int32_t IntValue{};
    Fix16 Fix16Value{};
    FixVec3 FixVec3Value{};
    FrameUnit FrameUnitValue{};
    int32_t ObjIDReference{}; ///< A buff id or a projectile id.
    ZQ_FIELD_LIST(ParamType, IntValue, Fix16Value, FixVec3Value, FrameUnitValue, ObjIDReference);

    /// Compares only the value that counts, whereas the hash covers them all.
    bool operator==(const BuffInstructionParamData& other) const;
    int32_t GetHashCode() const { return HashFieldsSeeded(1640787585, *this); }
};

} // namespace Dravik::ZQ::GameCore

/*
 * Decides parameter equality by type first, then by the single value which that type selects.
 */
#include "battle/data/BuffData.h"

namespace Dravik::ZQ::GameCore {

bool BuffInstructionParamData::operator==(const BuffInstructionParamData& other) const {
    if (ParamType != other.ParamType)
        return false;

    switch (ParamType) {
    case BuffParamType::Int: return IntValue == other.IntValue;
    case BuffParamType::Fix16: return Fix16Value == other.Fix16Value;
    case BuffParamType::FixVec3: return FixVec3Value == other.FixVec3Value;
    case BuffParamType::FrameUnit: return FrameUnitValue == other.FrameUnitValue;
    case BuffParamType::BuffData:
    case BuffParamType::ProjectileData: return ObjIDReference == other.ObjIDReference;
    }
    // Reached by a type without an enumerator, such as the default 0; then the listed fields are
    // compared.
    return FieldsEqual(*this, other);
}

} // namespace Dravik::ZQ::GameCore

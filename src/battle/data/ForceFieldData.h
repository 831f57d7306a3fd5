/*
 * Describes a force field as a plain value: the shape that bounds it, the transform that places
 * it, and the force it applies.
 */
#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/Transform.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

// Records hold and hash these numbers, so renumbering a shape changes the hash input of fields
// that use it.
enum class ForceFieldShapeType : int32_t {
    Sphere = 0,
    Capsule = 1,
    Box = 2,
};
ZQ_ENUM_NAMES(ForceFieldShapeType, Sphere, Capsule, Box);

enum class ForceFieldType : int32_t {
    Directional = 0,
    Point = 1,
};
ZQ_ENUM_NAMES(ForceFieldType, Directional, Point);

/// A volume that pushes or pulls the players inside it.
struct ForceFieldData {
    static constexpr std::string_view TableName = "ForceFieldData";

    int32_t ForceFieldID{};
    ForceFieldShapeType ShapeType{};
    FixVec3 ShapeValue{}; ///< The three values of a `UniversalShape`.
    ForceFieldType ForceType{};
    // The type is qualified because the member of the same name hides it inside the struct.
    GameCore::Transform Transform{};
    FixVec3 ForceVector{}; ///< The direction of a directional field.
    Fix16 ForceValue{};
    Fix16 MaxVelocity{};
    FrameUnit AliveFrame{};

    ZQ_FIELDS(ForceFieldID, ShapeType, ShapeValue, ForceType, Transform, ForceVector, ForceValue, MaxVelocity,
              AliveFrame);

    int32_t ID() const { return ForceFieldID; }
    // All nine listed fields enter the hash, `ForceVector` included even for a `Point` field.
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore

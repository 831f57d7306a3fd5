#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/Transform.h"
#include "design/gamedata/EditorFix16.h"
#include "foundation/records/Fields.h"
#include "math/FixBox3D.h"
#include "math/FixSphere.h"
#include "math/FixVec2.h"

#include <glm/glm.hpp>

#include <cstdint>

// The small values that design assets store in place of the battle's own types. Each keeps the raw integers, and its
// `Source` gives the battle's value without scaling or rounding.
namespace Dravik::Gameplay::ZQ::GameData {

class RecordNode;

using Dravik::ZQ::EditorFix16;
using Dravik::ZQ::EditorFixVec3;

struct EditorFixVec2 {
    EditorFix16 X;
    EditorFix16 Y;
    ZQ_FIELDS(X, Y);

    constexpr FixVec2 Source() const { return {X.Source(), Y.Source()}; }
};

struct EditorFixSphere {
    EditorFixVec3 Position;
    EditorFix16 Radius;
    ZQ_FIELDS(Position, Radius);

    FixSphere Source() const { return {Position.Source(), Radius.Source()}; }
};

struct EditorFixBox3D {
    EditorFixVec3 Center;
    EditorFixVec3 Extend;
    ZQ_FIELDS(Center, Extend);

    FixBox3D Source() const { return {Center.Source(), Extend.Source()}; }
};

/// A position and a turn about the vertical axis.
struct EditorTransform {
    EditorFixVec3 Position;
    EditorFix16 Rotation;
    ZQ_FIELDS(Position, Rotation);

    ::Dravik::ZQ::GameCore::Transform Source() const { return {Position.Source(), Rotation.Source()}; }
};

/// A duration in sixtieths of a second. Content writes the bare number.
struct EditorFrameUnit {
    int64_t RawValue = 0;
    ZQ_FIELDS(RawValue);

    constexpr EditorFrameUnit() = default;
    constexpr EditorFrameUnit(int32_t rawValue) : RawValue(rawValue) {}
    constexpr EditorFrameUnit(int64_t rawValue) : RawValue(rawValue) {}

    constexpr ::Dravik::ZQ::GameCore::FrameUnit Source() const { return {RawValue}; }
    constexpr int64_t LogicFrame() const { return ::Dravik::ZQ::GameCore::FrameUnit::GetLogicFrame(RawValue); }
};

/// Content writes [start, duration] in frame units.
struct EditorFrameInterval {
    EditorFrameUnit StartFrame;
    EditorFrameUnit Duration;
    ZQ_FIELDS(StartFrame, Duration);

    constexpr ::Dravik::ZQ::GameCore::FrameInterval Source() const { return {StartFrame.Source(), Duration.Source()}; }
};

/// Content writes [min, max].
struct EditorFloatRange {
    float Min = 0;
    float Max = 0;
    ZQ_FIELDS(Min, Max);

    constexpr ::Dravik::ZQ::GameCore::FloatRange Source() const { return {Min, Max}; }
};

/// A colour with straight alpha, channels from 0 to 1. Content writes "#rrggbb", "#rrggbbaa", or three or four numbers.
struct EditorColor {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;

    static const EditorColor White;

    constexpr bool operator==(const EditorColor&) const = default;
};

inline constexpr EditorColor EditorColor::White{1, 1, 1, 1};

/// An axis-aligned box in the presentation's space. Content writes {"Center": ..., "Size": ...}.
struct EditorBounds {
    glm::vec3 Center{0};
    glm::vec3 Size{0};

    bool operator==(const EditorBounds&) const = default;
};

/// A pair of values may be written as a list of two, in field order.
void ReadField(const RecordNode& node, EditorFixVec2& value);
void ReadField(const RecordNode& node, EditorFixSphere& value);
void ReadField(const RecordNode& node, EditorFixBox3D& value);
void ReadField(const RecordNode& node, EditorTransform& value);
void ReadField(const RecordNode& node, EditorFrameUnit& value);
void ReadField(const RecordNode& node, EditorFrameInterval& value);
void ReadField(const RecordNode& node, EditorFloatRange& value);
void ReadField(const RecordNode& node, EditorColor& value);
void ReadField(const RecordNode& node, EditorBounds& value);

} // namespace Dravik::Gameplay::ZQ::GameData

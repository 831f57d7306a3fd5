#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/Transform.h"
#include "client/host/EditorFix16.h"
#include "foundation/records/Fields.h"
#include "math/FixBox3D.h"
#include "math/FixSphere.h"
#include "math/FixVec2.h"

#include <cstdint>

namespace Dravik::Engine {
class DataNode;
}

// The small values that design assets store in place of the battle's own types. Each keeps the raw integers, and its
// `Source` gives the battle's value without scaling or rounding.
namespace Dravik::Gameplay::ZQ::GameData {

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

void ReadField(const Engine::DataNode& node, EditorFixVec2& value);
void ReadField(const Engine::DataNode& node, EditorFixSphere& value);
void ReadField(const Engine::DataNode& node, EditorFixBox3D& value);
void ReadField(const Engine::DataNode& node, EditorTransform& value);
void ReadField(const Engine::DataNode& node, EditorFrameUnit& value);
void ReadField(const Engine::DataNode& node, EditorFrameInterval& value);
void ReadField(const Engine::DataNode& node, EditorFloatRange& value);

} // namespace Dravik::Gameplay::ZQ::GameData

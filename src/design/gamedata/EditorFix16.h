#pragma once

#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/FixBox3D.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"

#include <cstdint>

namespace Dravik::Gameplay::ZQ::GameData {

class RecordNode;

/// Content writes a fixed-point number as a decimal, which is rounded to the nearest 1/1024 alike on every machine, or
/// exactly as {"Raw": 1536}; and a vector as a list of those.
void ReadField(const RecordNode& node, Fix16& value);
void ReadField(const RecordNode& node, FixVec2& value);
void ReadField(const RecordNode& node, FixVec3& value);

} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {

/// A Fix16 as design assets store it. In content it is written like one: a decimal, rounded to the nearest 1/1024
/// alike on every machine, or exactly as {"Raw": 1536}; a vector is a list of those.
struct EditorFix16 {
    int32_t Raw = 0;

    constexpr Fix16 Source() const { return Fix16::FromRaw(Raw); }
    bool operator==(const EditorFix16&) const = default;
};

struct EditorFixVec3 {
    EditorFix16 X;
    EditorFix16 Y;
    EditorFix16 Z;

    constexpr FixVec3 Source() const { return {X.Source(), Y.Source(), Z.Source()}; }
    bool operator==(const EditorFixVec3&) const = default;
};

void ReadField(const Gameplay::ZQ::GameData::RecordNode& node, EditorFix16& value);
void ReadField(const Gameplay::ZQ::GameData::RecordNode& node, EditorFixVec3& value);

// Mirrors of the fixed-point types that hold nothing but raw integers, for authoring tools to store.

struct Fix16Wrapper {
    int32_t Raw = 0;
    ZQ_FIELDS(Raw);
};

struct FixVec2Wrapper {
    Fix16Wrapper X;
    Fix16Wrapper Y;
    ZQ_FIELDS(X, Y);
};

struct FixVec3Wrapper {
    Fix16Wrapper X;
    Fix16Wrapper Y;
    Fix16Wrapper Z;
    ZQ_FIELDS(X, Y, Z);
};

struct FixBox3DWrapper {
    FixVec3Wrapper Center;
    FixVec3Wrapper Extend;
    ZQ_FIELDS(Center, Extend);
};

/// Names the mirror that stores `T`.
template <typename T>
struct SerializedByWrapperAttribute;

template <>
struct SerializedByWrapperAttribute<FixVec2> {
    using WrapperType = FixVec2Wrapper;
};

template <>
struct SerializedByWrapperAttribute<FixVec3> {
    using WrapperType = FixVec3Wrapper;
};

template <>
struct SerializedByWrapperAttribute<FixBox3D> {
    using WrapperType = FixBox3DWrapper;
};

} // namespace Dravik::ZQ

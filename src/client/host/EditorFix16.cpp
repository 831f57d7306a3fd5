/*
 * Reads fixed-point numbers and vectors from data nodes, both as the math types and as their
 * editor forms. The editor readers go through the fixed-point ones and then copy the raw values,
 * so one set of range and count checks serves both.
 */
#include "client/host/EditorFix16.h"

#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"

#include <cmath>

namespace Dravik::Engine {
namespace {

constexpr double kFix16Limit = 1 << 21;

std::vector<Fix16> ReadComponents(const DataNode& node, size_t count) {
    auto components = ReadAs<std::vector<Fix16>>(node);
    if (components.size() != count)
        node.Fail("expected " + std::to_string(count) + " numbers");
    return components;
}

} // namespace

void ReadField(const DataNode& node, Fix16& value) {
    // An object holds the raw value and skips the range check. A plain number must lie strictly
    // between -2097152 and 2097152; a NaN fails that comparison and so ends in Fail too.
    if (node.IsObject())
        value = Fix16::FromRaw(ReadAs<ZQ::Fix16Wrapper>(node).Raw);
    else if (std::abs(node.AsDouble()) < kFix16Limit)
        value = Fix16(node.AsDouble());
    else
        node.Fail("too large for a fixed-point number");
}

void ReadField(const DataNode& node, FixVec2& value) {
    const auto components = ReadComponents(node, 2);
    value = {components[0], components[1]};
}

void ReadField(const DataNode& node, FixVec3& value) {
    const auto components = ReadComponents(node, 3);
    value = {components[0], components[1], components[2]};
}

} // namespace Dravik::Engine

namespace Dravik::ZQ {

void ReadField(const DataNode& node, EditorFix16& value) {
    value.Raw = ReadAs<Fix16>(node).RawValue();
}

void ReadField(const DataNode& node, EditorFixVec3& value) {
    value = VectorHelper::ToEditorFixVec3(ReadAs<FixVec3>(node));
}

} // namespace Dravik::ZQ

/*
 * Reads the small authoring values from content nodes. Two-part values share ReadPairOrFields,
 * which takes a list of exactly two entries or an object with named fields, and hands the list
 * form to a lambda that knows the type of each half. The frame unit is a bare integer, and the
 * flat vector is read as the battle's FixVec2 and stored as its raw integers.
 */
#include "client/gamedata/AuthoringValues.h"

#include "engine/assets/Schema.h"

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

/// Either the named fields or, for content that prefers it, a list in field order.
template <typename T, typename Pair>
void ReadPairOrFields(const Engine::DataNode& node, T& value, Pair fromPair) {
    if (node.IsArray()) {
        const auto items = node.Items();
        // The lambdas take exactly one node for each half, so the count is settled before either
        // entry is touched.
        if (items.size() != 2)
            node.Fail("expected two values");
        fromPair(items[0], items[1]);
    } else {
        // Goes through the field description of T and not through ReadAs, which would lead back
        // into the ReadField that called this.
        Engine::Codec::ReadDescribed(node, &value, &Engine::Codec::DescribeAs<T>);
    }
}

} // namespace

void ReadField(const Engine::DataNode& node, EditorFixVec2& value) {
    // Reading as FixVec2 first leaves the conversion from written numbers to that type, and
    // copying the raw values keeps exactly what it produced.
    const auto vector = Engine::ReadAs<FixVec2>(node);
    value = {{vector.X.RawValue()}, {vector.Y.RawValue()}};
}

void ReadField(const Engine::DataNode& node, EditorFixSphere& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& position, const Engine::DataNode& radius) {
        value = {Engine::ReadAs<EditorFixVec3>(position), Engine::ReadAs<EditorFix16>(radius)};
    });
}

void ReadField(const Engine::DataNode& node, EditorFixBox3D& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& center, const Engine::DataNode& extend) {
        value = {Engine::ReadAs<EditorFixVec3>(center), Engine::ReadAs<EditorFixVec3>(extend)};
    });
}

void ReadField(const Engine::DataNode& node, EditorTransform& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& position, const Engine::DataNode& rotation) {
        value = {Engine::ReadAs<EditorFixVec3>(position), Engine::ReadAs<EditorFix16>(rotation)};
    });
}

void ReadField(const Engine::DataNode& node, EditorFrameUnit& value) {
    // Content that writes 90 gets 90 sixtieths, one and a half seconds.
    value.RawValue = node.AsInteger();
}

void ReadField(const Engine::DataNode& node, EditorFrameInterval& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& start, const Engine::DataNode& duration) {
        // The second entry is a length and not an end, so [30, 12] starts at 30 and lasts for 12.
        value = {start.AsInteger(), duration.AsInteger()};
    });
}

void ReadField(const Engine::DataNode& node, EditorFloatRange& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& min, const Engine::DataNode& max) {
        value = {min.AsFloat(), max.AsFloat()};
    });
}

} // namespace Dravik::Gameplay::ZQ::GameData

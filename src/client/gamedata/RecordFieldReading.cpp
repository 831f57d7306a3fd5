/*
 * Turns content nodes into the fixed-point types and the authoring records' value types. The
 * readers build on one another: an editor type is read through its battle counterpart, and a
 * composite through the readers of its parts, so a number follows the same rounding wherever it
 * stands. Several composites take either named fields or a compact list, and the helpers in the
 * unnamed namespace choose between the two by whether the node is an array.
 */
#include "client/gamedata/RecordFieldReading.h"

#include "client/host/VectorHelper.h"
#include "design/gamedata/FixedReading.h"
#include "engine/assets/Schema.h"

#include <array>
#include <string>
#include <vector>

namespace Dravik::Engine {
namespace {

template <size_t N>
std::array<Fix16, N> ReadComponents(const DataNode& node) {
    // ReadAs is handed in as a function, so that the shared reader can fetch the list while each
    // element still goes through the Fix16 reader below.
    return ZQ::FixedReading::ReadComponents<N>(node, &ReadAs<std::vector<Fix16>>);
}

} // namespace

void ReadField(const DataNode& node, Fix16& value) {
    value = ZQ::FixedReading::ReadFix16(node, &ReadAs<ZQ::Fix16Wrapper>);
}

void ReadField(const DataNode& node, FixVec2& value) {
    const auto [x, y] = ReadComponents<2>(node);
    value = {x, y};
}

void ReadField(const DataNode& node, FixVec3& value) {
    const auto [x, y, z] = ReadComponents<3>(node);
    value = {x, y, z};
}

} // namespace Dravik::Engine

namespace Dravik::ZQ {

void ReadField(const Engine::DataNode& node, EditorFix16& value) {
    // Going through Fix16 makes the editor value carry the same raw number as the battle's: 1.5 in
    // content is stored as 1536.
    value.Raw = Engine::ReadAs<Fix16>(node).RawValue();
}

void ReadField(const Engine::DataNode& node, EditorFixVec3& value) {
    value = VectorHelper::ToEditorFixVec3(Engine::ReadAs<FixVec3>(node));
}

} // namespace Dravik::ZQ

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

/// Either the named fields or, for content that prefers it, a list in field order.
template <typename T, typename Pair>
void ReadPairOrFields(const Engine::DataNode& node, T& value, Pair fromPair) {
    // Only an array takes the short form. Any other node goes to the described fields, which also
    // report what is wrong with it.
    if (node.IsArray()) {
        const auto items = node.Items();
        if (items.size() != 2)
            node.Fail("expected two values");
        fromPair(items[0], items[1]);
    } else {
        // Reads the fields straight into the value. ReadAs<T> would lead back to T's own
        // ReadField, which is the caller.
        Engine::Codec::ReadDescribed(node, &value, &Engine::Codec::DescribeAs<T>);
    }
}

template <typename T>
bool ReadAsFields(const Engine::DataNode& node, T& value) {
    // False means that nothing was read and the value is untouched, so the caller has to read the
    // list form itself.
    if (node.IsArray())
        return false;
    Engine::Codec::ReadDescribed(node, &value, &Engine::Codec::DescribeAs<T>);
    return true;
}

std::vector<Engine::DataNode> Items(const Engine::DataNode& node, size_t count) {
    auto items = node.Items();
    // The callers index up to count - 1 without a check of their own, and a surplus entry is
    // refused as well.
    if (items.size() != count)
        node.Fail("expected " + std::to_string(count) + " entries");
    return items;
}

} // namespace

void ReadAddress(const Engine::DataNode& node, std::string& address) {
    // A null node stands for no reference and gives the empty address; any other node has to hold
    // a string.
    address = node.IsNull() ? std::string() : node.AsString();
}

void ReadField(const Engine::DataNode& node, EditorFixVec2& value) {
    const auto vector = Engine::ReadAs<FixVec2>(node);
    value = {{vector.X.RawValue()}, {vector.Y.RawValue()}};
}

void ReadField(const Engine::DataNode& node, EditorFixSphere& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& position, const Engine::DataNode& radius) {
        // Each part may use whatever form its own reader accepts, so a list here can hold a list
        // for the position and a plain number for the radius.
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
    value.RawValue = node.AsInteger();
}

void ReadField(const Engine::DataNode& node, EditorFrameInterval& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& start, const Engine::DataNode& duration) {
        // The second number is a length, not an end: [10, 5] starts at 10 and lasts 5.
        value = {start.AsInteger(), duration.AsInteger()};
    });
}

void ReadField(const Engine::DataNode& node, EditorFloatRange& value) {
    ReadPairOrFields(node, value, [&](const Engine::DataNode& min, const Engine::DataNode& max) {
        value = {min.AsFloat(), max.AsFloat()};
    });
}

void ReadField(const Engine::DataNode& node, EditorColor& value) {
    const auto color = Engine::ReadAs<Engine::Color>(node);
    value = {color.R, color.G, color.B, color.A};
}

void ReadField(const Engine::DataNode& node, EditorBounds& value) {
    // The keys are checked first because a missing Center is quietly taken as zero, and a misspelt
    // one would otherwise pass for missing. Size has no such default.
    node.AllowOnly({"Center", "Size"});
    const auto center = node.Find("Center");
    value = {center ? Engine::ReadAs<glm::vec3>(*center) : glm::vec3(0), Engine::ReadAs<glm::vec3>(node["Size"])};
}

void ReadField(const Engine::DataNode& node, EditorVertex& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 2);
    value = {Engine::ReadAs<EditorFixVec3>(items[0]), items[1].AsBool()};
}

void ReadField(const Engine::DataNode& node, EditorHalfEdge& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 3);
    // The lower bound admits -1 as an index, and the upper bound keeps the cast to int32_t from
    // losing anything.
    const auto index = [](const Engine::DataNode& item) { return static_cast<int32_t>(item.AsInteger(-1, INT32_MAX)); };
    // The inner braces group the twin: [7, 2, 0] gives end vertex 7 and, as its twin, edge 0 of
    // face 2.
    value = {index(items[0]), {index(items[1]), index(items[2])}};
}

void ReadField(const Engine::DataNode& node, EditorFace& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 3);
    // Each half-edge goes through its own reader, so a face written as a list may mix half-edges
    // written as lists with ones written as fields.
    value = {Engine::ReadAs<EditorHalfEdge>(items[0]), Engine::ReadAs<EditorHalfEdge>(items[1]),
             Engine::ReadAs<EditorHalfEdge>(items[2])};
}

} // namespace Dravik::Gameplay::ZQ::GameData

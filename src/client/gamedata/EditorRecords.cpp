/*
 * Reads the ground mesh records in either of two forms. Each reader first tries the named fields
 * and otherwise takes a list of fixed length, which keeps large meshes short in content. A face
 * reads its edges through the half-edge reader, so the two forms can be mixed at each level.
 */
#include "client/gamedata/EditorRecords.h"

#include "engine/assets/Schema.h"

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

// Returns false for a list and leaves the value untouched, which tells the caller to read the
// entries by position.
template <typename T>
bool ReadAsFields(const Engine::DataNode& node, T& value) {
    if (node.IsArray())
        return false;
    Engine::Codec::ReadDescribed(node, &value, &Engine::Codec::DescribeAs<T>);
    return true;
}

std::vector<Engine::DataNode> Items(const Engine::DataNode& node, size_t count) {
    auto items = node.Items();
    if (items.size() != count)
        node.Fail("expected " + std::to_string(count) + " entries");
    return items;
}

} // namespace

void TransferBezierData::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("MapName", MapName)("BezierPathDatas", BezierPathDatas);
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
    // The bounds admit -1 beside the ordinary indices and keep the cast to 32 bits from losing
    // anything.
    const auto index = [](const Engine::DataNode& item) { return static_cast<int32_t>(item.AsInteger(-1, INT32_MAX)); };
    // The list [7, 12, 2] ends at vertex 7 and has edge 2 of face 12 as its twin.
    value = {index(items[0]), {index(items[1]), index(items[2])}};
}

void ReadField(const Engine::DataNode& node, EditorFace& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 3);
    value = {Engine::ReadAs<EditorHalfEdge>(items[0]), Engine::ReadAs<EditorHalfEdge>(items[1]),
             Engine::ReadAs<EditorHalfEdge>(items[2])};
}

} // namespace Dravik::Gameplay::ZQ::GameData

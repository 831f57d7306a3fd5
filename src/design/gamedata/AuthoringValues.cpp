/*
 * Turns nodes of design content into the small value types of authoring records: fixed-point
 * numbers and vectors, shapes, frame units, colours, bounds and mesh parts. A composite type reads
 * its parts with `ReadAs`, which goes through `Read` to the reader of the part's own type, so a
 * sphere's radius passes through the `EditorFix16` reader and then the `Fix16` one. Several types
 * take either named fields or a list in field order, and a list of the wrong length ends in
 * `node.Fail`. The functions share no state, so they may be called in any order.
 */
#include "design/gamedata/RecordReader.h"

#include "design/gamedata/EditorRecords.h"
#include "design/gamedata/FixedReading.h"
#include "foundation/text/HexColor.h"

#include <array>
#include <string>
#include <vector>

// How the design reader reads the authoring records' own value types, declared beside each type.
namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using RecordReading::Read;

template <typename T>
T ReadAs(const RecordNode& node) {
    // Value-initialised, so a member that the reader leaves alone keeps its default or zero.
    T value{};
    Read(node, value);
    return value;
}

template <size_t N>
std::array<Fix16, N> ReadComponents(const RecordNode& node) {
    return Dravik::ZQ::FixedReading::ReadComponents<N>(node, &ReadAs<std::vector<Fix16>>);
}

/// Either the named fields or, for content that prefers it, a list in field order.
template <typename T, typename Pair>
void ReadPairOrFields(const RecordNode& node, T& value, Pair fromPair) {
    // The list must have exactly two entries. The count is tested before `items[0]` and `items[1]`
    // are touched, so every `fromPair` may count on both.
    if (node.IsArray()) {
        const auto items = node.Items();
        if (items.size() != 2)
            node.Fail("expected two values");
        fromPair(items[0], items[1]);
    } else {
        RecordReading::ReadFields(node, value);
    }
}

template <typename T>
bool ReadAsFields(const RecordNode& node, T& value) {
    // A list returns false with `value` untouched, and the caller then reads its own list form.
    // Any other node is read by field names and is finished.
    if (node.IsArray())
        return false;
    RecordReading::ReadFields(node, value);
    return true;
}

// The list form of the mesh parts: callers index the result without a test, so the length has to
// match `count` here.
std::vector<RecordNode> Items(const RecordNode& node, size_t count) {
    auto items = node.Items();
    if (items.size() != count)
        node.Fail("expected " + std::to_string(count) + " entries");
    return items;
}

std::optional<EditorColor> ParseColor(std::string_view text) {
    const auto bytes = ParseHexColor(text);
    if (!bytes)
        return std::nullopt;
    // Bytes from 0 to 255 become channels from 0 to 1: "#ff8800" has red 255 / 255 = 1, green 136
    // / 255 = 0.533 and blue 0.
    return EditorColor{(*bytes)[0] / 255.0f, (*bytes)[1] / 255.0f, (*bytes)[2] / 255.0f, (*bytes)[3] / 255.0f};
}

} // namespace

void ReadField(const RecordNode& node, Fix16& value) {
    value = Dravik::ZQ::FixedReading::ReadFix16(node, &ReadAs<Dravik::ZQ::Fix16Wrapper>);
}

void ReadField(const RecordNode& node, FixVec2& value) {
    const auto [x, y] = ReadComponents<2>(node);
    value = {x, y};
}

void ReadField(const RecordNode& node, FixVec3& value) {
    const auto [x, y, z] = ReadComponents<3>(node);
    value = {x, y, z};
}

void ReadField(const RecordNode& node, AssetReferenceBase& value) {
    // Null and an empty text come out alike, since an empty address is what `IsNullOrEmpty` takes
    // for no reference.
    value.Address = node.IsNull() ? std::string() : node.AsString();
}

void ReadField(const RecordNode& node, EditorFixVec2& value) {
    const auto vector = ReadAs<FixVec2>(node);
    // The battle's vector is read first and its raw integers are copied, so `Source` gives back
    // exactly the value that was read.
    value = {{vector.X.RawValue()}, {vector.Y.RawValue()}};
}

void ReadField(const RecordNode& node, EditorFixSphere& value) {
    ReadPairOrFields(node, value, [&](const RecordNode& position, const RecordNode& radius) {
        value = {ReadAs<EditorFixVec3>(position), ReadAs<EditorFix16>(radius)};
    });
}

void ReadField(const RecordNode& node, EditorFixBox3D& value) {
    ReadPairOrFields(node, value, [&](const RecordNode& center, const RecordNode& extend) {
        value = {ReadAs<EditorFixVec3>(center), ReadAs<EditorFixVec3>(extend)};
    });
}

void ReadField(const RecordNode& node, EditorTransform& value) {
    ReadPairOrFields(node, value, [&](const RecordNode& position, const RecordNode& rotation) {
        value = {ReadAs<EditorFixVec3>(position), ReadAs<EditorFix16>(rotation)};
    });
}

void ReadField(const RecordNode& node, EditorFrameUnit& value) {
    // Takes the bare integer, not an object with a RawValue: 90 is one and a half seconds.
    value.RawValue = node.AsInteger();
}

void ReadField(const RecordNode& node, EditorFrameInterval& value) {
    ReadPairOrFields(node, value, [&](const RecordNode& start, const RecordNode& duration) {
        // The second number is a length, not an end: [30, 60] starts after half a second and lasts
        // one second.
        value = {start.AsInteger(), duration.AsInteger()};
    });
}

void ReadField(const RecordNode& node, EditorFloatRange& value) {
    ReadPairOrFields(node, value, [&](const RecordNode& min, const RecordNode& max) {
        value = {min.AsFloat(), max.AsFloat()};
    });
}

void ReadField(const RecordNode& node, EditorColor& value) {
    if (node.IsArray()) {
        // Three numbers get alpha 1, so [1, 0.5, 0] becomes {1, 0.5, 0, 1}; any other length is
        // read as four. Numbers are taken as channels already and are not divided by 255.
        const glm::vec4 parts =
            node.Items().size() == 3 ? glm::vec4(ReadAs<glm::vec3>(node), 1) : ReadAs<glm::vec4>(node);
        value = {parts.x, parts.y, parts.z, parts.w};
    } else if (const auto parsed = ParseColor(node.AsString())) {
        value = *parsed;
    } else {
        node.Fail("expected a colour such as \"#ff8800\"");
    }
}

void ReadField(const RecordNode& node, EditorBounds& value) {
    // Keys are restricted because Center may be left out: a misspelt one would otherwise pass for
    // absent and put the box at the origin. Size has no such fallback.
    node.AllowOnly({"Center", "Size"});
    const auto center = node.Find("Center");
    value = {center ? ReadAs<glm::vec3>(*center) : glm::vec3(0), ReadAs<glm::vec3>(node["Size"])};
}

void ReadField(const RecordNode& node, EditorVertex& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 2);
    value = {ReadAs<EditorFixVec3>(items[0]), items[1].AsBool()};
}

void ReadField(const RecordNode& node, EditorHalfEdge& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 3);
    // The bounds given to `AsInteger` make the cast lossless and leave -1 as the one negative
    // index.
    const auto index = [](const RecordNode& item) { return static_cast<int32_t>(item.AsInteger(-1, INT32_MAX)); };
    // The last two entries form one nested pair: [4, 0, 1] becomes {4, {0, 1}}.
    value = {index(items[0]), {index(items[1]), index(items[2])}};
}

void ReadField(const RecordNode& node, EditorFace& value) {
    if (ReadAsFields(node, value))
        return;
    const auto items = Items(node, 3);
    // Each entry may itself be a list of three or an object, as the half-edge reader decides entry
    // by entry.
    value = {ReadAs<EditorHalfEdge>(items[0]), ReadAs<EditorHalfEdge>(items[1]), ReadAs<EditorHalfEdge>(items[2])};
}

} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {

void ReadField(const Gameplay::ZQ::GameData::RecordNode& node, EditorFix16& value) {
    value.Raw = Gameplay::ZQ::GameData::ReadAs<Fix16>(node).RawValue();
}

void ReadField(const Gameplay::ZQ::GameData::RecordNode& node, EditorFixVec3& value) {
    const auto vector = Gameplay::ZQ::GameData::ReadAs<FixVec3>(node);
    value = {{vector.X.RawValue()}, {vector.Y.RawValue()}, {vector.Z.RawValue()}};
}

} // namespace Dravik::ZQ

/*
 * Turns content values into engine values: the ReadField overloads handle plain types, and the
 * Codec functions handle references, assets and objects whose class is chosen at run time. The
 * templates Codec::Read and Codec::Copy pick among them by the field's type, and overloads call
 * each other for nested values, as a gradient does for its colours. A value that does not fit ends
 * in an exception raised through its node. Assets named by text are shared through Resources,
 * while those written in place are built by an InstanceReader.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/assets/reading/CloneMap.h"
#include "engine/assets/reading/InstanceReader.h"
#include "engine/assets/reading/ObjectLookup.h"
#include "engine/core/Layers.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/platform/Controls.h"
#include "foundation/common/TypeName.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

template <glm::length_t N>
VecN<N> ReadVector(const DataNode& node) {
    return JsonReading::ReadVector<N>(node);
}

// A single key with more than two numbers makes the whole curve one with tangents. In [[0, 0], [1,
// 5, 2, 2]] the first key then gets the tangents 0 and 0, and no polyline is made.
Curve ReadCurveKeys(const DataNode& node) {
    std::vector<CurveKey> keys;
    bool hasTangents = false;
    for (const DataNode& item : node.Items()) {
        hasTangents |= item.Items().size() > 2;
        auto numbers = item.Floats(item.Items().size() > 2 ? 4 : 2);
        // Pads a two-number key with zeros, so that the four indices below exist.
        numbers.resize(4);
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    return hasTangents ? Curve(std::move(keys)) : Curve::Polyline(std::move(keys));
}

} // namespace

void ReadField(const DataNode& node, Vec2& value) {
    value = ReadVector<2>(node);
}

void ReadField(const DataNode& node, Vec3& value) {
    value = ReadVector<3>(node);
}

void ReadField(const DataNode& node, Vec4& value) {
    value = ReadVector<4>(node);
}

void ReadField(const DataNode& node, Vec2Int& value) {
    // Read as floats and rounded, so fractions are accepted: [2.6, 1] gives (3, 1).
    const Vec2 numbers = ReadVector<2>(node);
    value = {RoundToInt(numbers.x), RoundToInt(numbers.y)};
}

void ReadField(const DataNode& node, Quat& value) {
    if (node.Items().size() == 4) {
        const Vec4 parts = ReadVector<4>(node);
        // Content puts w last, while the constructor is given it first: [0, 0, 0, 1] becomes
        // Quat(1, 0, 0, 0), no rotation.
        value = Quat(parts.w, parts.x, parts.y, parts.z);
    } else {
        value = FromEuler(ReadVector<3>(node));
    }
}

void ReadField(const DataNode& node, Color& value) {
    if (node.IsArray()) {
        // Three numbers get an alpha of 1.
        value = Color::FromVec4(node.Items().size() == 3 ? Vec4(ReadVector<3>(node), 1) : ReadVector<4>(node));
    } else if (const auto parsed = Color::Parse(node.AsString())) {
        value = *parsed;
    } else {
        node.Fail("expected a colour such as \"#ff8800\"");
    }
}

void ReadField(const DataNode& node, Rect& value) {
    const auto numbers = node.Floats(4);
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void ReadField(const DataNode& node, Bounds& value) {
    node.AllowOnly({"Center", "Size"});
    // Without a Center the box lies around the origin; Size has no such default.
    const auto center = node.Find("Center");
    value = Bounds::FromCenterSize(center ? ReadVector<3>(*center) : Vec3(0), ReadVector<3>(node["Size"]));
}

void ReadField(const DataNode& node, Curve& value) {
    if (!node.IsObject()) {
        value = node.IsNumber() ? Curve::Constant(node.AsFloat()) : ReadCurveKeys(node);
        return;
    }
    node.AllowOnly({"Keys", "Wrap"});
    // This replaces the whole curve, its Wrap included, so the wrap mode has to be read
    // afterwards.
    value = ReadCurveKeys(node["Keys"]);
    if (const auto wrap = node.Find("Wrap"))
        Codec::Read(*wrap, value.Wrap);
}

void ReadField(const DataNode& node, Gradient& value) {
    std::vector<GradientKey> keys;
    if (node.IsString()) {
        ReadField(node, keys.emplace_back().Value);
    } else {
        for (const DataNode& item : node.Items()) {
            const auto parts = item.Items();
            if (parts.size() != 2)
                item.Fail("expected a time and a colour");
            // The reference holds only until the next emplace_back, so the key is filled within
            // this round.
            GradientKey& key = keys.emplace_back();
            key.Time = parts[0].AsFloat();
            ReadField(parts[1], key.Value);
        }
    }
    value = Gradient(std::move(keys));
}

void ReadField(const DataNode& node, LayerMask& value) {
    // Bits are only ever added below, so the field's former value must go first. The list [0, 3]
    // adds 1 | 8 = 9. The word "All" is tested before layer names and so hides a layer of that
    // name.
    value = {};
    for (const DataNode& item : node.OneOrMany())
        value.Bits |= item.IsString() && item.AsString() == "All" ? LayerMask::All().Bits : 1U << ReadLayer(item);
}

void ReadField(const DataNode& node, Key& value) {
    const std::optional<Key> key = KeyFromName(node.AsString());
    if (!key)
        node.Fail(fmt::format("no key is called \"{}\"", node.AsString()));
    value = *key;
}

void ReadField(const DataNode& node, std::string& value) {
    value = node.AsString();
}

void ReadField(const DataNode& node, std::optional<DataNode>& value) {
    // The anchor is a plain pointer, and the stored node may outlive the object it points to.
    // Whoever reads the node later has to supply an anchor again for references to be looked up
    // from an object.
    value = node.WithAnchor(nullptr);
}

int ReadLayer(const DataNode& node) {
    // These bounds also keep the shift by layer number in the LayerMask reader within range.
    if (!node.IsString())
        return static_cast<int>(node.AsInteger(0, Layers::kCount - 1));
    const int layer = Layers::FromName(node.AsString());
    if (layer < 0)
        node.Fail(fmt::format("unknown layer \"{}\"", node.AsString()));
    return layer;
}

// With the empty map of the two-argument CopyFields, references stay as they are.
Object* Counterpart(const CloneMap& map, Object* original) {
    Object* copy = map.Find(original);
    return copy ? copy : original;
}

// Only an explicit null gives a null result; a reference that finds nothing fails. The filter
// accepts just the class that Codec::Read casts the result to.
Object* Codec::ReadReference(const DataNode& node, const std::type_info& type, ObjectFilter accepts) {
    if (node.IsNull())
        return nullptr;
    Object* found = LookUp(node, node.AsString(), accepts);
    if (!found)
        node.Fail(fmt::format("\"{}\" has no {}", node.AsString(), ShortTypeName(type)));
    return found;
}

std::shared_ptr<Asset> Codec::ReadAsset(const DataNode& node, AssetType type) {
    if (node.IsString()) {
        auto asset = Resources::FindAsset(node.AsString(), type);
        if (!asset)
            node.Fail(fmt::format("there is no {} \"{}\"", ShortTypeName(*type.Id), node.AsString()));
        return asset;
    }

    // An asset written in place belongs to the field that holds it: it does not enter the cache of
    // Resources, and each reading makes a new one.
    InstanceReader reader(node, *type.Id, type);
    // The shared pointer takes over before Fill, so the asset is freed if filling throws. The cast
    // relies on the filter given to the reader.
    const std::shared_ptr<Asset> asset(static_cast<Asset*>(reader.Take().release()));
    reader.Fill();
    return asset;
}

std::unique_ptr<Describable> Codec::ReadInstance(const DataNode& node, const std::type_info& declared,
                                                 bool (*accepts)(const Describable&)) {
    InstanceReader reader(node, declared, accepts);
    reader.Fill();
    return reader.Take();
}

std::unique_ptr<Describable> Codec::CopyInstance(const Describable& original, const CloneMap& map) {
    // typeid of a polymorphic reference gives the class of the object itself, so a derived object
    // held through a base pointer is copied as what it is.
    auto copy = TypeRegistry::Instance().Create(typeid(original));
    if (!copy)
        throw InvalidOperationError(
            fmt::format("{} is not registered and cannot be copied.", TypeName(typeid(original))));
    CopyFields(original, *copy, map);
    return copy;
}

} // namespace Dravik::Engine

#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/text/EnumNames.h"
#include "foundation/text/JsonReading.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// How each kind of field is read from content and copied into a clone. To teach it a new plain type, declare
// `void ReadField(const DataNode&, T&)` in the type's namespace or in this one.

namespace Dravik::Engine {

class CloneMap;
class Curve;
class Gradient;
struct Bounds;
struct Color;
struct LayerMask;
struct Rect;
enum class Key : uint8_t;

/// A single number stands for all components of a vector.
void ReadField(const DataNode& node, Vec2& value);
void ReadField(const DataNode& node, Vec3& value);
void ReadField(const DataNode& node, Vec4& value);
void ReadField(const DataNode& node, Vec2Int& value);
/// Three Euler angles, or x, y, z, w.
void ReadField(const DataNode& node, Quat& value);
/// "#rrggbb", "#rrggbbaa", or three or four numbers.
void ReadField(const DataNode& node, Color& value);
/// [x, y, width, height]
void ReadField(const DataNode& node, Rect& value);
/// {"Center": ..., "Size": ...}
void ReadField(const DataNode& node, Bounds& value);
/// A constant, or keys: all [time, value] for straight lines, or [time, value, inTangent, outTangent]. With a wrap
/// mode: {"Keys": ..., "Wrap": "Loop"}.
void ReadField(const DataNode& node, Curve& value);
/// One colour as text, or keys [time, colour].
void ReadField(const DataNode& node, Gradient& value);
void ReadField(const DataNode& node, LayerMask& value);
/// A key by its name, in any case ("space", "F1").
void ReadField(const DataNode& node, Key& value);
void ReadField(const DataNode& node, std::string& value);
/// Keeps the JSON as it stands, for a class that reads it itself.
void ReadField(const DataNode& node, std::optional<DataNode>& value);
/// A layer's name or number.
int ReadLayer(const DataNode& node);

/// The counterpart of an object in the clone being made; the object itself if it lies outside the original.
Object* Counterpart(const CloneMap& map, Object* original);

namespace Codec {

using DescribeFunction = void (*)(Schema&, void* target);
using ObjectFilter = bool (*)(const Object&);

void ReadDescribed(const DataNode& node, void* target, DescribeFunction describe);
void CopyDescribed(const void* from, void* to, DescribeFunction describe, const CloneMap& map);
Object* ReadReference(const DataNode& node, const std::type_info& type, ObjectFilter accepts);
std::shared_ptr<Asset> ReadAsset(const DataNode& node, AssetType type);
/// Makes the class that the node's "Type" names, or else `declared`, and fills it.
std::unique_ptr<Describable> ReadInstance(const DataNode& node, const std::type_info& declared,
                                          bool (*accepts)(const Describable&));
std::unique_ptr<Describable> CopyInstance(const Describable& original, const CloneMap& map);

using JsonReading::kIsInstanceOf;
using JsonReading::Map;
using JsonReading::Resizable;
using JsonReading::Sequence;

template <typename T>
concept HasReader = requires(const DataNode& node, T& value) {
    ReadField(node, value);
};
template <typename T>
concept HasCopier = requires(const T& from, T& to, const CloneMap& map) {
    CopyField(from, to, map);
};
template <typename T>
concept DescribesItself = requires(T& value, Schema& schema) {
    value.Describe(schema);
};
template <typename T>
concept Described = DescribesItself<T> || requires(T& value, Schema& schema) {
    DescribeFields(schema, value);
};
template <typename T>
concept Pointer = kIsInstanceOf<T, std::shared_ptr> || kIsInstanceOf<T, std::unique_ptr>;

template <typename T>
void DescribeAs(Schema& schema, void* target) {
    if constexpr (DescribesItself<T>)
        static_cast<T*>(target)->Describe(schema);
    else
        DescribeFields(schema, *static_cast<T*>(target));
}

template <typename T>
void Read(const DataNode& node, T& value);
template <typename T>
void Copy(const T& from, T& to, const CloneMap& map);

template <Pointer P>
void ReadPointer(const DataNode& node, P& value) {
    using T = std::remove_const_t<typename P::element_type>;
    if (node.IsNull()) {
        value = nullptr;
    } else if constexpr (std::derived_from<T, Asset>) {
        value = std::static_pointer_cast<T>(ReadAsset(node, AssetType::Of<T>()));
    } else if constexpr (std::derived_from<T, Describable>) {
        value = P(static_cast<T*>(ReadInstance(node, typeid(T), &IsA<T, Describable>).release()));
    } else {
        auto made = std::make_unique<T>();
        Read(node, *made);
        value = std::move(made);
    }
}

template <Pointer P>
void CopyPointer(const P& from, P& to, const CloneMap& map) {
    using T = std::remove_const_t<typename P::element_type>;
    if (!from) {
        to = nullptr;
    } else if constexpr (std::derived_from<T, Asset>) {
        to = from;
    } else if constexpr (std::derived_from<T, Describable>) {
        to = P(static_cast<T*>(CopyInstance(*from, map).release()));
    } else {
        auto made = std::make_unique<T>();
        Copy<T>(*from, *made, map);
        to = std::move(made);
    }
}

template <typename T>
void Read(const DataNode& node, T& value) {
    if constexpr (HasReader<T>) {
        ReadField(node, value);
    } else if constexpr (kIsInstanceOf<T, Ref>) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        value = dynamic_cast<Target*>(ReadReference(node, typeid(Target), &IsA<Target, Object>));
    } else if constexpr (Described<T>) {
        ReadDescribed(node, &value, &DescribeAs<T>);
    } else if constexpr (Pointer<T>) {
        ReadPointer(node, value);
    } else {
        static_assert(JsonReading::Plain<T>,
                      "Give the type a Describe member, a DescribeFields or a ReadField function");
        JsonReading::ReadPlain(node, value, [](const DataNode& item, auto& inner) { Read(item, inner); });
    }
}

template <typename T>
void Copy(const T& from, T& to, const CloneMap& map) {
    if constexpr (HasCopier<T>) {
        CopyField(from, to, map);
    } else if constexpr (HasReader<T> || std::same_as<T, std::vector<bool>>) {
        to = from;
    } else if constexpr (kIsInstanceOf<T, Ref>) {
        to = dynamic_cast<decltype(to.Get())>(Counterpart(map, dynamic_cast<Object*>(from.Get())));
    } else if constexpr (Described<T>) {
        CopyDescribed(&from, &to, &DescribeAs<T>, map);
    } else if constexpr (Pointer<T>) {
        CopyPointer(from, to, map);
    } else if constexpr (kIsInstanceOf<T, std::optional>) {
        if (from)
            Copy(*from, to.emplace(), map);
        else
            to.reset();
    } else if constexpr (Map<T>) {
        to.clear();
        for (const auto& [key, value] : from)
            Copy(value, to[key], map);
    } else if constexpr (Sequence<T>) {
        if constexpr (Resizable<T>)
            to.resize(from.size());
        for (size_t i = 0; i < std::size(from); ++i)
            Copy(from[i], to[i], map);
    } else {
        to = from;
    }
}

} // namespace Codec

} // namespace Dravik::Engine

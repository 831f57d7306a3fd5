#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Dravik::Engine {

class DataNode;
class Texture;

/// The interned name of a shader property. Names convert implicitly; keep the id where it is used every frame.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    /// The vector that holds a texture property's tiling: scale in xy, offset in zw.
    PropertyId Tiling() const { return Name() + "_ST"; }

    bool operator==(const PropertyId&) const = default;

private:
    uint32_t _index = 0;
};

/// Numbers, colours and vectors are all kept as four floats, so any of them can be read back as any other.
using PropertyValue = std::variant<Vec4, Mat4, std::shared_ptr<Texture>, std::vector<Vec4>>;

/// Named shader values: a material's, a renderer's overrides, one draw's, or the globals. What is unset reads zero.
class PropertyBlock {
public:
    using Entry = std::pair<PropertyId, PropertyValue>;

    void SetFloat(PropertyId id, float value) { Set(id, Vec4{value, 0, 0, 0}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, Color value) { Set(id, Vec4{value.R, value.G, value.B, value.A}); }
    void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
    void SetVector(PropertyId id, Vec3 value) { Set(id, Vec4{value.x, value.y, value.z, 0}); }
    void SetVector(PropertyId id, Vec2 value) { Set(id, Vec4{value.x, value.y, 0, 0}); }
    void SetMatrix(PropertyId id, const Mat4& value) { Set(id, value); }
    void SetVectorArray(PropertyId id, std::vector<Vec4> values) { Set(id, std::move(values)); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> texture) { Set(id, std::move(texture)); }
    void SetTextureScale(PropertyId texture, Vec2 scale);
    void SetTextureOffset(PropertyId texture, Vec2 offset);

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    /// (1, 1) when unset.
    Vec2 GetTextureScale(PropertyId texture) const;
    Vec2 GetTextureOffset(PropertyId texture) const;

    void Set(PropertyId id, PropertyValue value);
    const PropertyValue* Find(PropertyId id) const;
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    void Remove(PropertyId id);
    void Clear() { _entries.clear(); }
    bool IsEmpty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    Vec4 TilingOf(PropertyId texture) const;

    std::vector<Entry> _entries;
};

/// Adds the members of a JSON object to the block. A value is a number, a boolean, up to four numbers, a "#rrggbb"
/// colour, a texture's path, or {"Texture": path, "Scale": ..., "Offset": ..., "Filter": ..., "Wrap": ...}. Filter and
/// wrap belong to the texture, and so hold wherever it is used.
void ReadField(const DataNode& node, PropertyBlock& block);

/// Names that switch optional code on in the shaders that declare them.
class KeywordSet {
public:
    void Set(std::string_view keyword, bool enabled);
    void Enable(std::string_view keyword) { Set(keyword, true); }
    void Disable(std::string_view keyword) { Set(keyword, false); }
    bool IsEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Names() const { return _enabled; }

private:
    std::vector<std::string> _enabled;
};

void ReadField(const DataNode& node, KeywordSet& keywords);

} // namespace Dravik::Engine

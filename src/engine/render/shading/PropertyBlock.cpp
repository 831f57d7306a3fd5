/*
 * Stores shader properties by numeric id and reads them, and keywords, from content. PropertyId
 * turns a name into an index through one table for the whole process, guarded by a mutex. A
 * PropertyBlock holds one entry per id, which Set replaces and Find looks up from the start. The
 * getters here fall back to a default when the entry is missing or holds another type. A texture's
 * scale and offset share a vector entry of their own, under the id that Tiling gives.
 */
#include "engine/render/shading/PropertyBlock.h"

#include "engine/assets/Schema.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace Dravik::Engine {
namespace {

// Names are added but never changed or removed, so an index stays valid for as long as the table
// lives.
struct NameTable {
    std::mutex Mutex;
    /// A deque, because the keys of Indices point into it.
    std::deque<std::string> Names{""};
    std::unordered_map<std::string_view, uint32_t> Indices{{"", 0}};
};

NameTable& PropertyNames() {
    // Built on first use, so ids that are themselves static objects can be made before main
    // starts.
    static NameTable table;
    return table;
}

Vec4 ReadNumbers(const DataNode& node) {
    const auto items = node.OneOrMany();
    if (items.size() > 4)
        node.Fail("expected at most four numbers");
    // Numbers left out stay zero: 2 and 3 give (2, 3, 0, 0).
    Vec4 value(0);
    for (size_t i = 0; i < items.size(); ++i)
        value[static_cast<int>(i)] = items[i].AsFloat();
    return value;
}

void ReadTextureSlot(const DataNode& node, PropertyId id, PropertyBlock& block) {
    node.AllowOnly({"Texture", "Scale", "Offset", "Filter", "Wrap"});
    const auto readOr = [&]<class T>(std::string_view key, T fallback) {
        const auto member = node.Find(key);
        return member ? ReadAs<T>(*member) : fallback;
    };
    const auto texture = ReadAs<std::shared_ptr<Texture>>(node["Texture"]);
    // Sampling is set on the texture itself, so it applies wherever that texture is shared.
    // Members left out keep its present setting.
    if (texture)
        texture->SetSampling(readOr("Filter", texture->Filter()), readOr("Wrap", texture->Wrap()));
    block.SetTexture(id, texture);
    // Written even without Scale and Offset, so an earlier tiling goes back to scale 1 and offset
    // 0.
    block.SetVector(id.Tiling(), Vec4(readOr("Scale", Vec2(1)), readOr("Offset", Vec2(0))));
}

} // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = PropertyNames();
    const std::scoped_lock lock(table.Mutex);
    if (const auto known = table.Indices.find(name); known != table.Indices.end()) {
        _index = known->second;
        return;
    }
    // The index has to be taken before the name is appended. The map's key is a view of the stored
    // string, not of the caller's text, which may not live as long.
    _index = static_cast<uint32_t>(table.Names.size());
    table.Indices.emplace(table.Names.emplace_back(name), _index);
}

const std::string& PropertyId::Name() const {
    NameTable& table = PropertyNames();
    const std::scoped_lock lock(table.Mutex);
    // The reference outlasts the lock because a deque leaves its elements in place when it grows
    // at the end.
    return table.Names[_index];
}

void PropertyBlock::SetTextureScale(PropertyId texture, Vec2 scale) {
    // The vector is replaced as a whole, so the other half is read back first. A scale of (2, 2)
    // with nothing stored gives (2, 2, 0, 0).
    SetVector(texture.Tiling(), Vec4(scale, GetTextureOffset(texture)));
}

void PropertyBlock::SetTextureOffset(PropertyId texture, Vec2 offset) {
    SetVector(texture.Tiling(), Vec4(GetTextureScale(texture), offset));
}

int PropertyBlock::GetInt(PropertyId id) const {
    return RoundToInt(GetFloat(id));
}

Color PropertyBlock::GetColor(PropertyId id) const {
    return Color::FromVec4(GetVector(id));
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    // get_if gives null both for a null pointer and for another type, so one test covers both.
    const auto* value = std::get_if<Vec4>(Find(id));
    return value ? *value : Vec4(0);
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const auto* value = std::get_if<std::shared_ptr<Texture>>(Find(id));
    return value ? *value : nullptr;
}

Vec2 PropertyBlock::GetTextureScale(PropertyId texture) const {
    return Vec2(TilingOf(texture));
}

Vec2 PropertyBlock::GetTextureOffset(PropertyId texture) const {
    const Vec4 tiling = TilingOf(texture);
    return {tiling.z, tiling.w};
}

Vec4 PropertyBlock::TilingOf(PropertyId texture) const {
    const auto* value = std::get_if<Vec4>(Find(texture.Tiling()));
    return value ? *value : Vec4(1, 1, 0, 0);
}

void PropertyBlock::Set(PropertyId id, PropertyValue value) {
    const auto entry = std::ranges::find(_entries, id, &Entry::first);
    if (entry != _entries.end())
        entry->second = std::move(value);
    else
        _entries.emplace_back(id, std::move(value));
}

// The pointer leads into _entries, so do not keep it across a Set or Remove.
const PropertyValue* PropertyBlock::Find(PropertyId id) const {
    for (const Entry& entry : _entries) {
        if (entry.first == id)
            return &entry.second;
    }
    return nullptr;
}

void PropertyBlock::Remove(PropertyId id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.first == id; });
}

void ReadField(const DataNode& node, PropertyBlock& block) {
    for (const auto& [name, value] : node.Members()) {
        // The kind of value picks the type: true becomes 1, numbers a vector, "#ff8040" a colour
        // and other text a texture. AsString is reached only once the value is known to be a
        // string.
        if (value.IsObject())
            ReadTextureSlot(value, name, block);
        else if (value.IsBool())
            block.SetInt(name, value.AsBool());
        else if (!value.IsString())
            block.SetVector(name, ReadNumbers(value));
        else if (value.AsString().starts_with('#'))
            block.SetColor(name, ReadAs<Color>(value));
        else
            block.SetTexture(name, ReadAs<std::shared_ptr<Texture>>(value));
    }
}

void ReadField(const DataNode& node, KeywordSet& keywords) {
    for (const DataNode& keyword : node.OneOrMany())
        keywords.Enable(keyword.AsString());
}

void KeywordSet::Set(std::string_view keyword, bool enabled) {
    // Enabling a keyword twice still lists it once, and disabling one that is not listed does
    // nothing.
    if (!enabled)
        std::erase(_enabled, keyword);
    else if (!IsEnabled(keyword))
        _enabled.emplace_back(keyword);
}

bool KeywordSet::IsEnabled(std::string_view keyword) const {
    return std::ranges::find(_enabled, keyword) != _enabled.end();
}

} // namespace Dravik::Engine

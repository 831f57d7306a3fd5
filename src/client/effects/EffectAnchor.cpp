/*
 * Finds a model's anchors through a map from name hash to object. The map comes from the stored
 * key and value lists on waking, or from a search of the hierarchy for the configured names.
 * ZQEffectAnchor runs that search at its first lookup, which replaces a stored map, and then
 * caches the objects it finds.
 */
#include "client/effects/EffectAnchor.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {
namespace {

// Depth first, starting with the object itself: a match deep below the first child wins over the
// second child.
SceneObject* FindFirstNamed(SceneObject& object, std::string_view name) {
    if (object.Name() == name)
        return &object;
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = FindFirstNamed(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

void EffectConfig::Describe(Schema& schema) {
    schema("FXPackPath", FXPackPath)("EffectPath", EffectPath)("Anchors", Anchors);
}

uint32_t EffectAnchor::NameHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so maps stored with templates stay valid.
    uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash.
    for (const char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

void EffectAnchor::Describe(Schema& schema) {
    schema("Keys", keyData)("Values", valueData);
}

// A map already built is kept, and entries beyond the shorter list are ignored.
void EffectAnchor::OnLoadedMap() {
    if (!_anchorMaps.empty())
        return;
    for (size_t index = 0; index < keyData.size() && index < valueData.size(); ++index)
        _anchorMaps[keyData[index]] = valueData[index];
}

void EffectAnchor::UpdateAnchors() {
    _anchorMaps.clear();
    if (const EffectConfig* config = EffectConfig::Instance()) {
        for (const std::string& name : config->Anchors) {
            if (SceneObject* found = FindFirstNamed(Owner(), name))
                _anchorMaps[NameHash(name)] = found;
        }
    }
    keyData.clear();
    valueData.clear();
    // Both lists are filled in one walk, because OnLoadedMap pairs them by index.
    for (const auto& [key, value] : _anchorMaps) {
        keyData.push_back(key);
        valueData.push_back(value);
    }
}

SceneObject* EffectAnchor::GetAnchorByName(std::string_view name) const {
    const auto found = _anchorMaps.find(NameHash(name));
    return found == _anchorMaps.end() ? nullptr : found->second.Get();
}

SceneObject* ZQEffectAnchor::GetAnchor(std::string_view name) {
    if (!_isInit) {
        UpdateAnchors();
        _isInit = true;
    }
    SceneObject* anchor = GetAnchorByName(name);
    if (!anchor)
        FuncError("Invalid AnchorName(" + std::string(name) + ") ObjectName: " + ObjectName());
    return anchor;
}

// A failure is not remembered, so a missing anchor is looked up and logged again at the next call.
SceneObject* ZQEffectAnchor::Cached(Ref<SceneObject>& cache, std::string_view name) {
    if (!cache)
        cache = GetAnchor(name);
    return cache;
}

SceneObject* ZQEffectAnchor::A_Accessory(int index) {
    if (const auto found = _accessorys.find(index); found != _accessorys.end() && found->second)
        return found->second;
    // Index 2 asks for "A_Accessory_2", which must be among the configured anchors to be found.
    SceneObject* anchor = GetAnchor(std::string(AAccessoryKey) + std::to_string(index));
    if (anchor)
        _accessorys[index] = anchor;
    return anchor;
}

} // namespace Dravik::ZQ

#pragma once

#include "client/host/ClientNames.h"
#include "client/host/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// config/Effect/EffectConfig.json: where the built-in packs are and which anchors characters carry.
class EffectConfig final : public Config<EffectConfig> {
public:
    static constexpr FolderAttribute Attribute{"Effect"};
    static constexpr std::string_view DefaultAnchor = "Root";

    std::string FXPackPath = "FXPack";
    std::string EffectPath = "Effect";
    std::vector<std::string> Anchors{std::string(DefaultAnchor)};

    void Describe(Schema& schema) override;
};

/// The named points of a model at which effects are placed, by the hash of their names. A template may carry a map
/// built in advance; it changes only when UpdateAnchors runs.
class EffectAnchor : public Component {
public:
    /// The hash under which names are kept, the same for maps built in advance and for lookups.
    static uint32_t NameHash(std::string_view name);

    /// Rebuilds the map from the names of the configuration, the first object of each name below this one.
    void UpdateAnchors();
    /// Null when the map lacks the name.
    SceneObject* GetAnchorByName(std::string_view name) const;

    void Describe(Schema& schema) override;

private:
    std::vector<uint32_t> keyData;
    std::vector<Ref<SceneObject>> valueData;
    std::map<uint32_t, Ref<SceneObject>> _anchorMaps;

    void OnLoadedMap();
    void Awake() override { OnLoadedMap(); }
};

/// A character's anchors, with the fixed points that the game uses cached. The map is rebuilt once, at the first
/// lookup.
class ZQEffectAnchor final : public EffectAnchor {
public:
    static constexpr std::string_view BHeadKey = "B_Head";
    static constexpr std::string_view AHUDKey = "A_HUD";
    static constexpr std::string_view ACameraKey = "A_Camera";
    static constexpr std::string_view ADamageKey = "A_Damage";
    static constexpr std::string_view RootKey = "Root";
    static constexpr std::string_view AAccessoryKey = "A_Accessory_";

    /// Logs a name the character does not carry.
    SceneObject* GetAnchor(std::string_view name);

    SceneObject* B_Head() { return Cached(_bhead, BHeadKey); }
    SceneObject* A_HUD() { return Cached(_ahud, AHUDKey); }
    SceneObject* A_Camera() { return Cached(_acamera, ACameraKey); }
    SceneObject* A_Damage() { return Cached(_adamage, ADamageKey); }
    SceneObject* Root() { return Cached(_root, RootKey); }
    SceneObject* A_Accessory(int index);

private:
    SceneObject* Cached(Ref<SceneObject>& cache, std::string_view name);

    Ref<SceneObject> _bhead, _ahud, _acamera, _adamage, _root;
    std::map<int, Ref<SceneObject>> _accessorys;
    bool _isInit = false;
};

} // namespace Dravik::ZQ

/*
 * Lets looks reach a scene's lights and reflection probes, publishes the main light's direction
 * and swaps baked weather. Light and probe tags record their starting values on waking and are
 * listed in static tables while enabled, so looks can adjust them from a fixed base. The main
 * light and the weather write to global state that outlives their scene. Before taking back the
 * direction, lightmaps, probes or sky, they compare what is in force with what they put there.
 */
#include "client/rendering/LightTags.h"

#include "client/rendering/ShaderProfile.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {

std::array<Ref<TagAdjustLight>, TagAdjustLight::kSlots>& TagAdjustLight::lightGroup() {
    static std::array<Ref<TagAdjustLight>, kSlots> group;
    return group;
}

TagAdjustLight* TagAdjustLight::Find(int tagId) {
    if (tagId < 0 || tagId >= kSlots)
        return nullptr;
    TagAdjustLight* tag = lightGroup()[static_cast<size_t>(tagId)];
    // A tag whose light is gone counts as missing, so a caller that gets a tag also gets its
    // light.
    return tag && tag->_targetLight ? tag : nullptr;
}

void TagAdjustLight::Describe(Schema& schema) {
    schema("TagId", TagId);
}

void TagAdjustLight::Awake() {
    _targetLight = Owner().GetComponent<Engine::Light>();
    // Without a light the tag keeps white and 1 as its source values and never takes a slot.
    if (!_targetLight)
        return;
    // Recorded once on waking, before the tag can be found through its slot, so these are the
    // values from before any look adjusted the light through it.
    _source_Color = _targetLight->Tint;
    _source_Intensity = _targetLight->Intensity;
}

void TagAdjustLight::OnEnabled() {
    if (_targetLight && HasSlot())
        lightGroup()[static_cast<size_t>(TagId)] = this;
}

void TagAdjustLight::OnDisabled() {
    // The slot may belong to a later tag by now. If two tags share id 3 and the first is disabled,
    // the second stays registered; if the second is disabled, the slot becomes empty and the first
    // doesn't return to it until it is enabled again.
    if (HasSlot() && lightGroup()[static_cast<size_t>(TagId)].Get() == this)
        lightGroup()[static_cast<size_t>(TagId)] = nullptr;
}

std::vector<Ref<TagAdjustReflection>>& TagAdjustReflection::listReflection() {
    static std::vector<Ref<TagAdjustReflection>> list = [] {
        std::vector<Ref<TagAdjustReflection>> made;
        // Room for 256 tags avoids early reallocation; it is no limit.
        made.reserve(256);
        return made;
    }();
    return list;
}

const std::vector<Ref<TagAdjustReflection>>& TagAdjustReflection::Registered() {
    return listReflection();
}

void TagAdjustReflection::RefreshAllIntensity() {
    for (TagAdjustReflection* tag : listReflection()) {
        // Scaling starts from the recorded intensity, so repeated calls don't compound: a source
        // of 2 at scale 0.5 gives 1 every time. A probe enabled later keeps its intensity until
        // the next call.
        if (tag && tag->_targetProbe)
            tag->_targetProbe->Intensity = globalReflectionScale * tag->_sourceIntensity;
    }
}

void TagAdjustReflection::Awake() {
    listReflection();
    _targetProbe = Owner().GetComponent<Engine::ReflectionProbe>();
    if (_targetProbe)
        _sourceIntensity = _targetProbe->Intensity;
}

void TagAdjustReflection::OnEnabled() {
    if (_targetProbe)
        listReflection().emplace_back(this);
}

void TagAdjustReflection::OnDisabled() {
    auto& list = listReflection();
    const auto found = std::ranges::find_if(list, [this](const Ref<TagAdjustReflection>& tag) { return tag == this; });
    // A tag without a probe was never added and isn't found. Erasing, rather than swapping with
    // the last, keeps the order of enabling.
    if (found != list.end())
        list.erase(found);
}

void MainLightTag::Describe(Schema& schema) {
    schema("IsUpdate", IsUpdate);
}

void MainLightTag::RefreshLightDir() {
    if (!_tfm)
        _tfm = &Owner();
    // The published value is kept because OnDisabled compares it exactly with the one in force.
    _mainLtDir = Normalized(_tfm->Forward());
    ShaderGlobals::SetVector(_id_MainLtDir, Vec4(_mainLtDir, 0));
}

void MainLightTag::OnDisabled() {
    // Only while the direction in force is still this light's: another scene's may have been published since.
    if (Vec3(ShaderGlobals::GetVector(_id_MainLtDir)) == _mainLtDir)
        ShaderGlobals::SetVector(_id_MainLtDir, Vec4(0));
}

void WeatherSwitch::LightBakeData::Describe(Schema& schema) {
    schema("Finalcolor", Finalcolor)("Shadowmask", Shadowmask)("Directional", Directional);
}

void WeatherSwitch::Describe(Schema& schema) {
    schema("IsRestoreOnDisable", IsRestoreOnDisable)("NewSkyMat", NewSkyMat);
    schema("NewLightProbeAsset", NewLightProbeAsset)("NewLightmapData", NewLightmapData);
    schema("CloseGroup", CloseGroup)("NewGroup", NewGroup);
}

// This has to run before SwtichWeather, or it would record the new weather as the old one; Awake
// comes before OnEnabled and ensures that. If it never ran, _list_Oldmap stays unset and
// RestoreWeather leaves the lightmaps alone.
void WeatherSwitch::GetOldWeather() {
    std::vector<LightBakeData> old;
    for (const Engine::LightmapData& map : Engine::BakedLighting::Lightmaps())
        old.push_back({.Finalcolor = map.Color, .Shadowmask = map.ShadowMask, .Directional = map.Directional});
    _list_Oldmap = std::move(old);
    _old_Probe = Engine::BakedLighting::Probes();
    _old_SkyMat = Engine::Atmosphere::Current().SkyMaterial;
}

void WeatherSwitch::SetLightmap(const std::vector<LightBakeData>& list) {
    std::vector<Engine::LightmapData> maps = Engine::BakedLighting::Lightmaps();
    // With four lightmaps in force and three entries, the first three change and the fourth keeps
    // its pictures; surplus entries are ignored. Working on a copy keeps whatever else each
    // lightmap holds.
    const size_t count = std::min(maps.size(), list.size());
    for (size_t i = 0; i < count; ++i) {
        maps[i].Color = list[i].Finalcolor;
        maps[i].ShadowMask = list[i].Shadowmask;
        maps[i].Directional = list[i].Directional;
    }
    Engine::BakedLighting::SetLightmaps(std::move(maps));
    Engine::BakedLighting::SetMode(Engine::LightmapsMode::CombinedDirectional);
}

void WeatherSwitch::SwtichWeather() {
    SetLightmap(NewLightmapData);
    Engine::Atmosphere::Current().SkyMaterial = NewSkyMat;
    for (SceneObject* object : CloseGroup) {
        if (object)
            object->SetActive(false);
    }
    // Opening comes after closing, so an object in both groups ends up active. RestoreWeather
    // closes this group last, so there it ends up inactive.
    for (SceneObject* object : NewGroup) {
        if (object)
            object->SetActive(true);
    }
    if (NewLightProbeAsset)
        Engine::BakedLighting::SetProbes(NewLightProbeAsset);
}

bool WeatherSwitch::LightmapsInForce() const {
    const std::vector<Engine::LightmapData>& maps = Engine::BakedLighting::Lightmaps();
    // The same range that SetLightmap wrote is checked, by colour picture alone. One differing
    // picture means that other lightmaps have taken over, and with nothing to compare there is
    // nothing to put back.
    const size_t count = std::min(maps.size(), NewLightmapData.size());
    if (count == 0)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (maps[i].Color != NewLightmapData[i].Finalcolor)
            return false;
    }
    return true;
}

void WeatherSwitch::RestoreWeather() {
    // Only what is still this weather's own goes back. A scene that is going away may have taken its baked lighting
    // down first, and the next scene may have put its own in force: the old weather brought back then would light the
    // next scene with this one's probes, brighter with every visit.
    if (_list_Oldmap && LightmapsInForce())
        SetLightmap(*_list_Oldmap);
    // The groups are switched back without a comparison, even where the lightmaps now belong to
    // another scene.
    for (SceneObject* object : CloseGroup) {
        if (object)
            object->SetActive(true);
    }
    for (SceneObject* object : NewGroup) {
        if (object)
            object->SetActive(false);
    }
    // The test for a new asset matters: without it, null would equal null when no probes are in
    // force, and the old ones would come back although this weather never replaced them.
    if (_old_Probe && NewLightProbeAsset && Engine::BakedLighting::Probes() == NewLightProbeAsset)
        Engine::BakedLighting::SetProbes(_old_Probe);
    if (_old_SkyMat && Engine::Atmosphere::Current().SkyMaterial == NewSkyMat)
        Engine::Atmosphere::Current().SkyMaterial = _old_SkyMat;
}

} // namespace Dravik::ZQ

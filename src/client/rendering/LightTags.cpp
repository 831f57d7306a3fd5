#include "client/rendering/LightTags.h"

#include "client/rendering/ShaderProfile.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/shading/Material.h"

namespace Dravik::ZQ {

std::array<Ref<TagAdjustLight>, TagAdjustLight::kSlots>& TagAdjustLight::lightGroup() {
    static std::array<Ref<TagAdjustLight>, kSlots> group;
    return group;
}

TagAdjustLight* TagAdjustLight::Find(int tagId) {
    if (tagId < 0 || tagId >= kSlots)
        return nullptr;
    TagAdjustLight* tag = lightGroup()[static_cast<size_t>(tagId)];
    return tag && tag->_targetLight ? tag : nullptr;
}

void TagAdjustLight::Describe(Schema& schema) {
    schema("TagId", TagId);
}

void TagAdjustLight::Awake() {
    _targetLight = Owner().GetComponent<Engine::Light>();
    if (!_targetLight)
        return;
    _source_Color = _targetLight->Tint;
    _source_Intensity = _targetLight->Intensity;
}

void TagAdjustLight::OnEnabled() {
    if (_targetLight && HasSlot())
        lightGroup()[static_cast<size_t>(TagId)] = this;
}

void TagAdjustLight::OnDisabled() {
    if (HasSlot() && lightGroup()[static_cast<size_t>(TagId)].Get() == this)
        lightGroup()[static_cast<size_t>(TagId)] = nullptr;
}

void MainLightTag::Describe(Schema& schema) {
    schema("IsUpdate", IsUpdate);
}

void MainLightTag::RefreshLightDir() {
    _mainLtDir = Normalized(Owner().Forward());
    ShaderGlobals::SetVector("_MainLtDir", Vec4(_mainLtDir, 0));
}

void WeatherSwitch::Describe(Schema& schema) {
    schema("IsRestoreOnDisable", IsRestoreOnDisable)("NewSkyMat", NewSkyMat);
    schema("CloseGroup", CloseGroup)("NewGroup", NewGroup);
}

void WeatherSwitch::GetOldWeather() {
    _old_SkyMat = Engine::Atmosphere::Current().SkyMaterial;
}

void WeatherSwitch::SwtichWeather() {
    Engine::Atmosphere::Current().SkyMaterial = NewSkyMat;
    for (SceneObject* object : CloseGroup) {
        if (object)
            object->SetActive(false);
    }
    for (SceneObject* object : NewGroup) {
        if (object)
            object->SetActive(true);
    }
}

void WeatherSwitch::RestoreWeather() {
    for (SceneObject* object : CloseGroup) {
        if (object)
            object->SetActive(true);
    }
    for (SceneObject* object : NewGroup) {
        if (object)
            object->SetActive(false);
    }
    if (_old_SkyMat)
        Engine::Atmosphere::Current().SkyMaterial = _old_SkyMat;
}

} // namespace Dravik::ZQ

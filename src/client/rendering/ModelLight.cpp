/*
 * Chooses one light for each model and writes its colour, direction and shade values to the
 * model's renderers. A trigger volume reports colliders that enter or leave it to the receiver on
 * the same object, which keeps its volumes sorted by priority and works with the light of the last
 * one. Outside all volumes the receiver falls back on the static list that global lights join and
 * leave as they are enabled and disabled. Its Update then blends or copies the light's values and
 * hands them to the renderers. Two further components publish shader globals instead and take no
 * part in that choice.
 */
#include "client/rendering/ModelLight.h"

#include "client/rendering/ShaderProfile.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

const PropertyId kLightColor("_ModelLightColor");
const PropertyId kLightDir("_ModelLightDir");
const PropertyId kShadeColor("_ModelShadeColor");
const PropertyId kShadeMapMulty("_ModelShadeMapMulty");

// Null counts as off, so callers need no test of their own before asking.
bool IsOn(const Component* component) {
    return component && component->IsActiveAndEnabled();
}

} // namespace

std::vector<Ref<ModelLightCtrl>>& ModelLightCtrl::listGlobal() {
    // Built on first use, so it exists by the time the first light registers, whatever the order
    // in which other statics are set up. The 64 places are room made ahead, not a limit.
    static std::vector<Ref<ModelLightCtrl>> list = [] {
        std::vector<Ref<ModelLightCtrl>> made;
        made.reserve(64);
        return made;
    }();
    return list;
}

void ModelLightCtrl::Describe(Schema& schema) {
    schema("LightColor", LightColor)("ShadeMapMulty", ShadeMapMulty)("ShadeColor", ShadeColor);
    schema("ShadowAttenFix", ShadowAttenFix)("Intensity", Intensity)("LightType", LightType)("IsGlobal", IsGlobal);
}

Vec4 ModelLightCtrl::GetRealtimeDir() const {
    if (LightType == DirType::Point)
        return Vec4(Owner().Position(), 1);
    // The forward axis is negated to point back at the light: an object facing (0, 0, 1) gives (0,
    // 0, -1, 0).
    return Vec4(-Owner().Forward(), 0);
}

void ModelLightCtrl::OnEnabled() {
    if (!IsGlobal)
        return;
    // The newest light goes to the back, which is where GetLastGlobal looks.
    listGlobal().emplace_back(this);
    isDirtyGlobal = true;
}

void ModelLightCtrl::OnDisabled() {
    if (!IsGlobal)
        return;
    std::erase_if(listGlobal(), [this](const Ref<ModelLightCtrl>& each) { return each.Get() == this; });
    isDirtyGlobal = true;
}

void ModelLightTrigger::Describe(Schema& schema) {
    schema("TargetLightCtrl", TargetLightCtrl)("Priority", Priority);
}

void ModelLightTrigger::OnEnabled() {
    if (TargetLightCtrl)
        return;
    Engine::EngineLog::Warning(ObjectName() + "==Null Light");
    SetEnabled(false);
}

void ModelLightTrigger::Start() {
    // Stricter than OnEnabled, which asks only that a light is set: here the light must also be
    // active and enabled.
    if (IsOn(TargetLightCtrl.Get()))
        return;
    Engine::EngineLog::Warning("Start == Fail light check");
    SetEnabled(false);
}

void ModelLightTrigger::OnTriggerEntered(Engine::Collider& other) {
    if (!IsActiveAndEnabled())
        return;
    if (auto* receiver = other.Owner().GetComponent<ModelLightReciever>())
        receiver->CheckEnterTrigger(*this);
}

// Unlike entering, leaving is passed on even when this volume is disabled, so a receiver that took
// it in earlier can still drop it.
void ModelLightTrigger::OnTriggerExited(Engine::Collider& other) {
    if (auto* receiver = other.Owner().GetComponent<ModelLightReciever>())
        receiver->CheckExitTrigger(*this);
}

void ModelLightReciever::Describe(Schema& schema) {
    schema("RenderRoot", RenderRoot)("AnimeLifeTime", AnimeLifeTime)("UseOverride", UseOverride);
    schema("OverrideModelLight", OverrideModelLight);
}

void ModelLightReciever::Awake() {
    if (!RenderRoot)
        return SetEnabled(false);
    CollectRenderer(*RenderRoot);
}

void ModelLightReciever::CollectRenderer(SceneObject& myTfm) {
    std::vector<Engine::Renderer*> found = myTfm.GetComponents<Engine::Renderer>();
    for (Engine::Renderer* renderer : myTfm.FindAllInChildren<Engine::Renderer>(Inactive::Include)) {
        // The object's own renderers are already in the list, so one that the child search returns
        // as well is not added twice.
        if (std::find(found.begin(), found.end(), renderer) == found.end())
            found.push_back(renderer);
    }
    _renderers.clear();
    for (Engine::Renderer* renderer : found) {
        const auto material = renderer->SharedMaterial();
        // Renderers whose material lacks the light colour or direction are left out for good, as
        // this runs once from Awake. A renderer added to the model later is not picked up either.
        if (material && material->HasProperty(kLightColor) && material->HasProperty(kLightDir))
            _renderers.emplace_back(renderer);
    }
    Engine::EngineLog::Message("Get Render count==" + std::to_string(_renderers.size()));
}

void ModelLightReciever::SetParamToEnd() {
    if (const ModelLightCtrl* light = _workLight)
        SetParam(*light);
}

void ModelLightReciever::SetParam(const ModelLightCtrl& myLight) {
    _now.Dir = myLight.GetRealtimeDir();
    Color color = myLight.LightColor * myLight.Intensity;
    // Set after the scaling, so that Intensity does not change the shadow value carried in alpha.
    color.A = myLight.ShadowAttenFix;
    _now.LightColor = color;
    _now.ShadeColor = myLight.ShadeColor;
    _now.ShadeMapMulty = myLight.ShadeMapMulty;
}

void ModelLightReciever::SetupAnime() {
    // The blend starts from what is shown now, not from the old light's values, so a change of
    // light halfway through a blend goes on without a jump.
    _start = _now;
    _isBlending = true;
    _elapsed = 0;
}

void ModelLightReciever::LerpParam(float myRatio) {
    const ModelLightCtrl* light = _workLight;
    if (!light)
        return;
    // The target is read from the light again at each call, so a light that moves or changes
    // colour during the blend is followed. Interpolating from the fixed _start keeps the progress
    // even: 0.1 s into a 0.25 s blend the ratio is 0.4.
    Color color = light->LightColor * light->Intensity;
    color.A = light->ShadowAttenFix;
    const float ratio = Clamp01(myRatio);
    _now.LightColor = Lerp(_start.LightColor, color, ratio);
    _now.Dir = Lerp(_start.Dir, light->GetRealtimeDir(), ratio);
    _now.ShadeColor = Lerp(_start.ShadeColor, light->ShadeColor, ratio);
    _now.ShadeMapMulty = Lerp(_start.ShadeMapMulty, light->ShadeMapMulty, ratio);
}

ModelLightCtrl* ModelLightReciever::GetLastTriggerLight() const {
    // The list is sorted by rising priority, so the back holds the winner. The result is null for
    // an empty list, an empty last entry or a volume without a light.
    return _triggers.empty() || !_triggers.back() ? nullptr : _triggers.back()->TargetLightCtrl.Get();
}

void ModelLightReciever::UpdateGlobalLight() {
    // Lights have no order of their own: the list stays in the order they were enabled, so a dirty list needs nothing
    // but the flag cleared.
    ModelLightCtrl::isDirtyGlobal = false;
}

ModelLightCtrl* ModelLightReciever::GetLastGlobal() {
    auto& list = ModelLightCtrl::listGlobal();
    return list.empty() ? nullptr : list.back().Get();
}

void ModelLightReciever::CheckEnterTrigger(ModelLightTrigger& myTrigger) {
    SetupAnime();
    if (std::none_of(_triggers.begin(), _triggers.end(), [&](const auto& each) { return each.Get() == &myTrigger; }))
        _triggers.emplace_back(&myTrigger);
    // The stable sort keeps volumes of equal priority in the order they were entered, so the
    // latest wins a tie: entering priorities 5, 0 and 5 gives 0, 5, 5 with the newest at the back.
    // Empty entries sink to the front.
    std::stable_sort(_triggers.begin(), _triggers.end(), [](const auto& a, const auto& b) {
        return (a ? a->Priority : INT32_MIN) < (b ? b->Priority : INT32_MIN);
    });
    _workLight = GetLastTriggerLight();
}

void ModelLightReciever::CheckValidList() {
    // Walking from the back lets an entry be erased without shifting those still to be visited.
    for (size_t index = _triggers.size(); index-- > 0;) {
        ModelLightTrigger* trigger = _triggers[index];
        if (!IsOn(trigger) || !IsOn(trigger->TargetLightCtrl.Get()))
            _triggers.erase(_triggers.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void ModelLightReciever::SetNullLight() {
    // Only clears the light; the next Update looks for a global one and blends to it from the
    // values saved here.
    SetupAnime();
    _workLight = nullptr;
}

void ModelLightReciever::CheckExitTrigger(ModelLightTrigger& myTrigger) {
    _isBlending = false;
    std::erase_if(_triggers, [&](const auto& each) { return each.Get() == &myTrigger; });
    // Volumes that were switched off while the model stood in them are dropped before the next
    // winner is taken from the back.
    if (!_triggers.empty())
        CheckValidList();
    if (_triggers.empty())
        return SetNullLight();
    SetupAnime();
    _workLight = GetLastTriggerLight();
}

void ModelLightReciever::Update() {
    if (UseOverride) {
        if (const ModelLightCtrl* light = OverrideModelLight) {
            // The override goes through _now without a blend, so a blend begun later starts from
            // the override's values.
            SetParam(*light);
            SetMatProp();
        }
        return;
    }
    UpdateGlobalLight();
    // A global light is looked up only while no light is in use, so one from a volume keeps
    // precedence.
    if (!_workLight)
        _workLight = GetLastGlobal();
    if (!_workLight)
        return;
    // The light in use was switched off without an exit event. Its replacement is taken without
    // SetupAnime, so unless a blend is already running the new values apply in this frame.
    if (!IsOn(_workLight.Get())) {
        CheckValidList();
        _workLight = _triggers.empty() ? GetLastGlobal() : GetLastTriggerLight();
        if (!_workLight)
            return;
    }
    if (_isBlending) {
        _elapsed += Engine::Time::Delta();
        // With AnimeLifeTime at 0 this test fails at once, so the division is never reached and
        // the light's final values are taken directly.
        if (_elapsed < AnimeLifeTime) {
            LerpParam(_elapsed / AnimeLifeTime);
        } else {
            _isBlending = false;
            SetParamToEnd();
        }
    } else {
        SetParamToEnd();
    }
    SetMatProp();
}

void ModelLightReciever::SetMatProp() {
    for (Engine::Renderer* renderer : _renderers) {
        if (!renderer)
            continue;
        // The values go to the renderer's own overrides, not to its shared material, so models
        // that share a material can be lit differently.
        renderer->Overrides.SetColor(kLightColor, _now.LightColor);
        renderer->Overrides.SetVector(kLightDir, _now.Dir);
        renderer->Overrides.SetColor(kShadeColor, _now.ShadeColor);
        renderer->Overrides.SetColor(kShadeMapMulty, _now.ShadeMapMulty);
    }
}

void ModelMainLight::Describe(Schema& schema) {
    schema("IsUpdate", IsUpdate);
}

void ModelMainLight::Publish() {
    // The forward axis is sent as it is, the opposite sign to the directions of the model lights.
    ShaderGlobals::SetVector("_MainLtDir", Vec4(Normalized(Owner().Forward()), 0));
    // Without a light component on the same object the colour global keeps its earlier value.
    if (const auto* light = Owner().GetComponent<Engine::Light>())
        ShaderGlobals::SetColor("_MainLtColor", light->Tint * light->Intensity);
}

void UIModelLightViewer::Describe(Schema& schema) {
    schema("UIModelAmbient", UIModelAmbient)("UIModelLightColor", UIModelLightColor);
}

void UIModelLightViewer::Update() {
    ShaderGlobals::SetColor("_UIModelAmb", UIModelAmbient);
    ShaderGlobals::SetColor("_UIModelLightColor", UIModelLightColor);
    ShaderGlobals::SetVector("_UIModelLightDir", Vec4(-Owner().Forward(), 0));
}

} // namespace Dravik::ZQ

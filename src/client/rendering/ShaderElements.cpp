/*
 * Applies authored lighting and colour settings to the shader globals, the atmosphere, the quality
 * settings and tagged lights, either at once or as a blend. Apart from ShaderCamDepth, which just
 * switches a camera flag, the elements share one scheme: Render writes the authored values,
 * SetupAnime records the current state as the starting point, Lerp writes a mix of the two, and
 * Backup reads the current state into the authored fields. SetupAnime has to run before the first
 * Lerp, since Lerp starts from the recorded values. The state being changed is global, so elements
 * that write the same setting overwrite each other. Several values are packed into one vector, and
 * the methods of an element must agree on that layout.
 */
#include "client/rendering/ShaderElements.h"

#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/LightTags.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/EngineLog.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

using Engine::Atmosphere;

// The ratio is not clamped, so a blend may overshoot: from 2 to 6, a ratio of 0.25 gives 3 and a
// ratio of 1.5 gives 8. The colour and vector forms below behave the same way.
float Mix(float from, float to, float ratio) {
    return from + (to - from) * ratio;
}

Color Mix(const Color& from, const Color& to, float ratio) {
    return LerpUnclamped(from, to, ratio);
}

Vec4 Mix(const Vec4& from, const Vec4& to, float ratio) {
    return LerpUnclamped(from, to, ratio);
}

// Zero and negative channels become 0, because std::pow has no real result for a negative base
// with a fractional exponent and would return NaN.
float Channel(float value, float exponent) {
    return value <= 0 ? 0 : std::pow(value, exponent);
}

// Ids are interned once; the elements' operations run every frame of a blend.
const PropertyId kEnvGiScale("_EnvGiScale"), kEnvGlowScale("_EnvGlowScale"), kCubemapColor("_GlobalCubemapColor");
const PropertyId kFogColor("_CustFogColor"), kFogHeightColor("_CustFogHeightColor"), kFogParam("_CustFogParam");
const PropertyId kModelColor("_GlobalModelColor"), kEnvColor("_GlobalEnvColor");
const PropertyId kEffectBright("_GlobalEffectBright"), kEffectColor("_GlobalEffectColor");
const PropertyId kOutlineColor("_AdjustOutlineColor");
const PropertyId kShadowColor("_CustShadowColor"), kReflectInShadow("_ReflectWeightInShadow");
const PropertyId kWind("_WindWorldDir"), kDitherFade("_DitherFadeParam");
const PropertyId kProbeParam("_ModelAmbientProbeParam"), kModelLightMin("_GlobalModelLightMin");
const PropertyId kShadeMapMulty("_GlobalModelShadeMapMulty"), kShadeColor("_GlobalModelShadeColor");
const PropertyId kUIAmbient("_UIModelAmb"), kUILightColor("_UIModelLightColor"), kUILightDir("_UIModelLightDir");

} // namespace

namespace ShaderGlobals {

Vec4 GetVector(PropertyId id) {
    return Engine::Shader::Globals().GetVector(id);
}
Color GetColor(PropertyId id) {
    return Engine::Shader::Globals().GetColor(id);
}
float GetFloat(PropertyId id) {
    return Engine::Shader::Globals().GetFloat(id);
}
void SetVector(PropertyId id, const Vec4& value) {
    Engine::Shader::Globals().SetVector(id, value);
}
void SetColor(PropertyId id, const Color& value) {
    Engine::Shader::Globals().SetColor(id, value);
}
void SetFloat(PropertyId id, float value) {
    Engine::Shader::Globals().SetFloat(id, value);
}

// Uses a plain power of 2.2 rather than the piecewise sRGB curve, and leaves alpha alone. A
// channel of 0.5 becomes about 0.218, while 0 and 1 stay as they are.
Color GammaToLinear(const Color& color) {
    return {Channel(color.R, 2.2f), Channel(color.G, 2.2f), Channel(color.B, 2.2f), color.A};
}

// Undoes GammaToLinear for channels that are not negative: 0.218 comes back as about 0.5. The two
// exponents have to stay reciprocal, or values would drift on each trip through both.
Color LinearToGamma(const Color& color) {
    return {Channel(color.R, 1 / 2.2f), Channel(color.G, 1 / 2.2f), Channel(color.B, 1 / 2.2f), color.A};
}

// Converts only when the engine is built for linear colour; otherwise the authored colour passes
// through unchanged.
Color ForRenderer(const Color& color) {
    return Engine::Quality::kIsLinearColorSpace ? GammaToLinear(color) : color;
}

} // namespace ShaderGlobals

using namespace ShaderGlobals;

void ShaderProfile::Describe(Schema& schema) {
    schema("Elements", Elements);
}

void ShaderAdjustLight::Describe(Schema& schema) {
    schema("UseAdjustLight", UseAdjustLight)("TagId", TagId)("LightColor", LightColor)("LightIntensity",
                                                                                       LightIntensity);
    schema("UseAdjustGi", UseAdjustGi)("EnvGiScale", EnvGiScale)("UseAdjustGlow", UseAdjustGlow);
    schema("EnvGlowScale", EnvGlowScale)("UseAdjustCubemap", UseAdjustCubemap)("EnvCubeColor", EnvCubeColor);
    schema("UseAdjustReflectionProbe", UseAdjustReflectionProbe)("ReflectionProbeScale", ReflectionProbeScale);
    schema("IsNoAllGlobalAdjust", IsNoAllGlobalAdjust);
}

// Forgetting the recorded light means that a Lerp after this call leaves the light alone until
// SetupAnime finds it again. A tag with no light in the scene is skipped, and the other settings
// still apply.
void ShaderAdjustLight::Render() {
    _light = nullptr;
    if (UseAdjustLight) {
        if (TagAdjustLight* tag = TagAdjustLight::Find(TagId)) {
            tag->GetLight()->Tint = LightColor;
            tag->GetLight()->Intensity = LightIntensity;
        }
    }
    if (UseAdjustGi)
        SetFloat(kEnvGiScale, EnvGiScale);
    if (UseAdjustGlow)
        SetFloat(kEnvGlowScale, EnvGlowScale);
    if (UseAdjustCubemap)
        SetColor(kCubemapColor, EnvCubeColor);
    if (UseAdjustReflectionProbe) {
        // The refresh takes no arguments, so the new scale has to be stored before it is called.
        TagAdjustReflection::globalReflectionScale = ReflectionProbeScale;
        TagAdjustReflection::RefreshAllIntensity();
    }
}

// The light is looked up once here, so that Lerp need not search for the tag every frame. The
// other starting values are recorded whatever the flags say, so a flag switched on during the
// blend still has a valid start.
void ShaderAdjustLight::SetupAnime() {
    _light = nullptr;
    if (UseAdjustLight) {
        if (TagAdjustLight* tag = TagAdjustLight::Find(TagId)) {
            _light = tag->GetLight();
            _old_LightColor = _light->Tint;
            _old_LightIntensity = _light->Intensity;
        }
    }
    _old_EnvGiScale = GetFloat(kEnvGiScale);
    _old_EnvGlowScale = GetFloat(kEnvGlowScale);
    _old_EnvCubeColor = GetColor(kCubemapColor);
    _old_ReflectionProbeScale = TagAdjustReflection::globalReflectionScale;
}

void ShaderAdjustLight::Lerp(float myMixRatio) {
    // A recorded light stands for both conditions, that UseAdjustLight was set and that the tag
    // was found, so neither is tested again.
    if (_light) {
        _light->Tint = Mix(_old_LightColor, LightColor, myMixRatio);
        _light->Intensity = Mix(_old_LightIntensity, LightIntensity, myMixRatio);
    }
    if (UseAdjustGi)
        SetFloat(kEnvGiScale, Mix(_old_EnvGiScale, EnvGiScale, myMixRatio));
    if (UseAdjustGlow)
        SetFloat(kEnvGlowScale, Mix(_old_EnvGlowScale, EnvGlowScale, myMixRatio));
    if (UseAdjustCubemap)
        SetColor(kCubemapColor, Mix(_old_EnvCubeColor, EnvCubeColor, myMixRatio));
    if (UseAdjustReflectionProbe) {
        TagAdjustReflection::globalReflectionScale = Mix(_old_ReflectionProbeScale, ReflectionProbeScale, myMixRatio);
        TagAdjustReflection::RefreshAllIntensity();
    }
}

// Reads every value regardless of the flags. If the tag is not found, the light's colour and
// intensity keep their authored values.
void ShaderAdjustLight::Backup() {
    if (TagAdjustLight* tag = TagAdjustLight::Find(TagId)) {
        LightColor = tag->GetLight()->Tint;
        LightIntensity = tag->GetLight()->Intensity;
    }
    EnvGiScale = GetFloat(kEnvGiScale);
    EnvGlowScale = GetFloat(kEnvGlowScale);
    EnvCubeColor = GetColor(kCubemapColor);
    ReflectionProbeScale = TagAdjustReflection::globalReflectionScale;
}

void ShaderAmbient::Describe(Schema& schema) {
    schema("UseAdjustAmbient", UseAdjustAmbient)("AmbientColor", AmbientColor)("SkyColor", SkyColor);
    schema("EquatorColor", EquatorColor)("GroundColor", GroundColor)("Intensity", Intensity);
    schema("UseAdjustSkyColor", UseAdjustSkyColor)("SkyMatColor", SkyMatColor)("ColorPropertyName", ColorPropertyName);
}

// Writes only the values that belong to the atmosphere's current ambient mode and never changes
// the mode itself. In Sky mode that is the intensity alone; the colours are left as they are.
void ShaderAmbient::Render() {
    auto& atmosphere = Atmosphere::Current();
    if (UseAdjustAmbient) {
        switch (atmosphere.Ambient) {
        case Engine::AmbientMode::Sky: atmosphere.AmbientIntensity = Intensity; break;
        case Engine::AmbientMode::Trilight:
            atmosphere.SkyColor = SkyColor;
            atmosphere.EquatorColor = EquatorColor;
            atmosphere.GroundColor = GroundColor;
            break;
        case Engine::AmbientMode::Flat: atmosphere.AmbientColor = AmbientColor; break;
        }
    }
    // The colour is set on the sky material itself, so it stays there after this element is done,
    // until something else writes that property.
    if (UseAdjustSkyColor && atmosphere.SkyMaterial) {
        atmosphere.SkyMaterial->SetColor(ColorPropertyName, SkyMatColor);
        Engine::EngineLog::Message("render sky color");
    }
}

// Records the values of every ambient mode, not just the current one, so that Lerp has a starting
// point even if the mode changes during the blend.
void ShaderAmbient::SetupAnime() {
    const auto& atmosphere = Atmosphere::Current();
    _old_AmbientColor = atmosphere.AmbientColor;
    _old_SkyColor = atmosphere.SkyColor;
    _old_EquatorColor = atmosphere.EquatorColor;
    _old_GroundColor = atmosphere.GroundColor;
    _old_Intensity = atmosphere.AmbientIntensity;
    // Keeping the material, and not just its colour, ties the blend to the sky it started from: if
    // the atmosphere gets another sky material meanwhile, Lerp still writes to this one. Null
    // means that no sky colour is blended.
    _skyMaterial = UseAdjustSkyColor ? atmosphere.SkyMaterial : nullptr;
    if (_skyMaterial) {
        _old_SkyMatColor = _skyMaterial->GetColor(ColorPropertyName);
        Engine::EngineLog::Message("get old sky color");
    }
}

void ShaderAmbient::Lerp(float myMixRatio) {
    auto& atmosphere = Atmosphere::Current();
    if (UseAdjustAmbient) {
        switch (atmosphere.Ambient) {
        case Engine::AmbientMode::Sky: atmosphere.AmbientIntensity = Mix(_old_Intensity, Intensity, myMixRatio); break;
        case Engine::AmbientMode::Trilight:
            atmosphere.SkyColor = Mix(_old_SkyColor, SkyColor, myMixRatio);
            atmosphere.EquatorColor = Mix(_old_EquatorColor, EquatorColor, myMixRatio);
            atmosphere.GroundColor = Mix(_old_GroundColor, GroundColor, myMixRatio);
            break;
        case Engine::AmbientMode::Flat:
            atmosphere.AmbientColor = Mix(_old_AmbientColor, AmbientColor, myMixRatio);
            break;
        }
    }
    if (_skyMaterial)
        _skyMaterial->SetColor(ColorPropertyName, Mix(_old_SkyMatColor, SkyMatColor, myMixRatio));
}

// Unlike ShaderAdjustLight, this reads back only the groups whose flag is set, so the authored
// values of the others survive.
void ShaderAmbient::Backup() {
    const auto& atmosphere = Atmosphere::Current();
    if (UseAdjustAmbient) {
        AmbientColor = atmosphere.AmbientColor;
        SkyColor = atmosphere.SkyColor;
        EquatorColor = atmosphere.EquatorColor;
        GroundColor = atmosphere.GroundColor;
        Intensity = atmosphere.AmbientIntensity;
    }
    if (UseAdjustSkyColor && atmosphere.SkyMaterial)
        SkyMatColor = atmosphere.SkyMaterial->GetColor(ColorPropertyName);
}

void ShaderCamDepth::Describe(Schema& schema) {
    schema("UserCamTag", UserCamTag)("IsDepthMode", IsDepthMode);
}

// A flag has no halfway state, so this element switches at once instead of blending. Without a
// controller for the tag nothing changes and no refresh is made; otherwise the flag is set first,
// for the refresh to act on.
void ShaderCamDepth::Apply() {
    CameraShaderCtrl* controller = CameraShaderCtrl::Find(UserCamTag);
    if (!controller)
        return;
    controller->IsDepthMode = IsDepthMode;
    GlobalShaderManager::RefreshCamDepth();
    Engine::EngineLog::Message("Element refresh Camera Depth");
}

void ShaderCamDepth::Backup() {
    if (CameraShaderCtrl* controller = CameraShaderCtrl::Find(UserCamTag))
        IsDepthMode = controller->IsDepthMode;
}

namespace {

// End distance, fade length, height end, height fade length: the shaders need no more than that.
Vec4 PackFog(float start, float end, float heightStart, float heightEnd) {
    // A fog from 10 to 50 with heights from 0 to 20 is stored as (50, 40, 20, 20). Readers recover
    // a start by subtracting the length from the end: 50 - 40 = 10.
    return {end, end - start, heightEnd, heightEnd - heightStart};
}

} // namespace

void ShaderFog::Describe(Schema& schema) {
    schema("FogColor", FogColor)("FogStartDistance", FogStartDistance)("FogEndDistance", FogEndDistance);
    schema("FogHeightColor", FogHeightColor)("HeightFogStart", HeightFogStart)("HeightFogEnd", HeightFogEnd);
}

void ShaderFog::Render() {
    SetColor(kFogHeightColor, FogHeightColor);
    SetColor(kFogColor, ForRenderer(FogColor));
    SetVector(kFogParam, PackFog(FogStartDistance, FogEndDistance, HeightFogStart, HeightFogEnd));
}

// Takes the packed vector apart by reversing PackFog, so the blend runs on plain distances and
// heights. Changing the layout there means changing the subtractions here and in Backup.
void ShaderFog::SetupAnime() {
    _old_FogColor = GetColor(kFogColor);
    const Vec4 param = GetVector(kFogParam);
    _old_FogEndDistance = param.x;
    _old_FogStartDistance = param.x - param.y;
    _old_HeightFogEnd = param.z;
    _old_HeightFogStart = param.z - param.w;
    _old_FogHeightColor = GetColor(kFogHeightColor);
}

// Ends and starts are blended on their own and packed afterwards, so the stored lengths match the
// blended pair. Going from 10 to 50 towards 30 to 90, halfway gives 20 to 70, stored as 70 and 50.
void ShaderFog::Lerp(float myMixRatio) {
    const Color heightColor = Mix(_old_FogHeightColor, FogHeightColor, myMixRatio);
    const float heightEnd = Mix(_old_HeightFogEnd, HeightFogEnd, myMixRatio);
    const float heightStart = Mix(_old_HeightFogStart, HeightFogStart, myMixRatio);
    const Color color = Mix(_old_FogColor, FogColor, myMixRatio);
    const float end = Mix(_old_FogEndDistance, FogEndDistance, myMixRatio);
    const float start = Mix(_old_FogStartDistance, FogStartDistance, myMixRatio);
    SetColor(kFogHeightColor, heightColor);
    SetVector(kFogParam, PackFog(start, end, heightStart, heightEnd));
    SetColor(kFogColor, ForRenderer(color));
}

void ShaderFog::Backup() {
    FogColor = GetColor(kFogColor);
    const Vec4 param = GetVector(kFogParam);
    FogEndDistance = param.x;
    FogStartDistance = param.x - param.y;
    FogHeightColor = GetColor(kFogHeightColor);
}

void ShaderGlobalColor::Describe(Schema& schema) {
    schema("UseAdjustOutline", UseAdjustOutline)("AdjustOutlineColor", AdjustOutlineColor);
    schema("UseAdjustModel", UseAdjustModel)("GlobalModelBright", GlobalModelBright)("GlobalModelColor",
                                                                                     GlobalModelColor);
    schema("UseAdjustEnv", UseAdjustEnv)("GlobalEnvBright", GlobalEnvBright)("GlobalEnvColor", GlobalEnvColor);
    schema("UseAdjustEffect", UseAdjustEffect)("GlobalEffectBright", GlobalEffectBright);
    schema("GlobalEffectColor", GlobalEffectColor);
}

// The fourth component carries the brightness, so the colour gets a fixed alpha of 1. (0.5, 0.4,
// 0.3, 2) becomes that colour with a brightness of 2.
void ShaderGlobalColor::RemapColor(const Vec4& myVect, Color& myColor, float& myVal) {
    myColor = {myVect.x, myVect.y, myVect.z, 1};
    myVal = myVect.w;
}

// The reverse of RemapColor: the brightness takes the place of alpha, and the colour's own alpha
// is dropped.
void ShaderGlobalColor::RemapVector(Vec4& myVect, const Color& myColor, float myVal) {
    myVect = {myColor.R, myColor.G, myColor.B, myVal};
}

// One scratch vector serves both groups, since RemapVector overwrites all four components. The
// effect's brightness and colour are stored under separate names, so they need no packing.
void ShaderGlobalColor::Render() {
    Vec4 packed{};
    if (UseAdjustModel) {
        RemapVector(packed, GlobalModelColor, GlobalModelBright);
        SetVector(kModelColor, packed);
    }
    if (UseAdjustEnv) {
        RemapVector(packed, GlobalEnvColor, GlobalEnvBright);
        SetVector(kEnvColor, packed);
    }
    if (UseAdjustEffect) {
        SetFloat(kEffectBright, GlobalEffectBright);
        SetColor(kEffectColor, GlobalEffectColor);
    }
    if (UseAdjustOutline)
        SetColor(kOutlineColor, AdjustOutlineColor);
}

void ShaderGlobalColor::SetupAnime() {
    _old_Model = GetVector(kModelColor);
    _old_Env = GetVector(kEnvColor);
    // The model and environment targets are packed once here, so edits to those fields during a
    // blend have no effect until the next SetupAnime. The effect and outline targets are read
    // afresh by every Lerp.
    RemapVector(_new_Model, GlobalModelColor, GlobalModelBright);
    RemapVector(_new_Env, GlobalEnvColor, GlobalEnvBright);
    _old_EffectBright = GetFloat(kEffectBright);
    _old_EffectColor = GetColor(kEffectColor);
    _old_OutlineColor = GetColor(kOutlineColor);
}

void ShaderGlobalColor::Lerp(float myMixRatio) {
    // A colour and a vector of one name are one stored value, so the packed vectors may be set as colours.
    if (UseAdjustModel)
        SetColor(kModelColor, Color::FromVec4(Mix(_old_Model, _new_Model, myMixRatio)));
    if (UseAdjustEnv)
        SetColor(kEnvColor, Color::FromVec4(Mix(_old_Env, _new_Env, myMixRatio)));
    if (UseAdjustEffect) {
        SetFloat(kEffectBright, Mix(_old_EffectBright, GlobalEffectBright, myMixRatio));
        SetColor(kEffectColor, Mix(_old_EffectColor, GlobalEffectColor, myMixRatio));
    }
    if (UseAdjustOutline)
        SetColor(kOutlineColor, Mix(_old_OutlineColor, AdjustOutlineColor, myMixRatio));
}

// Restores the brightness and colour pairs from their packed form and ignores the flags, so groups
// that are switched off are overwritten too.
void ShaderGlobalColor::Backup() {
    RemapColor(GetVector(kModelColor), GlobalModelColor, GlobalModelBright);
    RemapColor(GetVector(kEnvColor), GlobalEnvColor, GlobalEnvBright);
    GlobalEffectBright = GetFloat(kEffectBright);
    GlobalEffectColor = GetColor(kEffectColor);
    AdjustOutlineColor = GetColor(kOutlineColor);
}

void ShaderShadow::Describe(Schema& schema) {
    schema("CustShadowColor", CustShadowColor)("ReflectWeightInShadow", ReflectWeightInShadow);
    schema("UseOldShadowDistance", UseOldShadowDistance)("CustShadowDistance", CustShadowDistance);
    schema("FakeShadowMaskFilterMin", FakeShadowMaskFilterMin)("FakeShadowMaskFilterMax", FakeShadowMaskFilterMax);
}

void ShaderShadow::Render() {
    SetColor(kShadowColor, ForRenderer(CustShadowColor));
    if (!UseOldShadowDistance)
        Engine::Quality::Current().ShadowDistance = CustShadowDistance;
    SetVector(kReflectInShadow,
              {ReflectWeightInShadow, FakeShadowMaskFilterMin, FakeShadowMaskFilterMax - FakeShadowMaskFilterMin, 0});
}

void ShaderShadow::SetupAnime() {
    _old_ShadowColor = GetColor(kShadowColor);
    const Vec4 packed = GetVector(kReflectInShadow);
    _old_Reflect = packed.x;
    _old_Min = packed.y;
    // The vector holds a width, so the maximum is the minimum plus that width. Blending then works
    // on the two limits.
    _old_Max = packed.y + packed.z;
    _old_Distance = Engine::Quality::Current().ShadowDistance;
}

void ShaderShadow::Lerp(float myMixRatio) {
    SetColor(kShadowColor, ForRenderer(Mix(_old_ShadowColor, CustShadowColor, myMixRatio)));
    // Only the colour follows the raw ratio. At 1.2 it overshoots its target, while the distance,
    // the reflection weight and the filter limits stop at theirs.
    const float clamped = Clamp01(myMixRatio);
    if (!UseOldShadowDistance)
        Engine::Quality::Current().ShadowDistance = Mix(_old_Distance, CustShadowDistance, clamped);
    const float min = Mix(_old_Min, FakeShadowMaskFilterMin, clamped);
    const float max = Mix(_old_Max, FakeShadowMaskFilterMax, clamped);
    SetVector(kReflectInShadow, {Mix(_old_Reflect, ReflectWeightInShadow, clamped), min, max - min, 0});
}

// The shadow distance is read even when UseOldShadowDistance is set; that flag only governs
// writing.
void ShaderShadow::Backup() {
    CustShadowColor = GetColor(kShadowColor);
    const Vec4 packed = GetVector(kReflectInShadow);
    ReflectWeightInShadow = packed.x;
    FakeShadowMaskFilterMin = packed.y;
    FakeShadowMaskFilterMax = packed.y + packed.z;
    CustShadowDistance = Engine::Quality::Current().ShadowDistance;
}

void ShaderWind::Describe(Schema& schema) {
    schema("WindWorldDir", WindWorldDir)("WindScale", WindScale);
}

// Direction and strength share one vector whose length carries the strength: (1, 0, 0) at scale 2
// is stored as (2, 0, 0, 0). The direction is not normalised, so its own length counts as well.
void ShaderWind::Render() {
    SetVector(kWind, Vec4(WindWorldDir * WindScale, 0));
}

void ShaderWind::SetupAnime() {
    _old_Wind = GetVector(kWind);
}

// Blending the product changes direction and strength together. Between opposite winds of equal
// strength the vector shrinks to zero halfway and then grows the other way.
void ShaderWind::Lerp(float myMixRatio) {
    SetVector(kWind, Mix(_old_Wind, Vec4(WindWorldDir * WindScale, 0), myMixRatio));
}

void ShaderWind::Backup() {
    WindWorldDir = Vec3(GetVector(kWind));
}

void ShaderEngineFog::Describe(Schema& schema) {
    schema("FogColor", FogColor)("FogStartDistance", FogStartDistance)("FogEndDistance", FogEndDistance);
    schema("FogDensity", FogDensity);
}

// These values go into the atmosphere's own fog fields, not into the shader globals that ShaderFog
// writes, so the two elements do not overwrite each other here.
void ShaderEngineFog::Render() {
    auto& atmosphere = Atmosphere::Current();
    atmosphere.FogColor = FogColor;
    atmosphere.FogEnd = FogEndDistance;
    atmosphere.FogStart = FogStartDistance;
    atmosphere.FogDensity = FogDensity;
    Engine::EngineLog::Message("Change Fog");
}

void ShaderEngineFog::SetupAnime() {
    const auto& atmosphere = Atmosphere::Current();
    _old_FogColor = atmosphere.FogColor;
    _old_End = atmosphere.FogEnd;
    _old_Start = atmosphere.FogStart;
    _old_Density = atmosphere.FogDensity;
}

// Start, end and density are all blended, whichever of them the current fog makes use of.
void ShaderEngineFog::Lerp(float myMixRatio) {
    auto& atmosphere = Atmosphere::Current();
    atmosphere.FogColor = Mix(_old_FogColor, FogColor, myMixRatio);
    atmosphere.FogEnd = Mix(_old_End, FogEndDistance, myMixRatio);
    atmosphere.FogStart = Mix(_old_Start, FogStartDistance, myMixRatio);
    atmosphere.FogDensity = Mix(_old_Density, FogDensity, myMixRatio);
}

void ShaderEngineFog::Backup() {
    const auto& atmosphere = Atmosphere::Current();
    FogColor = atmosphere.FogColor;
    FogEndDistance = atmosphere.FogEnd;
    FogStartDistance = atmosphere.FogStart;
}

void ShaderDitherFade::Describe(Schema& schema) {
    schema("DitherFadeStart", DitherFadeStart)("DitherFadeEnd", DitherFadeEnd);
}

// Stores the end and the length of the fade: a fade from 0.5 to 1.5 becomes (1.5, 1, 0, 0).
// NearEyeReach has to follow the same end, so both are written together here and in Lerp.
void ShaderDitherFade::Render() {
    SetVector(kDitherFade, {DitherFadeEnd, DitherFadeEnd - DitherFadeStart, 0, 0});
    Engine::Shader::NearEyeReach = DitherFadeEnd;
}

void ShaderDitherFade::SetupAnime() {
    const Vec4 packed = GetVector(kDitherFade);
    _old_End = packed.x;
    _old_Start = packed.x - packed.y;
}

// Blends the two limits and derives the length from them, then moves NearEyeReach along with the
// blended end so that it matches the stored vector on every step.
void ShaderDitherFade::Lerp(float myMixRatio) {
    const float end = Mix(_old_End, DitherFadeEnd, myMixRatio);
    const float start = Mix(_old_Start, DitherFadeStart, myMixRatio);
    SetVector(kDitherFade, {end, end - start, 0, 0});
    Engine::Shader::NearEyeReach = end;
}

void ShaderDitherFade::Backup() {
    const Vec4 packed = GetVector(kDitherFade);
    DitherFadeEnd = packed.x;
    DitherFadeStart = packed.x - packed.y;
}

void ShaderModelProbe::Describe(Schema& schema) {
    schema("GlobalModelLightMin", GlobalModelLightMin)("ModelAmbientProbeScale", ModelAmbientProbeScale);
    schema("ModelAmbientProbeSaturate", ModelAmbientProbeSaturate)("ModelAmbientProbeMin", ModelAmbientProbeMin);
    schema("ModelAmbientProbeMax", ModelAmbientProbeMax);
}

// Render and Lerp both take the component order from here, and Backup reads the components back in
// that order, so a change has to be made in both places.
Vec4 ShaderModelProbe::Packed() const {
    return {ModelAmbientProbeScale, ModelAmbientProbeSaturate, ModelAmbientProbeMin, ModelAmbientProbeMax};
}

void ShaderModelProbe::Render() {
    SetVector(kProbeParam, Packed());
    SetFloat(kModelLightMin, GlobalModelLightMin);
}

void ShaderModelProbe::SetupAnime() {
    _old_Param = GetVector(kProbeParam);
    _old_LightMin = GetFloat(kModelLightMin);
}

// The target is packed again on each call, so edits to the fields take effect in the middle of a
// blend.
void ShaderModelProbe::Lerp(float myMixRatio) {
    SetVector(kProbeParam, Mix(_old_Param, Packed(), myMixRatio));
    SetFloat(kModelLightMin, Mix(_old_LightMin, GlobalModelLightMin, myMixRatio));
}

void ShaderModelProbe::Backup() {
    const Vec4 packed = GetVector(kProbeParam);
    ModelAmbientProbeScale = packed.x;
    ModelAmbientProbeSaturate = packed.y;
    ModelAmbientProbeMin = packed.z;
    ModelAmbientProbeMax = packed.w;
    GlobalModelLightMin = GetFloat(kModelLightMin);
}

void ShaderModelLighting::Describe(Schema& schema) {
    schema("GlobalModelShadeMapMulty", GlobalModelShadeMapMulty)("GlobalModelShadeColor", GlobalModelShadeColor);
}

// These colours are converted whatever the engine's colour space, unlike those that go through
// ForRenderer. SetupAnime and Backup therefore always convert back.
void ShaderModelLighting::Render() {
    SetColor(kShadeMapMulty, GammaToLinear(GlobalModelShadeMapMulty));
    SetColor(kShadeColor, GammaToLinear(GlobalModelShadeColor));
}

void ShaderModelLighting::SetupAnime() {
    _old_Multy = LinearToGamma(GetColor(kShadeMapMulty));
    _old_Shade = LinearToGamma(GetColor(kShadeColor));
}

// The mix happens on gamma values and is converted afterwards. Halfway from black to white the
// stored channel is about 0.218, where mixing the linear values would give 0.5.
void ShaderModelLighting::Lerp(float myMixRatio) {
    SetColor(kShadeMapMulty, GammaToLinear(Mix(_old_Multy, GlobalModelShadeMapMulty, myMixRatio)));
    SetColor(kShadeColor, GammaToLinear(Mix(_old_Shade, GlobalModelShadeColor, myMixRatio)));
}

// With the reverse conversion, a Render followed by a Backup returns the authored colours, apart
// from rounding and negative channels, which come back as 0.
void ShaderModelLighting::Backup() {
    GlobalModelShadeMapMulty = LinearToGamma(GetColor(kShadeMapMulty));
    GlobalModelShadeColor = LinearToGamma(GetColor(kShadeColor));
}

void ShaderUIModelLight::Describe(Schema& schema) {
    schema("UIModelAmbient", UIModelAmbient)("UIModelLightColor", UIModelLightColor)("UIModelLightDir",
                                                                                     UIModelLightDir);
}

// Only the direction matters, so the length of the authored vector is removed before it is stored.
void ShaderUIModelLight::Render() {
    SetColor(kUIAmbient, UIModelAmbient);
    SetColor(kUILightColor, UIModelLightColor);
    SetVector(kUILightDir, Vec4(Normalized(UIModelLightDir), 0));
}

void ShaderUIModelLight::SetupAnime() {
    _old_Ambient = GetColor(kUIAmbient);
    _old_LightColor = GetColor(kUILightColor);
    _old_Dir = Normalized(Vec3(GetVector(kUILightDir)));
    // The target direction is fixed at this point, so editing UIModelLightDir during a blend has
    // no effect, while the two colours are read again on every step.
    _new_Dir = Normalized(UIModelLightDir);
}

// The direction moves in a straight line between two unit vectors, so it is shorter on the way:
// halfway from (1, 0, 0) to (0, 1, 0) it is (0.5, 0.5, 0), about 0.71 long.
void ShaderUIModelLight::Lerp(float myMixRatio) {
    SetColor(kUIAmbient, Mix(_old_Ambient, UIModelAmbient, myMixRatio));
    SetColor(kUILightColor, Mix(_old_LightColor, UIModelLightColor, myMixRatio));
    SetVector(kUILightDir, Vec4(LerpUnclamped(_old_Dir, _new_Dir, myMixRatio), 0));
}

void ShaderUIModelLight::Backup() {
    UIModelAmbient = GetColor(kUIAmbient);
    UIModelLightColor = GetColor(kUILightColor);
    UIModelLightDir = Normalized(Vec3(GetVector(kUILightDir)));
}

// A new element type has to join this list to be registered along with the others.
void RegisterShaderElements(TypeRegistry& types) {
    types.Add<ShaderProfile, ShaderAdjustLight, ShaderAmbient, ShaderCamDepth, ShaderFog, ShaderGlobalColor,
              ShaderShadow, ShaderWind, ShaderEngineFog, ShaderDitherFade, ShaderModelProbe, ShaderModelLighting,
              ShaderUIModelLight>();
}

} // namespace Dravik::ZQ

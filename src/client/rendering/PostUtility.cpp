/*
 * Turns the switch record of the quality level in force into the global flags and factors that the
 * effects read. RefreshConfig finds the config, copies the record that fits the level, looks up
 * the effect assets and filters some switches through the Check functions. Those functions read
 * state written by the same refresh, so the compute flag and the assets must be in place before
 * they run. ApplyToStack comes last and passes three of the effects on to the engine.
 */
#include "client/rendering/PostUtility.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/shading/Shader.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <typeindex>

namespace Dravik::ZQ {

void PostSwitch::Describe(Schema& schema) {
    schema("Name", Name)("AdvanceFog", AdvanceFog)("AdvanceFogDownScale", AdvanceFogDownScale);
    schema("AdvFogQuality", AdvFogQuality)("AmbientOcclusion", AmbientOcclusion);
    schema("ScalableAoDownScale", ScalableAoDownScale)("AoBlurDownScale", AoBlurDownScale);
    schema("AoSampleQuality", AoSampleQuality)("AutoExposure", AutoExposure)("Bloom", Bloom);
    schema("BloomDownScale", BloomDownScale)("BloomFastMode", BloomFastMode);
    schema("ChromaticAberration", ChromaticAberration)("ChromaticFastMode", ChromaticFastMode);
    schema("ColorGrading", ColorGrading)("DepthOfField", DepthOfField)("DofDownScale", DofDownScale);
    schema("DofFilterDownScale", DofFilterDownScale)("DofMaxBlurSize", DofMaxBlurSize);
    schema("AffectOpaqueOnly", AffectOpaqueOnly)("Grain", Grain)("LensDistortion", LensDistortion);
    schema("MotionBlur", MotionBlur)("RadialBlur", RadialBlur)("RadialDownScale", RadialDownScale);
    schema("SSReflection", SSReflection)("ReflectMapSize", ReflectMapSize)("Vignette", Vignette);
}

void PostProcessQuality::Describe(Schema& schema) {
    schema("AdvFogShader", AdvFogShader)("RadialBlurShader", RadialBlurShader)("RadialRandomMap", RadialRandomMap);
    schema("RaymarchRandomMap", RaymarchRandomMap)("CloudNoise3d", CloudNoise3d)("QualityGroup", QualityGroup);
}

namespace PostUtility {

// The renderer runs on OpenGL ES 3, with 3D textures but without compute-based effects or motion vectors; its shaders
// are of level 45.
constexpr int kShaderLevel = 45;
constexpr bool kHas3dTextures = true;
// While this is false, Check_MotionBlur and Check_SSReflection answer false whatever the record
// asks for.
constexpr bool kHasMotionVectors = false;

bool CheckSupport_ComputeShader() {
    return false;
}

namespace {

// Turns a failed lookup into null, so one missing asset costs its own effect and not the whole
// refresh. An empty path gives null without a lookup or a warning; a thrown std::exception is
// logged first.
template <class T>
std::shared_ptr<T> FindOptional(const std::string& path) {
    if (path.empty())
        return nullptr;
    try {
        return Engine::Resources::Find<T>(path);
    } catch (const std::exception& error) {
        Engine::EngineLog::Warning(std::string("Miss post effect asset: ") + error.what());
        return nullptr;
    }
}

// Overwrites all five pointers, with null where a lookup fails, so no asset of an earlier refresh
// lingers.
void LoadAssets(PostProcessQuality& config) {
    PostProcessQuality::Assets& loaded = config.Loaded;
    loaded.AdvFogShader = FindOptional<Engine::Shader>(config.AdvFogShader);
    loaded.RadialBlurShader = FindOptional<Engine::Shader>(config.RadialBlurShader);
    loaded.RadialRandomMap = FindOptional<Engine::Texture>(config.RadialRandomMap);
    loaded.RaymarchRandomMap = FindOptional<Engine::Texture>(config.RaymarchRandomMap);
    loaded.CloudNoise3d = FindOptional<Engine::Texture>(config.CloudNoise3d);
}

} // namespace

bool IsValid_Texture3d(const std::shared_ptr<Engine::Texture>& myMap) {
    return myMap && myMap->IsVolume();
}

// Reads what LoadAssets stored, so it answers for the last refresh; without a config it is false.
// The noise must be a real volume, not just any loaded texture.
bool Check_AdvFog(bool myOn) {
    return myOn && kHas3dTextures && postConfig && postConfig->Loaded.AdvFogShader &&
           postConfig->Loaded.RaymarchRandomMap && IsValid_Texture3d(postConfig->Loaded.CloudNoise3d);
}

bool Check_AutoExposure(bool myOn) {
    return myOn && isSupport_ComputeBuffer;
}

// With a shader level of 45 the comparison holds, and the answer is simply myOn.
bool Check_Dof(bool myOn) {
    return myOn && kShaderLevel > 34;
}

bool Check_MotionBlur(bool myOn) {
    return myOn && kHasMotionVectors;
}

bool Check_RadialBlur(bool myOn) {
    return myOn && postConfig && postConfig->Loaded.RadialBlurShader && postConfig->Loaded.RadialRandomMap;
}

bool Check_SSReflection(bool myOn) {
    return myOn && kHasMotionVectors && isSupport_ComputeBuffer;
}

void ApplyToStack() {
    Engine::PostVolume::SetEffectAllowed(typeid(Engine::ColorGrading), isValid_ColorGrading);
    Engine::PostVolume::SetEffectAllowed(typeid(Engine::Bloom), isValid_Bloom);
    Engine::PostVolume::SetEffectAllowed(typeid(Engine::Vignette), isValid_Vignette);
    // A record value below 1 is raised to 1: 0.5 becomes 1, while 4 passes unchanged.
    Engine::Bloom::DownScale = std::max(downScale_Bloom, 1.0f);
}

// Can run again at any time: the config is looked up only while postConfig is null, but the
// record, the assets and the flags are redone on each successful run.
void RefreshConfig() {
    if (!postConfig)
        postConfig = Engine::Resources::Find<PostProcessQuality>(_pathConfig);
    // Without records nothing is switched: every flag keeps its value.
    if (!postConfig || postConfig->QualityGroup.empty()) {
        Engine::EngineLog::Warning("Miss PostProcess_Config");
        return;
    }
    // With three records, level 5 uses index 2 and level -1 uses index 0. The empty check above
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    idQuality = std::clamp(Engine::Quality::Level(), 0, static_cast<int>(postConfig->QualityGroup.size()) - 1);
    qualitySwitch = postConfig->QualityGroup[static_cast<size_t>(idQuality)];
    // Must come before Check_AutoExposure and Check_SSReflection, which read this flag.
    isSupport_ComputeBuffer = CheckSupport_ComputeShader();
    // Must come before Check_RadialBlur and Check_AdvFog, which test the loaded assets.
    LoadAssets(*postConfig);

    const PostSwitch& tier = qualitySwitch;
    // Plain assignments take the record as it is; a Check function can turn a wished effect off
    // but never an unwished one on.
    isValid_AmbientOcclusion = tier.AmbientOcclusion;
    downScale_Ao = tier.ScalableAoDownScale;
    downScale_AoBlur = tier.AoBlurDownScale;
    sampleQuality_Ao = tier.AoSampleQuality;
    isValid_AutoExposure = Check_AutoExposure(tier.AutoExposure);
    isValid_Bloom = tier.Bloom;
    downScale_Bloom = tier.BloomDownScale;
    fastMode_Bloom = tier.BloomFastMode;
    isValid_ColorGrading = tier.ColorGrading;
    isValid_ChromaticAberration = tier.ChromaticAberration;
    fastMode_Chromatic = tier.ChromaticFastMode;
    isValid_DepthOfField = Check_Dof(tier.DepthOfField);
    downScale_DepthOfField = tier.DofDownScale;
    downScale_DofFilter = tier.DofFilterDownScale;
    sampleQuality_Dof = tier.DofMaxBlurSize;
    isOpaqueOnly_Dof = tier.AffectOpaqueOnly;
    isValid_Grain = tier.Grain;
    isValid_LensDistortion = tier.LensDistortion;
    isValid_MotionBlur = Check_MotionBlur(tier.MotionBlur);
    isValid_RadialBlur = Check_RadialBlur(tier.RadialBlur);
    downScale_RadialBlur = tier.RadialDownScale;
    isValid_ScreenSpaceReflection = Check_SSReflection(tier.SSReflection);
    // The enum values are the sizes themselves, so Map_512 becomes 512.
    mapSize_Reflection = static_cast<int>(tier.ReflectMapSize);
    isValid_Vignette = tier.Vignette;
    isValid_AdvFog = Check_AdvFog(tier.AdvanceFog);
    downScale_AdvFog = tier.AdvanceFogDownScale;
    sampleQuality_AdvFog = tier.AdvFogQuality;
    // Reads the flags and the bloom factor set above; called earlier, it would hand over those of
    // the previous refresh.
    ApplyToStack();
    FuncInfo("Refresh PostProcess Config");
}

} // namespace PostUtility

} // namespace Dravik::ZQ

/*
 * Declares the twelve kinds of shader element that a ShaderProfile can list, with their authored
 * values and what a blend has to remember. ShaderElementOf supplies the type number and the copy;
 * a kind adds its fields and overrides the rest. Values take effect along two paths: Render
 * applies the authored ones at once, while SetupAnime records the values in force and Lerp mixes
 * from there towards the authored ones. SetupAnime therefore has to run before the first Lerp.
 * ShaderCamDepth is the exception, as it switches instead of mixing.
 */
#pragma once

#include "client/rendering/ShaderProfile.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Dravik::Engine {
class Light;
class Material;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

// Self has to be the class that derives from this template, because Clone casts to it unchecked.
// Id is the kind's slot in a table of kShaderElementKinds entries, so it must be unique and below
// 12; a new kind would take 12 and need that constant raised to 13.
template <class Self, int Id>
class ShaderElementOf : public ShaderElement {
public:
    // Gives the slot without an instance; GetTypeId gives the same number through a base pointer.
    static constexpr int kTypeId = Id;
    int GetTypeId() const override { return Id; }
    std::shared_ptr<ShaderElement> Clone() const override {
        // The copy constructor of Self takes the private members along, so a clone made during a
        // blend starts with the same recorded values and from then on keeps its own. Members that
        // point at something, such as _skyMaterial, still point at the same object in both.
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

/// The tagged light and the environment's scales.
class ShaderAdjustLight final : public ShaderElementOf<ShaderAdjustLight, 0> {
public:
    bool UseAdjustLight = false;
    int TagId = 0;
    Color LightColor = Color::White;
    float LightIntensity = 1;
    bool UseAdjustGi = false;
    float EnvGiScale = 1;
    bool UseAdjustGlow = false;
    float EnvGlowScale = 1;
    bool UseAdjustCubemap = false;
    Color EnvCubeColor = Color::White;
    bool UseAdjustReflectionProbe = false;
    float ReflectionProbeScale = 1;
    bool IsNoAllGlobalAdjust = false;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    // Held by Ref, which tests false once its object is gone, so it needs a check before each use.
    Ref<Engine::Light> _light;
    Color _old_LightColor{};
    // The start of a blend, by the contract of SetupAnime and Lerp. With 0.5 recorded here, an
    // authored LightIntensity of 1 and a ratio of 0.25, the mix gives 0.5 + (1 - 0.5) * 0.25 =
    // 0.625.
    float _old_LightIntensity = 0;
    float _old_EnvGiScale = 0;
    float _old_EnvGlowScale = 0;
    Color _old_EnvCubeColor{};
    float _old_ReflectionProbeScale = 1;
};

/// The engine's ambient light, by the mode in force, and one colour of the sky's material.
class ShaderAmbient final : public ShaderElementOf<ShaderAmbient, 1> {
public:
    bool UseAdjustAmbient = true;
    Color AmbientColor = Color::Black;
    Color SkyColor = Color::Black;
    Color EquatorColor = Color::Black;
    Color GroundColor = Color::Black;
    float Intensity = 1;
    bool UseAdjustSkyColor = false;
    Color SkyMatColor = Color::White;
    std::string ColorPropertyName = "_Color";

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    Color _old_AmbientColor{}, _old_SkyColor{}, _old_EquatorColor{}, _old_GroundColor{};
    float _old_Intensity = 0;
    // An owning pointer, so the material lives at least as long as an element that holds it.
    std::shared_ptr<Engine::Material> _skyMaterial;
    Color _old_SkyMatColor{};
};

/// Whether the camera of a tag renders its depth.
class ShaderCamDepth final : public ShaderElementOf<ShaderCamDepth, 2> {
public:
    int UserCamTag = 0;
    bool IsDepthMode = false;

    void Render() override { Apply(); }
    // Applies the mode where other kinds record a starting value: Lerp does nothing here, so
    // without this call a blend would never change the mode.
    void SetupAnime() override { Apply(); }
    void Backup() override;
    /// The mode switches when the blend starts.
    void Lerp(float) override {}
    void Describe(Schema& schema) override;

private:
    void Apply();
};

/// The toon shaders' distance and height fog.
class ShaderFog final : public ShaderElementOf<ShaderFog, 3> {
public:
    Color FogColor = Color::Gray;
    float FogStartDistance = 30;
    float FogEndDistance = 60;
    Color FogHeightColor = Color::Gray;
    float HeightFogStart = 0;
    // The end may lie below the start. The defaults span -5 - 0 = -5, whereas the distance pair
    // above spans 60 - 30 = 30, so the sign of the range matters.
    float HeightFogEnd = -5;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    Color _old_FogColor{}, _old_FogHeightColor{};
    float _old_FogStartDistance = 0, _old_FogEndDistance = 0, _old_HeightFogStart = 0, _old_HeightFogEnd = 0;
};

/// Tints of the models, the environment, the effects and the outlines.
class ShaderGlobalColor final : public ShaderElementOf<ShaderGlobalColor, 4> {
public:
    bool UseAdjustOutline = false;
    Color AdjustOutlineColor = Color::White;
    bool UseAdjustModel = false;
    float GlobalModelBright = 0;
    Color GlobalModelColor = Color::White;
    bool UseAdjustEnv = false;
    float GlobalEnvBright = 0;
    Color GlobalEnvColor = Color::White;
    bool UseAdjustEffect = false;
    float GlobalEffectBright = 0;
    Color GlobalEffectColor = Color::White;

    /// A packed vector holds the colour in xyz and a value in w.
    static void RemapColor(const Vec4& myVect, Color& myColor, float& myVal);
    // The reverse of RemapColor: the colour (1, 0.5, 0) with the value 0.2 becomes (1, 0.5, 0,
    // 0.2). The value takes the fourth place, so the colour's alpha is not carried.
    static void RemapVector(Vec4& myVect, const Color& myColor, float myVal);

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    // Model and environment are remembered as packed vectors, colour and brightness together,
    // while the effect keeps its brightness and colour apart.
    Vec4 _old_Model{}, _old_Env{}, _new_Model{}, _new_Env{};
    float _old_EffectBright = 0;
    Color _old_EffectColor{}, _old_OutlineColor{};
};

/// The shadow's colour and distance, and the blob shadows' mask.
class ShaderShadow final : public ShaderElementOf<ShaderShadow, 5> {
public:
    Color CustShadowColor = Color::Clear;
    float ReflectWeightInShadow = 1;
    bool UseOldShadowDistance = false;
    float CustShadowDistance = 15;
    float FakeShadowMaskFilterMin = 0.1f;
    float FakeShadowMaskFilterMax = 0.2f;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    Color _old_ShadowColor{};
    float _old_Reflect = 0, _old_Distance = 0, _old_Min = 0, _old_Max = 0;
};

// The wind's direction in world space and its scale. A single Vec4 remembers the start of a blend,
// with room for the three components and the scale.
class ShaderWind final : public ShaderElementOf<ShaderWind, 6> {
public:
    Vec3 WindWorldDir{1, 0, 0};
    float WindScale = 1;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    Vec4 _old_Wind{};
};

/// The engine's own fog, which the ordinary shaders use.
class ShaderEngineFog final : public ShaderElementOf<ShaderEngineFog, 7> {
public:
    // Separate from the fields of ShaderFog, which has its own slot, so one look can set both
    // fogs, and a change to one leaves the other as it was.
    Color FogColor = Color::Gray;
    float FogStartDistance = 30;
    float FogEndDistance = 60;
    float FogDensity = 0.005f;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    Color _old_FogColor{};
    float _old_Start = 0, _old_End = 0, _old_Density = 0;
};

/// Distances over which near scenery dithers away.
class ShaderDitherFade final : public ShaderElementOf<ShaderDitherFade, 8> {
public:
    float DitherFadeStart = 30;
    float DitherFadeEnd = 60;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    float _old_Start = 0, _old_End = 0;
};

// The least light on models, and the scale, saturation and limits of their ambient probe. The four
// probe values travel as one vector; GlobalModelLightMin stays outside it and has its own start
// value.
class ShaderModelProbe final : public ShaderElementOf<ShaderModelProbe, 9> {
public:
    float GlobalModelLightMin = 0.2f;
    float ModelAmbientProbeScale = 1;
    float ModelAmbientProbeSaturate = 1;
    float ModelAmbientProbeMin = 0;
    float ModelAmbientProbeMax = 1;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    // Builds the vector from the authored fields on request, so there is no stored copy to keep in
    // step when a field changes.
    Vec4 Packed() const;
    Vec4 _old_Param{};
    float _old_LightMin = 0;
};

/// The characters' shade colours; authored in gamma space, mixed there, and handed over linear.
class ShaderModelLighting final : public ShaderElementOf<ShaderModelLighting, 10> {
public:
    Color GlobalModelShadeMapMulty = Color::Gray;
    Color GlobalModelShadeColor = Color::Black;

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    // These have to be in gamma space like the authored colours, since the mix happens there; a
    // linear start value would blend two different scales.
    Color _old_Multy{}, _old_Shade{};
};

/// The light of models shown inside the UI.
class ShaderUIModelLight final : public ShaderElementOf<ShaderUIModelLight, 11> {
public:
    Color UIModelAmbient = Color::Black;
    Color UIModelLightColor = Color::White;
    Vec3 UIModelLightDir{0, 1, 0};

    void Render() override;
    void SetupAnime() override;
    void Backup() override;
    void Lerp(float myMixRatio) override;
    void Describe(Schema& schema) override;

private:
    Color _old_Ambient{}, _old_LightColor{};
    // Zero until filled, and a zero vector is no direction, so a mix needs SetupAnime first.
    Vec3 _old_Dir{}, _new_Dir{};
};

} // namespace Dravik::ZQ

#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/post/PostEffect.h"

#include <memory>

namespace Dravik::Engine {
class PostVolume;
class Texture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// A height fog that is ray-marched through a cloud volume at a fraction of the screen, blurred and laid over the
/// picture in the colour pass, with the bloom, vignette and grading that follow it. It runs only where the quality
/// level and the device allow it.
class AdvanceFog final : public Engine::PostEffectOf<AdvanceFog> {
public:
    Engine::PostParameter<Color> FogColor{this, "FogColor", Color::White};
    Engine::PostParameter<Color> InsideAmbientColor{this, "InsideAmbientColor", Color::White};
    Engine::PostParameter<float> BlendRatio{this, "BlendRatio", 1};
    Engine::PostParameter<float> AddtiveRatio{this, "AddtiveRatio", 0};
    Engine::PostParameter<std::shared_ptr<Engine::Texture>> HeightDensityMap{this, "HeightDensityMap", nullptr};
    Engine::PostParameter<float> FogGlobalMinHeight{this, "FogGlobalMinHeight", 0};
    Engine::PostParameter<float> FogHeightDist{this, "FogHeightDist", 0};
    Engine::PostParameter<std::shared_ptr<Engine::Texture>> AreaMaskMap{this, "AreaMaskMap", nullptr};
    Engine::PostParameter<Vec2> MaskSpeed{this, "MaskSpeed", Vec2(0)};
    Engine::PostParameter<Vec4> MaskTileOffset{this, "MaskTileOffset", Vec4(1, 1, 0, 0)};
    Engine::PostParameter<Vec3> NoiseSpeed{this, "NoiseSpeed", Vec3(0.05f)};
    Engine::PostParameter<Vec3> NoiseTile{this, "NoiseTile", Vec3(0.1f)};
    Engine::PostParameter<float> StepSize{this, "StepSize", 1};
    Engine::PostParameter<float> MaxRayDistance{this, "MaxRayDistance", 50};
    Engine::PostParameter<float> MaxAlpha{this, "MaxAlpha", 0.85f};
    Engine::PostParameter<float> RandomOffsetScale{this, "RandomOffsetScale", 1};
    Engine::PostParameter<float> BlurSampleScale{this, "BlurSampleScale", 3};

    /// Pairs of blur passes: they grow with the square of the sample scale.
    static int BlurCount(float blurSampleScale);

    int Order() const override { return 50; }
    bool HasEffect() const override;
    void Render(Engine::Painter& painter, const Engine::Camera& camera,
                const std::shared_ptr<Engine::RenderTexture>& source) const override;
    bool SharesColorPass() const override { return true; }
    void PrepareColorPass(Engine::Painter& painter, const Engine::Camera& camera,
                          const std::shared_ptr<Engine::RenderTexture>& source, Engine::Material& pass) const override;
};

/// Streaks the picture away from a point of the screen, optionally splitting the colours, under a noisy mask.
class RadialBlur final : public Engine::PostEffectOf<RadialBlur> {
public:
    Engine::PostParameter<bool> UseChromatic{this, "UseChromatic", false};
    Engine::PostParameter<Color> BlendColor{this, "BlendColor", Color::White};
    Engine::PostParameter<Vec2> RadialScreenCenter{this, "RadialScreenCenter", Vec2(0.5f)};
    Engine::PostParameter<Vec3> RadialStateDistance{this, "RadialStateDistance", Vec3(0.1f, 0.12f, 0.15f)};
    Engine::PostParameter<float> RadialStateScale{this, "RadialStateScale", 0};
    Engine::PostParameter<float> Frequency{this, "Frequency", 0};
    Engine::PostParameter<float> NoiseScale{this, "NoiseScale", 0};
    Engine::PostParameter<float> NoiseSpeed{this, "NoiseSpeed", 0};
    Engine::PostParameter<Vec4> NoiseTileOffset{this, "NoiseTileOffset", Vec4(2, 1, 0, 0)};
    Engine::PostParameter<float> MaskClip{this, "MaskClip", 0};
    Engine::PostParameter<float> MaskScale{this, "MaskScale", 1};

    int Order() const override { return 150; }
    bool HasEffect() const override;
    void Render(Engine::Painter& painter, const Engine::Camera& camera,
                const std::shared_ptr<Engine::RenderTexture>& source) const override;
};

/// Drives a radial blur of its own from a scene object, for authored moments: its values are copied into the blur
/// every frame, by group, while it is enabled.
class AnimeRadialBlur final : public Component {
public:
    float Priority = 100;
    bool IsOverrideRadial = false;
    bool UseChromatic = false;
    Color BlendColor = Color::White;
    Vec2 RadialScreenCenter{0.5f};
    Vec3 RadialStateDistance{0.1f, 0.12f, 0.15f};
    float RadialStateScale = 3;
    float Frequency = 2;
    bool IsOverrideNoise = false;
    float NoiseScale = 0;
    float NoiseSpeed = 0;
    Vec4 NoiseTileOffset{2, 1, 0, 0};
    bool IsOverrideMask = false;
    float MaskClip = 0;
    float MaskScale = 1;

    Engine::PostVolume* Volume() const { return _volume; }
    const RadialBlur* Blur() const { return _blur.get(); }

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

    std::shared_ptr<RadialBlur> _blur;
    Ref<SceneObject> _volumeObject;
    Ref<Engine::PostVolume> _volume;
};

} // namespace Dravik::ZQ

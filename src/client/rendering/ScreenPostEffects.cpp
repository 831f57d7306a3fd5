/*
 * Draws two full-screen effects, a ray-marched fog and a radial blur, and lets a scene object
 * drive a blur of its own. Both effects build a material from the shaders and textures in
 * PostUtility::postConfig, draw a reduced copy of the picture into a temporary target, then
 * combine it with the full-size one. The fog does that last step through the shared colour pass,
 * while the radial blur draws it itself. HasEffect has to hold before either effect is drawn,
 * because the drawing code reads postConfig without testing it. AnimeRadialBlur owns a RadialBlur
 * inside a volume it creates and copies its own fields into it.
 */
#include "client/rendering/ScreenPostEffects.h"

#include "client/rendering/PostUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

const PropertyId kPostSubTex("_PostSubTex");

// A divisor below 1 counts as 1, so the copy never exceeds the source, and each side keeps at
// least one pixel. A 1921 by 1081 source at scale 2 gives 960 by 540.
Engine::RenderTexture::Layout Reduced(const Engine::RenderTexture& source, float downScale) {
    const float divisor = std::max(downScale, 1.0f);
    return {std::max(static_cast<int>(std::floor(static_cast<float>(source.Width()) / divisor)), 1),
            std::max(static_cast<int>(std::floor(static_cast<float>(source.Height()) / divisor)), 1)};
}

Vec4 Rgb(const Color& color, float w) {
    return {color.R, color.G, color.B, w};
}

} // namespace

// The default scale of 3 gives 0.75 squared, 0.5625, rounded up to one round; a scale of 8 gives
// four, and 0 gives none.
int AdvanceFog::BlurCount(float blurSampleScale) {
    const float quarter = blurSampleScale * 0.25f;
    return static_cast<int>(std::ceil(quarter * quarter));
}

bool AdvanceFog::HasEffect() const {
    return Enabled.Value() && PostUtility::isValid_AdvFog && PostUtility::postConfig &&
           PostUtility::postConfig->Loaded.AdvFogShader;
}

// Drawing the fog alone runs the colour pass with a list of one effect, so the work still happens
// in PrepareColorPass.
void AdvanceFog::Render(Engine::Painter& painter, const Engine::Camera& camera,
                        const std::shared_ptr<Engine::RenderTexture>& source) const {
    const PostEffect* self = this;
    Engine::DrawColorPass(painter, camera, source, {&self, 1});
}

void AdvanceFog::PrepareColorPass(Engine::Painter& painter, const Engine::Camera& camera,
                                  const std::shared_ptr<Engine::RenderTexture>& source, Engine::Material& pass) const {
    if (!camera.MakesDepthTexture) {
        // The stack hands effects its camera read-only. The fog asks for the depth of the frames to come and lets this
        // one through as it is.
        const_cast<Engine::Camera&>(camera).MakesDepthTexture = true;
        // Returning here leaves the pass material untouched, so this frame gets no fog.
        return;
    }
    const PostProcessQuality::Assets& config = PostUtility::postConfig->Loaded;
    Engine::Material sheet(config.AdvFogShader);
    // Both optional maps come with a keyword, which is enabled only when the map is set.
    if (AreaMaskMap.Value()) {
        sheet.SetTexture("_AreaMaskTex", AreaMaskMap.Value());
        sheet.Keywords.Enable("AREA_MASK");
    }
    sheet.SetVector("_MaskTileOffset", MaskTileOffset.Value());
    sheet.SetTexture("_Noise3dTex", config.CloudNoise3d);
    sheet.SetVector("_NoiseSpeed", Vec4(NoiseSpeed.Value(), MaskSpeed.Value().x));
    sheet.SetVector("_NoiseTile", Vec4(NoiseTile.Value(), MaskSpeed.Value().y));
    sheet.SetTexture("_RandomTex", config.RaymarchRandomMap);
    if (HeightDensityMap.Value()) {
        sheet.SetTexture("_HeightDensityTex", HeightDensityMap.Value());
        sheet.Keywords.Enable("HEIGHT_DENSITY");
    }
    sheet.SetVector("_AdvParam",
                    Vec4(RandomOffsetScale.Value(), MaxRayDistance.Value(), StepSize.Value(), MaxAlpha.Value()));
    sheet.SetVector("_HtParam", Vec4(FogGlobalMinHeight.Value(), FogHeightDist.Value(), BlendRatio.Value(),
                                     BlendRatio.Value() + AddtiveRatio.Value()));
    sheet.SetVector("_HtParam2", Vec4(0));
    // Alpha is repurposed as a strength from 0 to 4: an alpha of 0.25 gives 1.
    sheet.SetVector("_AdvFogColor", Rgb(FogColor.Value(), 4 * FogColor.Value().A));
    // Alpha from 0 to 1 is spread over -1 to 1, so 0.5 is the neutral middle.
    sheet.SetVector("_InsideAmbientColor", Rgb(InsideAmbientColor.Value(), 2 * InsideAmbientColor.Value().A - 1));

    // Rows 0 to 2 span the full-screen triangle, whose corners lie at twice the viewport's edges.
    const Vec3 eye = camera.Owner().Position();
    // Rays run from the eye to the far plane and keep their length, so they are offsets in world
    // space, not unit directions.
    const auto corner = [&](float x, float y) { return camera.ViewportToWorld({x, y, camera.FarClip}) - eye; };
    const Vec3 bottomLeft = corner(0, 0), bottomRight = corner(1, 0), topLeft = corner(0, 1);
    Mat4 rays(1);
    // The matrix is indexed by column first, so writing one row means stepping through the
    // columns. Row 3 keeps its identity values.
    const auto setRow = [&rays](int row, const Vec3& value) {
        for (int column = 0; column < 3; ++column)
            rays[column][row] = value[column];
        rays[3][row] = 0;
    };
    // Doubling the edges makes interpolation hit the true corners: halfway between rows 0 and 1
    // lies bottomRight.
    setRow(0, bottomLeft);
    setRow(1, bottomLeft + 2.0f * (bottomRight - bottomLeft));
    setRow(2, bottomLeft + 2.0f * (topLeft - bottomLeft));
    sheet.SetMatrix("_FrustumCornersMatrix", rays);

    // The output area is saved before the targets change, and is put back once the fog is ready
    // for the colour pass.
    const Engine::PaintArea output = painter.Area();
    const auto layout = Reduced(*source, PostUtility::downScale_AdvFog);
    const auto first = Engine::RenderTexture::Temporary(layout);
    const auto second = Engine::RenderTexture::Temporary(layout);
    painter.SetTarget(first);
    painter.DrawFullScreen(source, sheet, static_cast<int>(PostUtility::sampleQuality_AdvFog));
    sheet.SetFloat("_BlurSampleScale", BlurSampleScale.Value());
    // Each round goes to the second target and back, so the result is in the first one whatever
    // the count, even zero.
    for (int round = BlurCount(BlurSampleScale.Value()); round > 0; --round) {
        painter.SetTarget(second);
        painter.DrawFullScreen(first, sheet, 3);
        painter.SetTarget(first);
        painter.DrawFullScreen(second, sheet, 3);
    }
    Engine::Shader::Globals().SetTexture(kPostSubTex, first);
    painter.SetArea(output);
    Engine::LayOver(pass, first, Vec2(BlendRatio.Value(), BlendRatio.Value() + AddtiveRatio.Value()));
}

bool RadialBlur::HasEffect() const {
    return Enabled.Value() && PostUtility::isValid_RadialBlur && PostUtility::postConfig &&
           PostUtility::postConfig->Loaded.RadialBlurShader;
}

void RadialBlur::Render(Engine::Painter& painter, const Engine::Camera&,
                        const std::shared_ptr<Engine::RenderTexture>& source) const {
    const PostProcessQuality::Assets& config = PostUtility::postConfig->Loaded;
    Engine::Material sheet(config.RadialBlurShader);
    sheet.SetTexture("_RadialNoiseTex", config.RadialRandomMap);
    sheet.SetVector("_RadialScreenCenter", RadialScreenCenter.Value());
    sheet.SetColor("_BlendColor", BlendColor.Value());
    sheet.SetVector("_NoiseTileOffset", NoiseTileOffset.Value());
    // The scale multiplies all three distances: 3 turns (0.1, 0.12, 0.15) into (0.3, 0.36, 0.45),
    // and 0 turns them all to zero.
    sheet.SetVector("_RadialParam", Vec4(RadialStateDistance.Value() * RadialStateScale.Value(), Frequency.Value()));
    sheet.SetVector("_MaskParam", Vec4(MaskClip.Value(), MaskScale.Value(), NoiseScale.Value(), NoiseSpeed.Value()));

    const Engine::PaintArea output = painter.Area();
    const auto streaks = Engine::RenderTexture::Temporary(Reduced(*source, PostUtility::downScale_RadialBlur));
    painter.SetTarget(streaks);
    // Passes 0 and 1 make the streaks with and without colour splitting; pass 2 below combines
    // them with the full-size source.
    painter.DrawFullScreen(source, sheet, UseChromatic.Value() ? 0 : 1);
    Engine::Shader::Globals().SetTexture(kPostSubTex, streaks);
    sheet.SetTexture(kPostSubTex, streaks);
    painter.SetArea(output);
    painter.DrawFullScreen(source, sheet, 2);
}

void AnimeRadialBlur::Describe(Schema& schema) {
    schema("Priority", Priority)("IsOverrideRadial", IsOverrideRadial)("UseChromatic", UseChromatic);
    schema("BlendColor", BlendColor)("RadialScreenCenter", RadialScreenCenter);
    schema("RadialStateDistance", RadialStateDistance)("RadialStateScale", RadialStateScale)("Frequency", Frequency);
    schema("IsOverrideNoise", IsOverrideNoise)("NoiseScale", NoiseScale)("NoiseSpeed", NoiseSpeed);
    schema("NoiseTileOffset", NoiseTileOffset)("IsOverrideMask", IsOverrideMask)("MaskClip", MaskClip);
    schema("MaskScale", MaskScale);
}

// Priority is read only here, so changing it later does not reach the volume. The closing Update
// fills in the blur's values at once instead of leaving the defaults until the next frame.
void AnimeRadialBlur::Start() {
    _blur = std::make_shared<RadialBlur>();
    _blur->Enabled.Override(true);
    SceneObject& holder = SceneObject::Create("AnimeRadialBlurVolume", &Owner());
    holder.SetLayer(Owner().Layer());
    auto& volume = holder.AddComponent<Engine::PostVolume>();
    volume.Priority = Priority;
    volume.Effects.push_back(_blur);
    _volumeObject = &holder;
    _volume = &volume;
    Update();
}

// The volume is unset until Start has run, so an earlier call does nothing.
void AnimeRadialBlur::OnEnabled() {
    if (Engine::PostVolume* volume = _volume)
        volume->SetEnabled(true);
}

void AnimeRadialBlur::OnDisabled() {
    if (Engine::PostVolume* volume = _volume)
        volume->SetEnabled(false);
}

void AnimeRadialBlur::OnDestroyed() {
    if (SceneObject* holder = _volumeObject)
        holder->Destroy();
    _blur.reset();
}

// Clearing a group's flag stops the copying but does not withdraw the override: the blur keeps the
// last values it was given.
void AnimeRadialBlur::Update() {
    if (!_blur)
        return;
    RadialBlur& blur = *_blur;
    if (IsOverrideRadial) {
        blur.UseChromatic.Override(UseChromatic);
        blur.BlendColor.Override(BlendColor);
        blur.RadialScreenCenter.Override(RadialScreenCenter);
        blur.RadialStateDistance.Override(RadialStateDistance);
        blur.RadialStateScale.Override(RadialStateScale);
        blur.Frequency.Override(Frequency);
    }
    if (IsOverrideNoise) {
        blur.NoiseScale.Override(NoiseScale);
        blur.NoiseSpeed.Override(NoiseSpeed);
        blur.NoiseTileOffset.Override(NoiseTileOffset);
    }
    if (IsOverrideMask) {
        blur.MaskClip.Override(MaskClip);
        blur.MaskScale.Override(MaskScale);
    }
}

} // namespace Dravik::ZQ

#include "engine/render/post/StandardEffects.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>

namespace Dravik::Engine {
namespace {

void DrawPass(Painter& painter, const Material& material, std::string_view pass, std::shared_ptr<Texture> source) {
    painter.DrawFullScreen(std::move(source), material, material.GetShader()->FindPass(pass).value());
}

} // namespace

void DrawColorPass(Painter& painter, const std::shared_ptr<RenderTexture>& source,
                   std::span<const PostEffect* const> effects) {
    Material pass(BuiltinShader("PostEffects"));
    // Between separate passes an eight-bit picture held each step's result within 0 to 1; so does the shared pass.
    pass.SetFloat("_ClampSteps", source->GetLayout().Format == TargetFormat::HighRange ? 0 : 1);
    for (const PostEffect* effect : effects)
        effect->PrepareColorPass(painter, source, pass);
    DrawPass(painter, pass, "Color", source);
}

void Bloom::Render(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source) const {
    const PostEffect* self = this;
    DrawColorPass(painter, source, {&self, 1});
}

void Bloom::PrepareColorPass(Painter& painter, const std::shared_ptr<RenderTexture>& source, Material& pass) const {
    const auto reduced = [](int size) {
        return std::max(FloorToInt(static_cast<float>(size) / std::max(DownScale, 1.0f)), 1);
    };
    const RenderTexture::Layout layout{reduced(source->Width()), reduced(source->Height())};
    const auto glow = RenderTexture::Temporary(layout);
    const auto scratch = RenderTexture::Temporary(layout);
    const PaintArea output = painter.Area();

    Material material(BuiltinShader("PostEffects"));
    material.SetFloat("_Threshold", Threshold.Value());
    painter.SetTarget(glow);
    DrawPass(painter, material, "BloomExtract", source);

    material.SetVector("_BlurAxis", Vec2(1, 0));
    painter.SetTarget(scratch);
    DrawPass(painter, material, "Blur", glow);
    material.SetVector("_BlurAxis", Vec2(0, 1));
    painter.SetTarget(glow);
    DrawPass(painter, material, "Blur", scratch);
    painter.SetArea(output);

    pass.Keywords.Enable("BLOOM");
    pass.SetFloat("_BloomIntensity", Intensity.Value());
    pass.SetTexture("_GlowTex", glow);
}

void Vignette::Render(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source) const {
    const PostEffect* self = this;
    DrawColorPass(painter, source, {&self, 1});
}

void Vignette::PrepareColorPass(Painter&, const std::shared_ptr<RenderTexture>&, Material& pass) const {
    pass.Keywords.Enable("VIGNETTE");
    pass.SetFloat("_VignetteIntensity", Intensity.Value());
    pass.SetColor("_VignetteColor", Tint.Value());
}

bool ColorGrading::HasEffect() const {
    return Saturation.Value() != 0 || Contrast.Value() != 0 || Exposure.Value() != 0 || Filter.Value() != Color::White;
}

void ColorGrading::Render(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source) const {
    const PostEffect* self = this;
    DrawColorPass(painter, source, {&self, 1});
}

void ColorGrading::PrepareColorPass(Painter&, const std::shared_ptr<RenderTexture>&, Material& pass) const {
    pass.Keywords.Enable("GRADING");
    pass.SetFloat("_Saturation", 1 + Saturation.Value() / 100);
    pass.SetFloat("_Contrast", 1 + Contrast.Value() / 100);
    pass.SetColor("_GradingColor", Filter.Value() * std::exp2(Exposure.Value()));
}

} // namespace Dravik::Engine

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

void Bloom::Render(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source) const {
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

    material.SetFloat("_Intensity", Intensity.Value());
    material.SetTexture("_GlowTex", glow);
    painter.SetArea(output);
    DrawPass(painter, material, "BloomCombine", source);
}

void Vignette::Render(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source) const {
    Material material(BuiltinShader("PostEffects"));
    material.SetFloat("_Intensity", Intensity.Value());
    material.SetColor("_Color", Tint.Value());
    DrawPass(painter, material, "Vignette", source);
}

bool ColorGrading::HasEffect() const {
    return Saturation.Value() != 0 || Contrast.Value() != 0 || Exposure.Value() != 0 || Filter.Value() != Color::White;
}

void ColorGrading::Render(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source) const {
    Material material(BuiltinShader("PostEffects"));
    material.SetFloat("_Saturation", 1 + Saturation.Value() / 100);
    material.SetFloat("_Contrast", 1 + Contrast.Value() / 100);
    material.SetColor("_Color", Filter.Value() * std::exp2(Exposure.Value()));
    DrawPass(painter, material, "ColorGrading", source);
}

} // namespace Dravik::Engine

#include "engine/render/post/StandardEffects.h"

#include "engine/core/EngineLog.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Dravik::Engine {
namespace {

/// The named pass of the effects' shader. A shader without it, such as a replaced or hidden file, leaves that step out
/// of the picture with one warning per shader and pass: a frame must not fail on it.
std::optional<int> PassOf(const Material& material, std::string_view name) {
    const Shader& shader = *material.GetShader();
    if (const auto pass = shader.FindPass(name))
        return pass;
    static std::set<std::pair<uint32_t, std::string>> reported;
    if (reported.emplace(shader.Serial(), std::string(name)).second)
        EngineLog::Warning(
            fmt::format("{} has no pass \"{}\": the post effects that need it are left out", shader.AssetPath(), name));
    return std::nullopt;
}

const PropertyId kOverlayTex = "_OverlayTex";
const PropertyId kOverlayBlend = "_OverlayBlend";
const PropertyId kClampSteps = "_ClampSteps";
constexpr std::string_view kOverlay = "OVERLAY";
constexpr std::string_view kGlowLayer = "GLOW_LAYER";

} // namespace

void DrawColorPass(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source,
                   std::span<const PostEffect* const> effects) {
    Material pass(BuiltinShader("PostEffects"));
    const auto color = PassOf(pass, "Color");
    if (!color) {
        // The picture still reaches the viewport, as it is.
        painter.CopyToViewport(*source);
        return;
    }
    // Between separate passes an eight-bit picture held each step's result within 0 to 1; so does the shared pass.
    pass.SetFloat(kClampSteps, source->GetLayout().Format == TargetFormat::HighRange ? 0 : 1);
    for (const PostEffect* effect : effects)
        effect->PrepareColorPass(painter, camera, source, pass);
    painter.DrawFullScreen(source, pass, *color);
}

void LayOver(Material& pass, std::shared_ptr<Texture> layer, Vec2 blend) {
    pass.Keywords.Enable(kOverlay);
    pass.SetTexture(kOverlayTex, std::move(layer));
    pass.SetVector(kOverlayBlend, blend);
}

void Bloom::Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const {
    const PostEffect* self = this;
    DrawColorPass(painter, camera, source, {&self, 1});
}

void Bloom::PrepareColorPass(Painter& painter, const Camera&, const std::shared_ptr<RenderTexture>& source,
                             Material& pass) const {
    const auto reduced = [](int size) {
        return std::max(FloorToInt(static_cast<float>(size) / std::max(DownScale, 1.0f)), 1);
    };
    Material material(BuiltinShader("PostEffects"));
    const auto extract = PassOf(material, "BloomExtract");
    const auto blur = PassOf(material, "Blur");
    if (!extract || !blur)
        return;
    const RenderTexture::Layout layout{reduced(source->Width()), reduced(source->Height())};
    const auto glow = RenderTexture::Temporary(layout);
    const auto scratch = RenderTexture::Temporary(layout);
    const PaintArea output = painter.Area();

    material.SetFloat("_Threshold", Threshold.Value());
    // The glow comes from the picture with the layer over it, as it did when the layer had a pass of its own.
    const bool isLaidOver = pass.Keywords.IsEnabled(kOverlay);
    if (isLaidOver) {
        material.SetFloat(kClampSteps, pass.GetFloat(kClampSteps));
        LayOver(material, pass.GetTexture(kOverlayTex), Vec2(pass.GetVector(kOverlayBlend)));
    }
    painter.SetTarget(glow);
    painter.DrawFullScreen(source, material, *extract);
    material.Keywords.Disable(kOverlay);

    material.SetVector("_BlurAxis", Vec2(1, 0));
    painter.SetTarget(scratch);
    painter.DrawFullScreen(glow, material, *blur);
    // An eight-bit glow holds the sum of the glow and the layer within 0 to 1 as the picture between the steps did, so
    // the last blur takes the layer in and the colour pass reads one texture fewer for every pixel.
    const bool takesLayer = isLaidOver && pass.GetFloat(kClampSteps) > 0.5f;
    if (takesLayer) {
        material.Keywords.Enable(kGlowLayer);
        material.SetFloat("_BloomIntensity", Intensity.Value());
    }
    material.SetVector("_BlurAxis", Vec2(0, 1));
    painter.SetTarget(glow);
    painter.DrawFullScreen(scratch, material, *blur);
    painter.SetArea(output);

    pass.Keywords.Enable("BLOOM");
    pass.SetFloat("_BloomIntensity", Intensity.Value());
    pass.SetTexture("_GlowTex", glow);
    if (takesLayer) {
        pass.Keywords.Disable(kOverlay);
        pass.Keywords.Enable(kGlowLayer);
    }
}

void Vignette::Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const {
    const PostEffect* self = this;
    DrawColorPass(painter, camera, source, {&self, 1});
}

void Vignette::PrepareColorPass(Painter&, const Camera&, const std::shared_ptr<RenderTexture>&, Material& pass) const {
    pass.Keywords.Enable("VIGNETTE");
    pass.SetFloat("_VignetteIntensity", Intensity.Value());
    pass.SetColor("_VignetteColor", Tint.Value());
}

bool ColorGrading::HasEffect() const {
    return Saturation.Value() != 0 || Contrast.Value() != 0 || Exposure.Value() != 0 || Filter.Value() != Color::White;
}

void ColorGrading::Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const {
    const PostEffect* self = this;
    DrawColorPass(painter, camera, source, {&self, 1});
}

void ColorGrading::PrepareColorPass(Painter&, const Camera&, const std::shared_ptr<RenderTexture>&,
                                    Material& pass) const {
    pass.Keywords.Enable("GRADING");
    pass.SetFloat("_Saturation", 1 + Saturation.Value() / 100);
    pass.SetFloat("_Contrast", 1 + Contrast.Value() / 100);
    pass.SetColor("_GradingColor", Filter.Value() * std::exp2(Exposure.Value()));
}

} // namespace Dravik::Engine

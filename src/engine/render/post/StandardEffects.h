#pragma once

#include "engine/math/Vector.h"
#include "engine/render/post/PostEffect.h"

#include <span>

namespace Dravik::Engine {

class Texture;

/// Fills the painter's viewport from `source` through the effects of a run that shares the colour pass, in one pass.
/// They are applied in the order of the engine's own: a laid-over layer, bloom, vignette, colour grading.
void DrawColorPass(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source,
                   std::span<const PostEffect* const> effects);

/// For an effect of the colour pass that works out a layer of its own, usually at a fraction of the picture's size: the
/// pass lays `layer` over the picture before the other steps, its alpha hiding `blend.x` of the picture and adding
/// `blend.y` of its colour. A bloom that follows glows from the picture with the layer over it.
void LayOver(Material& pass, std::shared_ptr<Texture> layer, Vec2 blend);

/// Lets bright parts of the picture glow.
class Bloom final : public PostEffectOf<Bloom> {
public:
    /// The glow is worked out at the picture's size divided by this.
    static inline float DownScale = 4;

    PostParameter<float> Intensity{this, "Intensity", 0};
    PostParameter<float> Threshold{this, "Threshold", 0.8f};

    int Order() const override { return 100; }
    bool HasEffect() const override { return Intensity.Value() > 0; }
    void Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const override;
    bool SharesColorPass() const override { return true; }
    void PrepareColorPass(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source,
                          Material& pass) const override;
};

/// Tints the picture's edges.
class Vignette final : public PostEffectOf<Vignette> {
public:
    PostParameter<float> Intensity{this, "Intensity", 0};
    PostParameter<Color> Tint{this, "Color", Color::Black};

    int Order() const override { return 200; }
    bool HasEffect() const override { return Intensity.Value() > 0; }
    void Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const override;
    bool SharesColorPass() const override { return true; }
    void PrepareColorPass(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source,
                          Material& pass) const override;
};

class ColorGrading final : public PostEffectOf<ColorGrading> {
public:
    /// Both from -100 (grey) to 100 (doubled).
    PostParameter<float> Saturation{this, "Saturation", 0};
    PostParameter<float> Contrast{this, "Contrast", 0};
    /// Each step of one doubles the brightness.
    PostParameter<float> Exposure{this, "Exposure", 0};
    PostParameter<Color> Filter{this, "Filter", Color::White};

    int Order() const override { return 300; }
    bool HasEffect() const override;
    void Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const override;
    bool SharesColorPass() const override { return true; }
    void PrepareColorPass(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source,
                          Material& pass) const override;
};

} // namespace Dravik::Engine

#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/mesh/Shapes.h"

namespace Dravik::Engine {

/// How a sprite covers a rectangle. Sliced acts as Simple for a sprite without borders.
enum class ImageMode { Sliced, Simple, Tiled };
ZQ_ENUM_NAMES(ImageMode, Sliced, Simple, Tiled);

/// A sprite, or without one a plain box that can be rounded, bordered and blurred. Either can be filled in part.
class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(const std::shared_ptr<Sprite>& sprite) { Restyle(_sprite, sprite); }
    /// Shown in place of the sprite while it is set.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(const std::shared_ptr<Sprite>& sprite) { Restyle(_overrideSprite, sprite); }
    const std::shared_ptr<Sprite>& ActiveSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    ImageMode Mode() const { return _mode; }
    void SetMode(ImageMode mode) { Restyle(_mode, mode); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Restyle(_fillAmount, Clamp01(amount)); }
    FillFrom FillOrigin() const { return _fillFrom; }
    void SetFillOrigin(FillFrom from) { Restyle(_fillFrom, from); }

    void SetRadius(float radius) { Restyle(_radius, radius); }
    void SetBorder(float width, const Color& color);

    float PreferredWidth() override { return NaturalSize().x; }
    float PreferredHeight(float) override { return NaturalSize().y; }
    void Describe(Schema& schema) override;

protected:
    std::shared_ptr<Texture> BuildMesh(UIMesh& mesh, const Rect& area) override;

private:
    Vec2 NaturalSize() const;
    void AddBox(UIMesh& mesh, const Rect& area) const;
    void AddSprite(UIMesh& mesh, const Rect& area, const Sprite& sprite) const;

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    ImageMode _mode = ImageMode::Sliced;
    bool _fillsCenter = true;
    bool _keepsAspect = false;
    float _fillAmount = 1;
    FillFrom _fillFrom = FillFrom::Left;

    float _radius = 0;
    float _blur = 0;
    float _borderWidth = 0;
    Color _borderColor = Color::Black;
    /// Makes the colour run from the tint at the top to this.
    std::optional<Color> _bottomColor;
};

} // namespace Dravik::Engine

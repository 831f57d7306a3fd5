/*
 * Builds the mesh of an image from a sprite or, without one, from a plain box. BuildMesh fits the
 * area, adds the shape, shades it and last cuts it to the filled part. The box takes its white
 * texel from the glyph page, so it is drawn with that page as its texture.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/assets/Schema.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/text/GlyphPage.h"

namespace Dravik::Engine {
namespace {

/// Blends the vertices of one colour towards another, from the top of the area to its bottom.
void ShadeDownwards(UIMesh& mesh, const Rect& area, const Color& top, const Color& bottom) {
    for (UIVertex& vertex : mesh.Vertices) {
        // The top is at YMax: in an area from 0 to 40, a vertex at 30 gets 0.75, three quarters of
        // the top colour.
        const Color shade = Lerp(bottom, top, InverseLerp(area.Y, area.YMax(), vertex.Position.y));
        // Vertices of another colour, such as a border's, are left alone. Those with the tint but
        // no alpha are shaded too, yet stay clear.
        if (vertex.Tint == top)
            vertex.Tint = shade;
        else if (vertex.Tint == top.WithAlpha(0))
            vertex.Tint = shade.WithAlpha(0);
    }
}

} // namespace

void Image::Describe(Schema& schema) {
    Graphic::Describe(schema);
    schema("Sprite", _sprite)("Mode", _mode)("FillCenter", _fillsCenter)("KeepAspect", _keepsAspect);
    schema("Fill", _fillAmount)("FillFrom", _fillFrom)("BottomColor", _bottomColor).Shorthand("Sprite");
    schema("Radius", _radius)("Blur", _blur)("Border", _borderWidth)("BorderColor", _borderColor);
    schema.Operation("SetFillAmount", this, &Image::SetFillAmount);
}

void Image::SetBorder(float width, const Color& color) {
    Restyle(_borderWidth, width);
    Restyle(_borderColor, color);
}

Vec2 Image::NaturalSize() const {
    const Sprite* sprite = ActiveSprite().get();
    if (!sprite || _mode == ImageMode::Tiled)
        return {0, 0};
    // A sliced sprite asks only for the room of its borders, since its middle can shrink.
    return _mode == ImageMode::Sliced && sprite->HasBorder() ? sprite->Border.Total() : sprite->Size;
}

std::shared_ptr<Texture> Image::BuildMesh(UIMesh& mesh, const Rect& area) {
    const Sprite* sprite = ActiveSprite().get();
    const Rect covered = sprite && _keepsAspect ? Shapes::FitInside(area, sprite->Size) : area;
    if (covered.IsEmpty())
        return nullptr;

    if (sprite)
        AddSprite(mesh, covered, *sprite);
    else
        AddBox(mesh, covered);
    // The tint's alpha fades the bottom as well: 0.8 there under a tint of 0.5 gives 0.4.
    if (_bottomColor)
        ShadeDownwards(mesh, covered, Tint(), _bottomColor->WithAlpha(_bottomColor->A * Alpha()));
    // Cutting after the shading keeps the gradient spread over the whole area, however little of
    // it is filled.
    Shapes::KeepFilledPart(mesh, covered, _fillFrom, _fillAmount);
    return sprite ? sprite->Picture : GlyphPage::Current().Picture();
}

void Image::AddBox(UIMesh& mesh, const Rect& area) const {
    const Vec2 white = GlyphPage::WhiteUV();
    // This branch runs even for a clear tint, because the border has a colour of its own.
    if (_radius > 0 || _blur > 0 || _borderWidth > 0) {
        // The edge is softened over at least one screen pixel, which is 0.5 units at 2 pixels per
        // unit.
        const float feather = std::max(_blur, 1 / PixelsPerUnit());
        Shapes::AddRoundedBox(mesh, {area, _radius, feather, Tint(), _borderWidth, _borderColor}, white);
    } else if (Alpha() > 0) {
        mesh.AddQuad(area, Rect::FromMinMax(white, white), Tint());
    }
}

void Image::AddSprite(UIMesh& mesh, const Rect& area, const Sprite& sprite) const {
    if (_mode == ImageMode::Tiled)
        Shapes::AddTiled(mesh, area, sprite.Size, sprite.UV, Tint());
    else if (_mode == ImageMode::Sliced && sprite.HasBorder())
        Shapes::AddSliced(mesh, area, sprite.Border, sprite.UV, sprite.InnerUV(), _fillsCenter, Tint());
    else
        mesh.AddQuad(area, sprite.UV, Tint());
}

} // namespace Dravik::Engine

/*
 * Turns a laid-out text into textured quads. AddTextCoat walks the lines, takes each line's start
 * from LineOrigin and hands the characters to AddGlyph, which looks up the picture in the page and
 * places it on whole pixels. Positions stay in layout units and become pixels only for lookup and
 * rounding.
 */
#include "engine/ui/text/TextMesh.h"

#include "engine/ui/text/GlyphPage.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

/// Larger characters are stretched; a few of them would fill a page.
constexpr float kLargestPixelSize = 192;

void AddGlyph(UIMesh& mesh, GlyphPage& page, const TextLayout::Glyph& glyph, Vec2 pen, const TextCoat& coat) {
    const float pixelSize = glyph.Size * coat.PixelsPerUnit;
    // At 384 pixels the stretch is 2: the page is asked for 192 pixels and half the outline, and
    // the quad is doubled.
    const float stretch = std::max(1.0f, pixelSize / kLargestPixelSize);
    const GlyphPage::Entry entry = page.Find({
        .Code = glyph.Character.Code,
        .PixelSize = std::max(1, RoundToInt(pixelSize / stretch)),
        .OutlineQuarters = RoundToInt(coat.OutlineWidth * coat.PixelsPerUnit / stretch * 4),
        .Bold = glyph.Character.Bold,
    });
    if (entry.Area.IsEmpty())
        return;

    Color tint = coat.Tint;
    if (coat.UsesTagColors && glyph.Character.Tint)
        tint = glyph.Character.Tint->WithAlpha(glyph.Character.Tint->A * coat.Tint.A);

    // Rounding pen and offset apart keeps a shadow at the same pixel distance from each letter.
    const Vec2 penPixel = glm::round(pen * coat.PixelsPerUnit) + glm::round(coat.Offset * coat.PixelsPerUnit);
    const Vec2 corner = (penPixel + entry.Area.Min() * stretch) / coat.PixelsPerUnit;
    mesh.AddQuad(Rect::FromMinSize(corner, entry.Area.Size() * stretch / coat.PixelsPerUnit), entry.UV, tint);
}

} // namespace

Vec2 LineOrigin(const TextLayout& layout, const TextLayout::Line& line, const Rect& area, Vec2 alignment) {
    // Needs at least one line. With a bottom of 40 and a baseline of 30, alignment 0 puts the pen
    // 10 above the area's lower edge.
    const Vec2 block{line.Width, layout.Lines().back().Bottom};
    return area.Min() + (area.Size() - block) * alignment + Vec2{0, block.y - line.Baseline};
}

void AddTextCoat(UIMesh& mesh, GlyphPage& page, const TextLayout& layout, const TextCoat& coat) {
    for (const TextLayout::Line& line : layout.Lines()) {
        const Vec2 origin = LineOrigin(layout, line, coat.Area, coat.Alignment);
        // Indices run through the whole text, so the limit counts spaces and line breaks too.
        for (size_t index = line.Begin; index < std::min(line.End, coat.VisibleCharacters); ++index) {
            const TextLayout::Glyph& glyph = layout.Glyphs()[index];
            if (glyph.Character.Code > U' ')
                AddGlyph(mesh, page, glyph, origin + Vec2{glyph.X, 0}, coat);
        }
    }
}

} // namespace Dravik::Engine

/*
 * Sets a text in its padded rectangle and builds the mesh that draws it. SetIn chooses scale and
 * cut for a given room, and both BuildMesh and CurrentLayout go through it, so they agree on where
 * characters stand. BuildMesh fills the letters and a separate backing of shadow and outline,
 * which FinishMesh later joins. The preferred sizes are cached without padding and forgotten when
 * Reflow changes a field.
 */
#include "engine/ui/graphics/Text.h"

#include "engine/assets/Schema.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/text/GlyphPage.h"
#include "engine/ui/text/TextMesh.h"

namespace Dravik::Engine {
namespace {

constexpr float kSmallestScale = 0.5f;
constexpr float kShrinkStep = 0.05f;

/// The space above the first line and below the last may hang out of the rectangle.
float SpareLeading(const TextLayoutOptions& options) {
    // With a line height of 1.2, say, a font size of 32 at scale 1 may hang out by 6.4 units.
    return options.FontSize * options.Scale * (Font::kLineHeight - 1);
}

} // namespace

void Text::Describe(Schema& schema) {
    Graphic::Describe(schema);
    schema("Value", _value)("Size", _fontSize)("Bold", _isBold)("Rich", _isRich).Shorthand("Value");
    schema("Align", _alignment)("Wrap", _wraps)("Overflow", _overflow)("LineSpacing", _lineSpacing);
    schema("Padding", _padding)("Outline", _outlineWidth)("OutlineColor", _outlineColor);
    schema("Shadow", _shadowOffset)("ShadowColor", _shadowColor);
    schema.Operation("SetText", this, &Text::SetValue);
}

void Text::SetValue(std::string_view value) {
    // Comparing first spares a new string when a caller sets the same text again.
    if (value != _value)
        Reflow(_value, std::string(value));
}

std::string Text::PlainText() const {
    return _isRich ? Markup::Strip(_value) : _value;
}

void Text::SetOutline(float width, const Color& color) {
    Restyle(_outlineWidth, width);
    Restyle(_outlineColor, color);
}

TextLayout Text::CurrentLayout() const {
    return SetIn(_padding.Shrink(LayoutRect().Area()).Size());
}

float Text::PreferredWidth() {
    if (!_measuredWidth)
        _measuredWidth = TextLayout(Font::Default(), Characters(), OptionsFor(TextLayoutOptions::kUnlimited)).Size().x;
    return *_measuredWidth + _padding.Total().x;
}

float Text::PreferredHeight(float width) {
    width -= _padding.Total().x;
    // Only the last width is remembered. A width of 200 with 10 of padding on either side is
    // measured and kept as 180.
    if (!_measuredHeight || _measuredHeight->Width != width)
        _measuredHeight = {width, TextLayout(Font::Default(), Characters(), OptionsFor(width)).Size().y};
    return _measuredHeight->Height + _padding.Total().y;
}

void Text::ForgetMeasures() {
    _measuredWidth.reset();
    _measuredHeight.reset();
}

std::vector<StyledCharacter> Text::Characters() const {
    return _isRich ? Markup::Parse(_value) : Markup::Literal(_value);
}

TextLayoutOptions Text::OptionsFor(float width) const {
    return {.FontSize = _fontSize,
            .Bold = _isBold,
            .LineSpacing = _lineSpacing,
            .Wrap = _wraps,
            .Limit = {width, TextLayoutOptions::kUnlimited}};
}

TextLayout Text::SetIn(Vec2 room) const {
    const std::vector<StyledCharacter> characters = Characters();
    TextLayoutOptions options = OptionsFor(room.x);
    if (_overflow == TextOverflow::Shrink) {
        // The half step absorbs rounding: 0.55 is still tried here, while about 0.5 ends the loop
        // and is left in options for the final layout below.
        for (; options.Scale > kSmallestScale + kShrinkStep / 2; options.Scale -= kShrinkStep) {
            TextLayout layout(Font::Default(), characters, options);
            // A layout that fits only by breaking words counts as too large, so the text shrinks
            // further before a word is split.
            const Vec2 excess = layout.Size() - room;
            if (excess.x < 0.5f && excess.y <= SpareLeading(options) && !layout.SplitsWords())
                return layout;
        }
    }
    options.Truncate = _overflow != TextOverflow::Spill;
    // Without the spare leading, a last line whose letters still fit would be cut off.
    options.Limit.y = room.y + SpareLeading(options);
    return TextLayout(Font::Default(), characters, options);
}

std::shared_ptr<Texture> Text::BuildMesh(UIMesh& mesh, const Rect& area) {
    const TextCoat letters{.Area = _padding.Shrink(area),
                           .Alignment = _alignment.Point,
                           .PixelsPerUnit = PixelsPerUnit(),
                           .Tint = Tint(),
                           .VisibleCharacters = _visibleCharacters};
    // Tag colours are off so that a coloured word keeps a plain shadow and outline. The colour
    // fades with the graphic: alpha 0.5 at an Alpha() of 0.5 gives 0.25.
    const auto beneath = [&](const Color& color, Vec2 offset) {
        TextCoat coat = letters;
        coat.Tint = color.WithAlpha(color.A * Alpha());
        coat.UsesTagColors = false;
        coat.OutlineWidth = _outlineWidth;
        coat.Offset = offset;
        return coat;
    };
    const TextLayout layout = SetIn(letters.Area.Size());
    // Both meshes are emptied on each run, since a second run must not keep quads that point into
    // the first page.
    const auto paint = [&]() -> const GlyphPage& {
        GlyphPage& page = GlyphPage::Current();
        mesh.Clear();
        _backing.Clear();
        if (_shadowOffset != Vec2(0))
            AddTextCoat(_backing, page, layout, beneath(_shadowColor, _shadowOffset));
        if (_outlineWidth > 0)
            AddTextCoat(_backing, page, layout, beneath(_outlineColor, Vec2(0)));
        AddTextCoat(mesh, page, layout, letters);
        return page;
    };

    // A page that fills up on the way lacks characters; the second attempt gets a fresh one.
    const GlyphPage& page = paint();
    return (page.IsFull() ? paint() : page).Picture();
}

void Text::FinishMesh(UIMesh& mesh) {
    if (_backing.Indices.empty())
        return;
    // The letters go after the backing to be drawn over it. The swap leaves the old letters in
    // _backing, so BuildMesh must clear it before the next call.
    _backing.Append(mesh);
    std::swap(mesh, _backing);
}

} // namespace Dravik::Engine

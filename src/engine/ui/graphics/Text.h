#pragma once

#include "engine/ui/canvas/Alignment.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/mesh/Edges.h"
#include "engine/ui/text/TextLayout.h"
#include "foundation/text/EnumNames.h"

#include <optional>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// What a text does when its rectangle is too small.
enum class TextOverflow {
    /// Gets smaller, down to half its size, and then ends in an ellipsis.
    Shrink,
    Ellipsis,
    Spill,
};
ZQ_ENUM_NAMES(TextOverflow, Shrink, Ellipsis, Spill);

/// A label, rasterised at the size it has on the screen. Rich text takes the tags of Markup.h.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& Value() const { return _value; }
    void SetValue(std::string_view value);
    /// The value without its tags.
    std::string PlainText() const;

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Reflow(_fontSize, size); }
    void SetRichText(bool rich) { Reflow(_isRich, rich); }
    void SetWraps(bool wraps) { Reflow(_wraps, wraps); }
    TextOverflow Overflow() const { return _overflow; }
    void SetOverflow(TextOverflow overflow) { Reflow(_overflow, overflow); }
    void SetAlignment(Alignment alignment) { Restyle(_alignment, alignment); }
    void SetOutline(float width, const Color& color);

    /// Tags do not count.
    size_t CharacterCount() const { return Characters().size(); }
    /// Shows only the first characters, where they will stand in the whole text: for typing it out.
    void SetVisibleCharacters(size_t count) { Restyle(_visibleCharacters, count); }
    size_t VisibleCharacters() const { return std::min(_visibleCharacters, CharacterCount()); }

    /// The text as it is set in its rectangle now.
    TextLayout CurrentLayout() const;

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Describe(Schema& schema) override;

protected:
    std::shared_ptr<Texture> BuildMesh(UIMesh& mesh, const Rect& area) override;
    void FinishMesh(UIMesh& mesh) override;

private:
    struct MeasuredHeight {
        float Width;
        float Height;
    };

    template <typename T>
    void Reflow(T& field, const T& value) {
        if (Restyle(field, value))
            ForgetMeasures();
    }

    void ForgetMeasures();
    std::vector<StyledCharacter> Characters() const;
    TextLayoutOptions OptionsFor(float width) const;
    TextLayout SetIn(Vec2 room) const;

    std::string _value;
    float _fontSize = 32;
    bool _isBold = false;
    bool _isRich = true;
    bool _wraps = true;
    TextOverflow _overflow = TextOverflow::Shrink;
    float _lineSpacing = 1;
    Alignment _alignment;
    Edges _padding;
    float _outlineWidth = 0;
    Color _outlineColor = Color::Black;
    Vec2 _shadowOffset{0, 0};
    Color _shadowColor{0, 0, 0, 0.5f};
    size_t _visibleCharacters = SIZE_MAX;

    std::optional<float> _measuredWidth;
    std::optional<MeasuredHeight> _measuredHeight;
    /// Shadow and outline, which go beneath the letters once modifiers are done with those.
    UIMesh _backing;
};

} // namespace Dravik::Engine

#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/text/Markup.h"

#include <limits>
#include <span>
#include <vector>

namespace Dravik::Engine {

class Font;

struct TextLayoutOptions {
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    float FontSize = 32;
    bool Bold = false;
    float LineSpacing = 1;
    /// Multiplies every size, those of tags too.
    float Scale = 1;
    bool Wrap = true;
    /// Ends with an ellipsis where the text would leave `Limit`.
    bool Truncate = false;
    Vec2 Limit{kUnlimited, kUnlimited};
};

/// Characters set in lines. Latin text breaks after spaces and hyphens, Chinese between any two characters, except
/// that no line starts with closing or ends with opening punctuation.
class TextLayout {
public:
    struct Glyph {
        StyledCharacter Character;
        float Size = 0;
        /// The pen's distance from the start of the line.
        float X = 0;
        float Advance = 0;
    };

    struct Line {
        size_t Begin = 0;
        size_t End = 0;
        /// Without trailing spaces.
        float Width = 0;
        /// Both measured down from the top of the text.
        float Baseline = 0;
        float Bottom = 0;
    };

    TextLayout() = default;
    TextLayout(Font& font, std::span<const StyledCharacter> characters, const TextLayoutOptions& options);

    /// One for each character, spaces and line breaks included, up to any ellipsis.
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    const std::vector<Line>& Lines() const { return _lines; }
    Vec2 Size() const;
    /// Whether a word that is longer than a line had to be broken.
    bool SplitsWords() const;

private:
    void Shape(Font& font, std::span<const StyledCharacter> characters, const TextLayoutOptions& options);
    size_t FindLineEnd(size_t begin, float width) const;
    void AddLine(size_t begin, size_t end, const TextLayoutOptions& options);
    void Truncate(Font& font, Vec2 limit);

    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
};

} // namespace Dravik::Engine

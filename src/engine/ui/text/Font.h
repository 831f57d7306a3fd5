#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Dravik::Engine {

/// One character as it is to be rasterised. Sizes are in screen pixels.
struct GlyphKey {
    char32_t Code = 0;
    int PixelSize = 0;
    /// How far the shape is grown to form an outline, in quarters of a pixel.
    int OutlineQuarters = 0;
    bool Bold = false;

    auto operator<=>(const GlyphKey&) const = default;
};

struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    /// The lower left corner, relative to the pen on the baseline.
    int Left = 0;
    int Bottom = 0;
    /// Rows run bottom to top.
    std::vector<uint8_t> Coverage;
};

/// A typeface. Metrics are fractions of the font size and free of hinting, so a text wraps alike in every window.
class Font {
public:
    static constexpr float kLineHeight = 1.25f;
    /// From the top of a line to its baseline; centres capitals and Chinese characters in the line.
    static constexpr float kAscent = 0.985f;

    /// Throws, naming the file, when it is missing, no font, or cut short of the tables it lists.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    /// The typeface of all game text: Latin and both Chinese scripts. Throws as the constructor does, on every call
    /// until the file loads.
    static Font& Default();
    /// The build's font, or the one put in its place.
    static std::filesystem::path DefaultFile();
    /// Puts another file in the place of the build's font, as a test does; an empty path gives the build's back.
    static void UseDefaultFile(std::filesystem::path file);

    float Advance(char32_t code, bool bold);
    float Kerning(char32_t left, char32_t right) const;
    GlyphBitmap Rasterize(const GlyphKey& key);

private:
    struct Face;
    std::unique_ptr<Face> _face;
};

} // namespace Dravik::Engine

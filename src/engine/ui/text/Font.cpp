/*
 * Loads a typeface through FreeType and yields its metrics and glyph bitmaps. The constructor
 * opens the library, the face and a stroker in turn, and rejects a file shorter than its own table
 * directories demand. Advance and Kerning read unscaled font units and divide them by the em, so
 * the pixel size that Rasterize sets on the same face does not affect them. Rasterize takes a
 * glyph's outline through optional emboldening and stroking to a coverage bitmap. The default font
 * is made on first use, from a path that can be overridden.
 */
#include "engine/ui/text/Font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Dravik::Engine {
namespace {

constexpr int kUnitsPerPixel = 64;
/// How much wider a bold stroke is, as a fraction of the font size.
constexpr float kBoldWeight = 0.045f;

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

using GlyphHandle = std::unique_ptr<FT_GlyphRec_, Releaser<FT_Done_Glyph>>;

/// FreeType replaces a glyph in place when it strokes or renders it.
void Replace(GlyphHandle& glyph, auto operation) {
    // The handle gives up ownership while FreeType may free the old glyph and write a new pointer
    // into `raw`; otherwise it would free the old one a second time.
    FT_Glyph raw = glyph.release();
    operation(&raw);
    glyph.reset(raw);
}

GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec_& rendered) {
    const FT_Bitmap& source = rendered.bitmap;
    GlyphBitmap bitmap;
    bitmap.Width = static_cast<int>(source.width);
    bitmap.Height = static_cast<int>(source.rows);
    bitmap.Left = rendered.left;
    // FreeType gives the top edge above the baseline: with a top of 14 and 18 rows, the bottom is
    // -4.
    bitmap.Bottom = rendered.top - bitmap.Height;
    // The source rows run downwards, so the last is copied first. They lie `pitch` bytes apart,
    // which can be more than the width, so each row is copied by itself.
    for (int row = bitmap.Height - 1; row >= 0; --row) {
        const uint8_t* start = source.buffer + row * source.pitch;
        bitmap.Coverage.insert(bitmap.Coverage.end(), start, start + bitmap.Width);
    }
    return bitmap;
}

// Stops at the end of `bytes`, so a field wholly outside reads as 0 rather than out of bounds.
uint32_t ReadBigEndian(std::string_view bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t index = 0; index < width && at + index < bytes.size(); ++index)
        value = value << 8 | static_cast<uint8_t>(bytes[at + index]);
    return value;
}

/// How long the font's file would have to be to hold every table that its directories list. FreeType reads a table
/// only when a glyph needs it, so a file cut short opens and then draws no text.
uint64_t LengthOfTables(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // Room for the directories of a collection of a few faces, with some hundred tables each.
    std::string head(64 * 1024, '\0');
    stream.read(head.data(), std::ssize(head));
    head.resize(static_cast<size_t>(stream.gcount()));

    // A plain font has one directory, at the start of the file; a collection lists the offset of
    // each face's directory.
    std::vector<uint32_t> faces{0};
    if (head.starts_with("ttcf")) {
        // The count comes from the file, so it is capped at the number of four-byte offsets the
        // head could hold.
        faces.resize(std::min<size_t>(ReadBigEndian(head, 8, 4), head.size() / 4));
        for (size_t face = 0; face < faces.size(); ++face)
            faces[face] = ReadBigEndian(head, 12 + 4 * face, 4);
    }
    uint64_t length = 0;
    for (const uint32_t start : faces) {
        const uint32_t tables = ReadBigEndian(head, start + 4, 2);
        for (uint32_t table = 0; table < tables; ++table) {
            // A directory is a 12-byte header and 16 bytes per table, with the table's offset at
            // byte 8 of its record and its length at byte 12. For a face at 0, table 3 has its
            // record at 60; an offset of 9000 and a length of 500 there demand a file of 9500
            // bytes.
            const uint64_t record = start + 12 + 16 * uint64_t{table};
            if (record + 16 > head.size()) {
                // This record lies past what was read. If the file ends here, the length exceeds
                // its size and the constructor rejects it; in a longer file, the rest of this
                // directory is not followed.
                length = std::max(length, record + 16);
                break;
            }
            const auto at = static_cast<size_t>(record);
            length = std::max(length, uint64_t{ReadBigEndian(head, at + 8, 4)} + ReadBigEndian(head, at + 12, 4));
        }
    }
    return length;
}

std::unique_ptr<Font>& DefaultFont() {
    static std::unique_ptr<Font> font;
    return font;
}

std::filesystem::path& DefaultFileOverride() {
    static std::filesystem::path file;
    return file;
}

} // namespace

// Members are destroyed in reverse order, so the stroker and the face go before the library they
// belong to. Library must stay first.
struct Font::Face {
    std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>> Library;
    std::unique_ptr<FT_FaceRec_, Releaser<FT_Done_Face>> Handle;
    std::unique_ptr<FT_StrokerRec_, Releaser<FT_Stroker_Done>> Stroker;
    std::unordered_map<char32_t, float> Advances;
};

Font::Font(const std::filesystem::path& file) : _face(std::make_unique<Face>()) {
    const auto require = [&](FT_Error error) {
        if (error != 0)
            throw std::runtime_error(
                fmt::format("{}: cannot load the font, which is damaged (FreeType error {})", file.string(), error));
    };
    std::error_code error;
    // With an error code this check does not throw, so a path that leads nowhere and one that
    // names a directory both get the message below.
    if (!std::filesystem::is_regular_file(file, error))
        throw std::runtime_error(fmt::format("{}: the font is missing", file.string()));
    FT_Library library = nullptr;
    require(FT_Init_FreeType(&library));
    // Each handle is owned as soon as it exists, so a throw further down releases what was already
    // opened.
    _face->Library.reset(library);

    FT_Face face = nullptr;
    require(FT_New_Face(library, file.c_str(), 0, &face));
    _face->Handle.reset(face);
    if (const uint64_t length = LengthOfTables(file); length > std::filesystem::file_size(file))
        throw std::runtime_error(fmt::format("{}: the font is cut short, at {} of its {} bytes", file.string(),
                                             std::filesystem::file_size(file), length));

    FT_Stroker stroker = nullptr;
    require(FT_Stroker_New(library, &stroker));
    _face->Stroker.reset(stroker);
}

// Defined here because the unique_ptr can delete Face only where that type is complete.
Font::~Font() = default;

Font& Font::Default() {
    std::unique_ptr<Font>& font = DefaultFont();
    // If the constructor throws, the pointer stays null and the next call tries again.
    if (!font)
        font = std::make_unique<Font>(DefaultFile());
    return *font;
}

std::filesystem::path Font::DefaultFile() {
    return DefaultFileOverride().empty() ? std::filesystem::path(ZQ_FONT_FILE) : DefaultFileOverride();
}

void Font::UseDefaultFile(std::filesystem::path file) {
    DefaultFileOverride() = std::move(file);
    // Destroys the loaded font, so a reference from an earlier Default call must not be used after
    // this.
    DefaultFont().reset();
}

// Caches the regular width per character and adds the bold weight on the way out, so both weights
// share an entry. An advance of 1000 units in an em of 2000 gives 0.5, or 0.545 in bold.
float Font::Advance(char32_t code, bool bold) {
    const auto [entry, isNew] = _face->Advances.try_emplace(code, 0.0f);
    if (isNew) {
        FT_Face face = _face->Handle.get();
        FT_Fixed advance = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE, &advance);
        entry->second = static_cast<float>(advance) / face->units_per_EM;
    }
    return entry->second + (bold ? kBoldWeight : 0);
}

float Font::Kerning(char32_t left, char32_t right) const {
    FT_Face face = _face->Handle.get();
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) / face->units_per_EM;
}

GlyphBitmap Font::Rasterize(const GlyphKey& key) {
    FT_Face face = _face->Handle.get();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key.PixelSize));
    if (FT_Load_Char(face, key.Code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return {};
    if (key.Bold) {
        // Thickening only the upright strokes fully keeps dense Chinese characters open.
        const auto weight = static_cast<FT_Pos>(kBoldWeight * static_cast<float>(key.PixelSize * kUnitsPerPixel));
        // FreeType measures in 1/64 pixel: at 20 pixels the weight is 57.6, cut to 57 across and
        // 28 upwards, or roughly 0.9 and 0.4 pixels.
        FT_Outline_EmboldenXY(&face->glyph->outline, weight, weight / 2);
    }

    FT_Glyph loaded = nullptr;
    if (FT_Get_Glyph(face->glyph, &loaded) != 0)
        return {};
    // FT_Get_Glyph hands out a copy that the caller must release, apart from the glyph that the
    // face keeps in its slot.
    GlyphHandle glyph(loaded);
    if (key.OutlineQuarters > 0) {
        FT_Stroker stroker = _face->Stroker.get();
        // A quarter of a pixel is 16 units, so 6 quarters give a radius of 96, which is 1.5
        // pixels.
        FT_Stroker_Set(stroker, key.OutlineQuarters * kUnitsPerPixel / 4, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border only, which gives the whole grown shape rather than a ring.
        Replace(glyph, [&](FT_Glyph* raw) { FT_Glyph_StrokeBorder(raw, stroker, false, true); });
    }
    Replace(glyph, [](FT_Glyph* raw) { FT_Glyph_To_Bitmap(raw, FT_RENDER_MODE_NORMAL, nullptr, true); });
    // If rendering fails, the handle still holds an outline, which must not be read as a bitmap by
    // the cast below.
    if (glyph->format != FT_GLYPH_FORMAT_BITMAP)
        return {};
    return CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph.get()));
}

} // namespace Dravik::Engine

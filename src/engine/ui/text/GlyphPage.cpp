/*
 * Keeps rasterized glyphs together in one texture and remembers where each lies. Find looks in the
 * entries first, then rasterizes with the default font, places the bitmap and uploads it. A glyph
 * that finds no room marks the page full, and the next call of Current starts a fresh page, where
 * glyphs have to be looked up again.
 */
#include "engine/ui/text/GlyphPage.h"

#include "engine/render/Texture.h"

namespace Dravik::Engine {
namespace {

constexpr int kWhiteSpotSize = 4;
/// Keeps neighbours out of each other's filtering.
constexpr int kGutter = 1;

std::optional<GlyphPage> currentPage;

/// White throughout, so that filtering darkens no edge.
std::vector<uint8_t> WhiteWithAlpha(std::span<const uint8_t> coverage) {
    std::vector<uint8_t> pixels(coverage.size() * Texture::kBytesPerPixel, 255);
    for (size_t index = 0; index < coverage.size(); ++index)
        pixels[index * Texture::kBytesPerPixel + 3] = coverage[index];
    return pixels;
}

} // namespace

GlyphPage::GlyphPage()
    : _texture(std::make_shared<Texture>(kSize, kSize, WhiteWithAlpha(std::vector<uint8_t>(kSize * kSize, 0)))) {
    _texture->SetAssetName("Glyphs");
    // Must be the first placement: its result is ignored, and the pixels go to the corner that
    // WhiteUV points into.
    _packer.Place(kWhiteSpotSize, kWhiteSpotSize);
    _texture->SetPixels(0, 0, kWhiteSpotSize, kWhiteSpotSize,
                        WhiteWithAlpha(std::vector<uint8_t>(kWhiteSpotSize * kWhiteSpotSize, 255)));
}

GlyphPage& GlyphPage::Current() {
    if (!currentPage || currentPage->_isFull)
        currentPage.emplace();
    return *currentPage;
}

void GlyphPage::Release() {
    currentPage.reset();
}

Vec2 GlyphPage::WhiteUV() {
    // This is 2 / 1024, the middle of the spot, where filtering blends white pixels only.
    return Vec2(kWhiteSpotSize / 2.0f / kSize);
}

GlyphPage::Entry GlyphPage::Find(const GlyphKey& key) {
    if (const auto known = _entries.find(key); known != _entries.end())
        return known->second;

    const GlyphBitmap bitmap = Font::Default().Rasterize(key);
    // Stores an empty entry, so a blank is not rasterized again. A glyph that finds no room below
    // is not stored.
    if (bitmap.Coverage.empty())
        return _entries[key];

    const Vec2Int padded{bitmap.Width + 2 * kGutter, bitmap.Height + 2 * kGutter};
    const auto slot = _packer.Place(padded.x, padded.y);
    if (!slot) {
        _isFull = true;
        return {};
    }
    _texture->SetPixels(slot->X + kGutter, slot->Y + kGutter, bitmap.Width, bitmap.Height,
                        WhiteWithAlpha(bitmap.Coverage));

    const float texel = 1.0f / kSize;
    // Area and UV both include the gutter: a 10 by 14 bitmap gets a 12 by 16 quad that starts one
    // pixel to the left of it and one below.
    return _entries[key] = {Rect::FromMinSize({bitmap.Left - kGutter, bitmap.Bottom - kGutter}, padded),
                            Rect::FromMinSize(Vec2(slot->X, slot->Y) * texel, Vec2(padded) * texel)};
}

} // namespace Dravik::Engine

/*
 * Converts colours to and from HSV, packed bytes and hexadecimal text. Both byte forms clamp
 * channels to 0..1 first, so brightness above 1 is lost in them.
 */
#include "engine/math/Color.h"

#include "foundation/text/HexColor.h"

namespace Dravik::Engine {
namespace {

uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(RoundToInt(Clamp01(channel) * 255));
}

} // namespace

Color Color::FromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float sector) {
        // For a hue of 1/3 at full saturation and value, k is 1 for red, 5 for green and 3 for
        // blue, which gives 0, 1 and 0.
        const float k = Repeat(sector + hue * 6, 6);
        return value - value * saturation * Clamp01(std::min(k, 4 - k));
    };
    return {channel(5), channel(3), channel(1), 1};
}

std::optional<Color> Color::Parse(std::string_view text) {
    const auto bytes = ParseHexColor(text);
    if (!bytes)
        return std::nullopt;
    return FromBytes((*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]);
}

Vec3 Color::ToHsv() const {
    const float value = std::max({R, G, B});
    const float chroma = value - std::min({R, G, B});
    // A grey has no hue, and returning here also avoids dividing by zero.
    if (chroma <= 0 || value <= 0)
        return {0, 0, value};
    float sector = 4 + (R - G) / chroma;
    if (value == R)
        sector = (G - B) / chroma;
    else if (value == G)
        sector = 2 + (B - R) / chroma;
    // Between red and magenta the sector is negative: -0.5 wraps round to a hue of about 0.917.
    return {Repeat(sector / 6, 1), chroma / value, value};
}

uint32_t Color::ToRgba8() const {
    return ToByte(R) | ToByte(G) << 8 | ToByte(B) << 16 | ToByte(A) << 24;
}

std::string Color::ToHex(bool withAlpha) const {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const float channel : {R, G, B, A}) {
        text += kDigits[ToByte(channel) / 16];
        text += kDigits[ToByte(channel) % 16];
    }
    return withAlpha ? text : text.substr(0, 6);
}

} // namespace Dravik::Engine

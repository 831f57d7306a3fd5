#include "client/login/QRCodeHelper.h"

#include "engine/render/Texture.h"

#include <qrencode.h>

namespace Dravik::ZQ::QRCodeHelper {
namespace {

constexpr int kQuietZone = 4;
constexpr uint32_t kDark = 0x000000FF;
constexpr uint32_t kLight = 0xFFFFFFFF;

struct SymbolDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

std::vector<uint32_t> EncodeToPixels(const std::string& textForEncoding, int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    // Version 0 lets the encoder pick the smallest symbol that holds the text.
    const std::unique_ptr<QRcode, SymbolDeleter> symbol(
        QRcode_encodeString8bit(textForEncoding.c_str(), 0, QR_ECLEVEL_L));
    if (!symbol)
        return {};
    const int modules = symbol->width;
    const int across = modules + 2 * kQuietZone;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kLight);
    for (int y = 0; y < height; ++y) {
        const int row = y * across / height - kQuietZone;
        if (row < 0 || row >= modules)
            continue;
        for (int x = 0; x < width; ++x) {
            const int column = x * across / width - kQuietZone;
            if (column < 0 || column >= modules)
                continue;
            // The lowest bit of each module tells dark from light.
            if (symbol->data[row * modules + column] & 1)
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = kDark;
        }
    }
    return pixels;
}

std::shared_ptr<Engine::Texture> Encode(const std::string& textForEncoding, int width, int height) {
    const std::vector<uint32_t> pixels = EncodeToPixels(textForEncoding, width, height);
    if (pixels.empty())
        return nullptr;
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.size() * Engine::Texture::kBytesPerPixel);
    // A picture's rows go from the bottom up.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            bytes.insert(bytes.end(), {static_cast<uint8_t>(pixel >> 24), static_cast<uint8_t>(pixel >> 16),
                                       static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)});
        }
    }
    return std::make_shared<Engine::Texture>(width, height, std::move(bytes));
}

} // namespace Dravik::ZQ::QRCodeHelper

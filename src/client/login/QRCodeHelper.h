#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Texture;
}

namespace Dravik::ZQ {

/// Draws a text as a QR code: error correction L, a quiet zone of four modules, dark modules black on white, the whole
/// symbol scaled into the picture.
namespace QRCodeHelper {

/// Width times height RGBA pixels, the top row first, each as 0xRRGGBBAA. Empty when the text does not fit a symbol.
std::vector<uint32_t> EncodeToPixels(const std::string& textForEncoding, int width, int height);
/// The same as a picture, upright; null when the text does not fit.
std::shared_ptr<Engine::Texture> Encode(const std::string& textForEncoding, int width, int height);

} // namespace QRCodeHelper

} // namespace Dravik::ZQ

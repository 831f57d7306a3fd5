/*
 * Holds the surface's size and an optional safe area for the whole process; without an override,
 * the safe area follows each new size.
 */
#include "engine/platform/Screen.h"

namespace Dravik::Engine::Screen {
namespace {

PixelSize currentSize{1280, 720};
std::optional<PixelRect> safeAreaOverride;

} // namespace

PixelSize Size() {
    return currentSize;
}

void SetSize(PixelSize size) {
    currentSize = size;
}

PixelRect SafeArea() {
    return safeAreaOverride.value_or(PixelRect{0, 0, currentSize.Width, currentSize.Height});
}

void OverrideSafeArea(std::optional<PixelRect> area) {
    safeAreaOverride = area;
}

} // namespace Dravik::Engine::Screen

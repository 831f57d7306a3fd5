#pragma once

#include <optional>

namespace Dravik::Engine {

struct PixelSize {
    int Width = 0;
    int Height = 0;

    float Aspect() const { return Height > 0 ? static_cast<float>(Width) / static_cast<float>(Height) : 1.0f; }
    bool operator==(const PixelSize&) const = default;
};

/// From the bottom left.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// The surface that the game is laid out on. It follows the window, and can be set by hand where there is none.
namespace Screen {

/// 1280x720 until a window opens.
PixelSize Size();
inline int Width() {
    return Size().Width;
}
inline int Height() {
    return Size().Height;
}

/// Records a new size without touching the window; `Window::Resize` does both.
void SetSize(PixelSize size);

/// The part that no notch or rounded corner covers: on a desktop, all of it.
PixelRect SafeArea();
void OverrideSafeArea(std::optional<PixelRect> area);

} // namespace Screen

} // namespace Dravik::Engine

#pragma once

#include "engine/platform/Devices.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

// Private to this module: it brings in SDL.
namespace Dravik::Engine {

std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

/// Turns SDL's input events into ours, and keeps the pads open that they come from.
class SdlEventTranslator {
public:
    /// `pixelsPerPoint` is above 1 on a high-density display, where SDL reports the mouse in points.
    void Translate(const SDL_Event& event, float pixelsPerPoint);

private:
    using Pad = std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)>;

    void TranslateFinger(const SDL_TouchFingerEvent& event);
    /// On a declared handheld the left mouse button is a finger on the screen, and the mouse is nothing else.
    void TranslateMouseAsFinger(const SDL_Event& event, float pixelsPerPoint);
    int FingerIndex(SDL_FingerID id);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    std::vector<Pad> _pads;
    /// By finger index; empty where the index is free.
    std::vector<std::optional<SDL_FingerID>> _fingers;
};

} // namespace Dravik::Engine

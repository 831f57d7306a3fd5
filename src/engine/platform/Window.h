#pragma once

#include "engine/platform/Screen.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Dravik::Engine {

/// There is no display, or no graphics context to be had. The message is one line, fit for the player.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string Title = "ZQ";
    PixelSize Size{1280, 720};
    /// Draws into a hidden surface, which needs no display.
    bool Offscreen = false;
};

/// The game's one window. Its OpenGL ES 3.1 context, with 24 bits of depth and 8 of stencil, is current on the
/// creating thread for as long as the window lives.
class Window {
public:
    /// Throws `WindowError`.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Null while no window is open.
    static Window* Current();

    /// Posts the system's input to `Devices`, and brings size, focus and the quit request up to date.
    void PollEvents();

    /// Shows what was drawn into the default framebuffer.
    void Present();

    /// In pixels; the same as `Screen::Size()`.
    PixelSize Size() const;
    void Resize(PixelSize size);

    bool IsOffscreen() const;
    bool HasFocus() const;
    /// The desktop's equivalent of an app being paused.
    bool IsMinimized() const;

    /// Set by closing the window, by SIGINT and by SIGTERM, and by the loss of the display.
    bool IsQuitRequested() const;
    /// Whether the display's connection has broken: nothing is drawn or shown on it any more.
    bool IsDisplayLost() const;
    void RequestQuit();

    bool IsVerticalSyncOn() const;
    void SetVerticalSync(bool isOn);
    void SetKeepsScreenAwake(bool keepsAwake);

    /// A locked cursor is hidden and held in place, and the mouse reports only its movement.
    bool IsCursorLocked() const;

    /// On while a text field is being edited, so that an input method does not swallow the keys of the game.
    void StartTextInput(PixelRect field);
    void StopTextInput();

    std::string ClipboardText() const;
    void SetClipboardText(const std::string& text);

    /// Of the display that the window is on.
    PixelSize DisplaySize() const;
    int DisplayRefreshRate() const;

    std::string GraphicsDeviceName() const;

private:
    struct Native;
    std::unique_ptr<Native> _native;
};

} // namespace Dravik::Engine

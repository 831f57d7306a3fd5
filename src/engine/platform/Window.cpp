#include "engine/platform/Window.h"

#include "engine/platform/SdlEventTranslator.h"

#include "foundation/logging/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <optional>
#include <string_view>

#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <link.h>
#endif

namespace Dravik::Engine {
namespace {

constexpr PixelSize kMinimumSize{480, 270};
constexpr int kUsualRefreshRate = 60;

Window* currentWindow = nullptr;

using SdlWindow = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using SdlContext = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

[[noreturn]] void Fail(std::string_view what) {
    throw WindowError(std::string(what) + " (" + SDL_GetError() + ")");
}

/// Set when a connection to the display has broken. Xlib reports it from inside whatever call met it, the frame's
/// present as often as not, and by default ends the process there with `exit()`, with the battle and its record still
/// open and every exit handler run in the midst of the frame. The call returns instead; the connection then stays dead
/// and quiet, and the game closes after the frame as a quit request closes it.
std::atomic<bool> displayLost = false;
/// While SDL starts its video for a display, each connection that it opens is watched.
std::atomic<bool> watchesNewConnections = false;

void OnDisplayLost(Display*, void*) {
    displayLost = true;
}

/// Xlib's functions are looked up where SDL loaded them: the game itself does not link Xlib.
template <typename Function>
Function Xlib(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void WatchConnection(Display* display) {
    using SetExitHandler = void (*)(Display*, void (*)(Display*, void*), void*);
    static const auto setExitHandler = Xlib<SetExitHandler>("XSetIOErrorExitHandler");
    if (setExitHandler)
        setExitHandler(display, &OnDisplayLost, nullptr);
    else
        FuncWarn("This Xlib cannot report a lost display: losing it will end the game at once");
}

/// Xlib's own handler of a broken connection ends the process before the connection's exit handler is asked.
int OnBrokenConnection(Display*) {
    return 0;
}

using BrokenConnectionHandler = int (*)(Display*);
using SetBrokenConnectionHandler = BrokenConnectionHandler (*)(BrokenConnectionHandler);

/// While the window is open, a broken connection is told as `displayLost`.
class DisplayWatch {
public:
    explicit DisplayWatch(SDL_Window* window) : _set(Xlib<SetBrokenConnectionHandler>("XSetIOErrorHandler")) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!_set || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
            _set = nullptr;
            return;
        }
        // Also where SDL loads Xlib by itself and its connections are not seen as they open.
        WatchConnection(info.info.x11.display);
        _previous = _set(&OnBrokenConnection);
    }
    /// A later loss, such as one under the system's message box, ends the process as Xlib ends it.
    ~DisplayWatch() {
        if (_set)
            _set(_previous);
    }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

private:
    SetBrokenConnectionHandler _set;
    BrokenConnectionHandler _previous = nullptr;
};

/// Keeps SDL's video and gamepad support running.
class SdlSession {
public:
    explicit SdlSession(bool offscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // Left to itself, SDL would fall back to a hidden surface and the game would run unseen.
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        else
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
        displayLost = false;
        watchesNewConnections = !offscreen;
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        const int started = SDL_Init(SDL_INIT_VIDEO);
        watchesNewConnections = false;
        if (started != 0)
            Fail("No display is available");
        // The game is playable without pads, so their failure is none of ours.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    ~SdlSession() {
        if (!IsAbandoned)
            SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    /// Ending SDL on a dead display would wait for good on answers that never come.
    bool IsAbandoned = false;
};

SdlWindow OpenWindow(const std::string& title, PixelSize size) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    SdlWindow window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width,
                                      size.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                     &SDL_DestroyWindow);
    if (!window)
        Fail("No OpenGL ES 3.1 window could be opened");
    return window;
}

#if defined(__SANITIZE_ADDRESS__)
// The leak checker can name a system library's allocations, and so match them against its suppressions, only while
// that library is loaded, and the graphics driver is unloaded as the display closes. Keep every library loaded.
void KeepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void KeepLibrariesLoaded() {}
#endif

SdlContext CreateContext(SDL_Window* window) {
    SdlContext context(SDL_GL_CreateContext(window), &SDL_GL_DeleteContext);
    if (!context)
        Fail("The graphics driver offers no OpenGL ES 3.1");
    KeepLibrariesLoaded();
    return context;
}

} // namespace

struct Window::Native {
    explicit Native(const WindowOptions& options)
        : Session(options.Offscreen), Handle(OpenWindow(options.Title, options.Size)),
          Context(CreateContext(Handle.get())),
          IsOffscreen(std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {}

    void UpdateScreenSize() {
        PixelSize size;
        SDL_GL_GetDrawableSize(Handle.get(), &size.Width, &size.Height);
        if (size.Width <= 0 || size.Height <= 0)
            return;
        int widthInPoints = 0;
        SDL_GetWindowSize(Handle.get(), &widthInPoints, nullptr);
        PixelsPerPoint = static_cast<float>(size.Width) / static_cast<float>(widthInPoints);
        Screen::SetSize(size);
    }

    int ToPoints(int pixels) const { return static_cast<int>(static_cast<float>(pixels) / PixelsPerPoint); }
    bool HasFlag(Uint32 flag) const { return (SDL_GetWindowFlags(Handle.get()) & flag) != 0; }

    SDL_DisplayMode DisplayMode() const {
        SDL_DisplayMode mode{};
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(Handle.get()), &mode);
        return mode;
    }

    SdlSession Session;
    SdlWindow Handle;
    SdlContext Context;
    SdlEventTranslator Translator;
    std::optional<DisplayWatch> Watch;
    bool IsOffscreen;
    float PixelsPerPoint = 1;
    bool IsQuitRequested = false;
    bool IsVerticalSyncOn = false;
    bool IsCursorLocked = false;
};

Window::Window(const WindowOptions& options) {
    if (currentWindow)
        throw std::logic_error("A window is already open");
    _native = std::make_unique<Native>(options);
    if (!IsOffscreen()) {
        SDL_SetWindowMinimumSize(_native->Handle.get(), kMinimumSize.Width, kMinimumSize.Height);
        _native->Watch.emplace(_native->Handle.get());
    }
    _native->UpdateScreenSize();
    SetVerticalSync(true);
    StopTextInput();
    currentWindow = this;
}

Window::~Window() {
    currentWindow = nullptr;
    _native->Watch.reset();
    if (displayLost) {
        // The process ends soon after: the window, its context and SDL go with it.
        (void)_native->Context.release();
        (void)_native->Handle.release();
        _native->Session.IsAbandoned = true;
    }
}

Window* Window::Current() {
    return currentWindow;
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT)
            RequestQuit();
        else if (event.type == SDL_WINDOWEVENT)
            _native->UpdateScreenSize();
        else
            _native->Translator.Translate(event, _native->PixelsPerPoint);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->Handle.get());
}

PixelSize Window::Size() const {
    return Screen::Size();
}

void Window::Resize(PixelSize size) {
    if (IsOffscreen()) {
        // A hidden surface keeps the size it was made with, so the context moves to a new one.
        SdlWindow resized = OpenWindow(SDL_GetWindowTitle(_native->Handle.get()), size);
        SDL_GL_MakeCurrent(resized.get(), _native->Context.get());
        _native->Handle = std::move(resized);
    } else {
        SDL_SetWindowSize(_native->Handle.get(), _native->ToPoints(size.Width), _native->ToPoints(size.Height));
    }
    _native->UpdateScreenSize();
}

bool Window::IsOffscreen() const {
    return _native->IsOffscreen;
}

bool Window::HasFocus() const {
    return IsOffscreen() || _native->HasFlag(SDL_WINDOW_INPUT_FOCUS);
}

bool Window::IsMinimized() const {
    return _native->HasFlag(SDL_WINDOW_MINIMIZED);
}

bool Window::IsQuitRequested() const {
    if (displayLost && !_native->IsQuitRequested) {
        FuncWarn("The display has gone: the game closes");
        _native->IsQuitRequested = true;
    }
    return _native->IsQuitRequested;
}

bool Window::IsDisplayLost() const {
    return displayLost;
}

void Window::RequestQuit() {
    _native->IsQuitRequested = true;
}

bool Window::IsVerticalSyncOn() const {
    return _native->IsVerticalSyncOn;
}

void Window::SetVerticalSync(bool isOn) {
    _native->IsVerticalSyncOn = isOn;
    SDL_GL_SetSwapInterval(isOn ? 1 : 0);
}

void Window::SetKeepsScreenAwake(bool keepsAwake) {
    if (keepsAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Window::IsCursorLocked() const {
    return _native->IsCursorLocked;
}

void Window::StartTextInput(PixelRect field) {
    const int top = Screen::Height() - field.Y - field.Height;
    const SDL_Rect area{_native->ToPoints(field.X), _native->ToPoints(top), _native->ToPoints(field.Width),
                        _native->ToPoints(field.Height)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void Window::StopTextInput() {
    SDL_StopTextInput();
}

std::string Window::ClipboardText() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

PixelSize Window::DisplaySize() const {
    const SDL_DisplayMode mode = _native->DisplayMode();
    return IsOffscreen() || mode.w == 0 ? Size() : PixelSize{mode.w, mode.h};
}

int Window::DisplayRefreshRate() const {
    const int rate = _native->DisplayMode().refresh_rate;
    return rate > 0 ? rate : kUsualRefreshRate;
}

std::string Window::GraphicsDeviceName() const {
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? name : "";
}

} // namespace Dravik::Engine

/// SDL opens more connections than the window's, such as one that wakes its event loop from other threads, and any of
/// them may be the first to meet the loss. Where SDL links Xlib, each one that it opens as it starts is seen here.
extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    Display* display = open ? open(name) : nullptr;
    if (display && Dravik::Engine::watchesNewConnections)
        Dravik::Engine::WatchConnection(display);
    return display;
}

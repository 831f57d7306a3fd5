#include "engine/platform/SystemAlert.h"

#include "foundation/logging/Log.h"

#include <SDL.h>

namespace Dravik::Engine::SystemAlert {
namespace {

Shower replacement;

constexpr size_t kLineLength = 72;

// The system's box does not wrap: a long line would run off its sides.
std::string Wrapped(const std::string& text) {
    std::string wrapped;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (const char letter : text) {
        if (letter == '\n') {
            lineStart = wrapped.size() + 1;
            lastSpace = std::string::npos;
        } else if (letter == ' ') {
            lastSpace = wrapped.size();
        }
        wrapped += letter;
        if (wrapped.size() - lineStart > kLineLength && lastSpace != std::string::npos) {
            wrapped[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return wrapped;
}

} // namespace

void Show(const std::string& title, const std::string& text) {
    if (replacement) {
        replacement(title, text);
        return;
    }
    // The box speaks to the display through the video subsystem, which the window's end may have shut down.
    const bool startsVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (startsVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        FuncWarn("No message box could be shown: {0}", SDL_GetError());
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), Wrapped(text).c_str(), nullptr) != 0)
        FuncWarn("No message box could be shown: {0}", SDL_GetError());
    if (startsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Replace(Shower shower) {
    replacement = std::move(shower);
}

bool IsReplaced() {
    return static_cast<bool>(replacement);
}

} // namespace Dravik::Engine::SystemAlert

#include "engine/platform/SystemAlert.h"

#include "foundation/logging/Log.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>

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

/// SDL turns SIGINT and SIGTERM into a quit event, which the box never reads: while it is up, they end the game as
/// they end any program, with what it has printed so far written out.
class SignalsEndTheProgram {
public:
    SignalsEndTheProgram() : _interrupt(std::signal(SIGINT, SIG_DFL)), _terminate(std::signal(SIGTERM, SIG_DFL)) {
        std::fflush(nullptr);
    }
    ~SignalsEndTheProgram() {
        std::signal(SIGINT, _interrupt);
        std::signal(SIGTERM, _terminate);
    }
    SignalsEndTheProgram(const SignalsEndTheProgram&) = delete;
    SignalsEndTheProgram& operator=(const SignalsEndTheProgram&) = delete;

private:
    using Handler = void (*)(int);
    Handler _interrupt;
    Handler _terminate;
};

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
    const SignalsEndTheProgram signals;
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

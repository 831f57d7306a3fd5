/*
 * Lets a URL through to the launcher or to SDL only once `IsWebAddress` has passed it.
 */
#include "engine/platform/Browser.h"

#include "foundation/logging/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Dravik::Engine::Browser {
namespace {

std::function<bool(const std::string&)> customLauncher;

} // namespace

bool IsWebAddress(std::string_view url) {
    // Taken as unsigned, UTF-8 bytes stay above the space; as negative chars they would be refused
    // like control characters.
    const bool isPlain = std::ranges::none_of(url, [](unsigned char letter) { return letter <= ' '; });
    return isPlain && (url.starts_with("https://") || url.starts_with("http://"));
}

bool Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        FuncWarn("Refused to open \"{0}\": it is not a web address.", url);
        return false;
    }
    return customLauncher ? customLauncher(url) : SDL_OpenURL(url.c_str()) == 0;
}

void SetLauncher(std::function<bool(const std::string&)> launcher) {
    customLauncher = std::move(launcher);
}

} // namespace Dravik::Engine::Browser

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Dravik::Engine::Browser {

/// Shows a web page in the player's browser; no shell is involved. Addresses come from servers, so anything but a plain
/// http or https address is refused. Returns whether the page was handed over.
bool Open(const std::string& url);

/// Whether `url` is a plain http or https address, the only kind that is opened.
bool IsWebAddress(std::string_view url);

/// Hands pages to `launcher` in place of the system. An empty one goes back to the system.
void SetLauncher(std::function<bool(const std::string&)> launcher);

} // namespace Dravik::Engine::Browser

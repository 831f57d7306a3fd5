#pragma once

#include <functional>
#include <string>

/// The system's own message box, for a failure that leaves the game nothing of its own to draw with. It needs no
/// window, and returns once the player has closed it.
namespace Dravik::Engine::SystemAlert {

using Shower = std::function<void(const std::string& title, const std::string& text)>;

/// Shows the box. Without a display nothing is shown.
void Show(const std::string& title, const std::string& text);

/// Puts another box in the system's place, as a test does; an empty one gives the system's back.
void Replace(Shower shower);
bool IsReplaced();

} // namespace Dravik::Engine::SystemAlert

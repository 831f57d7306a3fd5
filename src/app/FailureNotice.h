#pragma once

#include <optional>
#include <string>

/// A failure after which the game cannot go on, such as design data that does not load. The player reads why: in the
/// confirm popup where the game can still draw one, in the system's message box where it cannot. The run then ends,
/// and the program with a failure status. An offscreen run has no player: it shows no system box, and ends at once
/// unless the box has been replaced.
namespace Dravik::ZQ::FailureNotice {

/// Forgets the failure of an earlier run, and listens for scene changes that are abandoned, for scenes and assets
/// that do not load, such as one whose mesh, texture or template is missing, and for an allocation that fails: a
/// reserve of address space then goes to it, and the failure is told on the next frame.
void Start(bool isOffscreen);

/// Shows the popup, or the box when no popup can be had, and ends the run once the player has confirmed. Only the
/// first failure of a run is told.
void Tell(const std::string& reason);

/// Shows the system's box at once, for a failure that has left no window.
void TellWithoutWindow(bool isOffscreen, const std::string& reason);

/// Why the run ended, if a failure ended it.
std::optional<std::string> Reason();

} // namespace Dravik::ZQ::FailureNotice

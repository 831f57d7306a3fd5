#pragma once

namespace Dravik::ZQ {

/// Joins the logs and makes the host and its scheduler, on the main thread, before any other thread can ask for them.
/// What scenes hand each other goes with the run: the engine's shutdown empties the hand-off store and the message bus,
/// whose requests for screens still on their way would otherwise keep the next run from loading them.
void StartHost();

} // namespace Dravik::ZQ

#pragma once

namespace Dravik::ZQ {

/// Joins the logs and makes the host and its scheduler, on the main thread, before any other thread can ask for them.
void StartHost();

} // namespace Dravik::ZQ

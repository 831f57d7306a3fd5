#pragma once

#include "net/services/SubsystemCategory.h"

#include <cstdint>

namespace Dravik::Net {

/// Whether the service answers this ordered command of the client, by a response of its own or by the data it asked
/// for. What only tells a service something (the salon's position updates, a friend's own activity flags, the
/// developer's rank grants, the reports of logs and exceptions) hears nothing back, and neither does a command that no
/// service's protocol lists: a link that has sent those waits for no answer.
bool IsAnsweredRequest(SubsystemCategory category, int16_t command);

} // namespace Dravik::Net

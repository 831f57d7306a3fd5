#pragma once

namespace Dravik::ZQ::UI {

/// What a message tells, which its icon shows: news, a wish granted, or a refusal or a loss.
enum class MessageKind { Notice, Success, Refusal };

} // namespace Dravik::ZQ::UI

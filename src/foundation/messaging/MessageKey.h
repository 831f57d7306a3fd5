#pragma once

#include "foundation/events/Delegate.h"

#include <string_view>
#include <type_traits>

namespace Dravik {

/// The name of a bus message together with its argument types. Declare it once, beside its payload:
///
///     inline constexpr MessageKey<int32_t, KillLogInfo> kPlayerKilled{"[Battle]PlayerKilled"};
///
/// Senders' arguments convert to these types, and handlers take them by value or by const reference.
template <typename... Args>
struct MessageKey {
    using Handler = Delegate<const std::remove_cvref_t<Args>&...>;

    std::string_view Name;
};

} // namespace Dravik

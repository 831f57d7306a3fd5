#pragma once

#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The milestones of a run that are announced on the bus.
namespace Dravik::MessageEventType {

inline constexpr MessageKey<> ClientLoginStart{"ClientLoginStart"};
/// Carries the player id.
inline constexpr MessageKey<int64_t> ClientLoginSuccess{"ClientLoginSuccess"};
/// Carries the sign-in result, whose type lies above this module: `MessageKey<AuthResult>{ClientLoginFailure}`.
inline constexpr std::string_view ClientLoginFailure = "ClientLoginFailure";

// Both carry the name of the first scene.
inline constexpr MessageKey<std::string> ClientSceneLoadStart{"ClientSceneLoadStart"};
inline constexpr MessageKey<std::string> ClientSceneLoadEnd{"ClientSceneLoadEnd"};

inline constexpr MessageKey<> ClientBundleDownlaodStart{"ClientBundleDownlaodStart"};
inline constexpr MessageKey<> ClientBundleDownlaodEnd{"ClientBundleDownlaodEnd"};

} // namespace Dravik::MessageEventType

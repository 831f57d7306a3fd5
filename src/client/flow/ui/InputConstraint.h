#pragma once

#include "client/host/ClientNames.h"

#include <functional>
#include <string>

/// The framework's simpler UI lock: one flag, an indicator, and an optional time-out after which its handlers run.
namespace Dravik::ZQ::InputConstraint {

inline constexpr std::string_view PoolName = "InputConstraint";
/// The framework's waiting template: the UI template folder and the name.
inline constexpr std::string_view WaitingTemplate = "UI/Prefabs/Waiting";

void Lock();
void Unlock();
/// Unlocks and calls back once the time-out has passed while the indicator is shown; handlers add up.
void LockWithTimeout(std::function<void()> callback, float timeout);
/// Drops every handler, then unlocks.
void UnlockWithTimeout();
void SetLockTimeoutHandler(std::function<void()> handler);
void RemoveLockTimeoutHandler();
float TimeoutSeconds();
void SetTimeoutSeconds(float seconds);
bool IsLocked();
/// Whether the indicator is there and shown.
bool IsShown();

} // namespace Dravik::ZQ::InputConstraint

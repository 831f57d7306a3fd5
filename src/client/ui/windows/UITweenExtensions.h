#pragma once

#include "engine/anim/tween/TweenAnimation.h"

#include <functional>
#include <string_view>

namespace Dravik::ZQ::UI {

/// Plays an object's authored "Open" and "Close" tweens and waits for them. Each starts on the next frame, after the
/// wait for its completion is in place.
namespace UITweenExtensions {

inline constexpr std::string_view TweenOpenID = "Open";
inline constexpr std::string_view TweenCloseID = "Close";

/// Activates the target's object and restarts its tweens of that id on the next frame.
void RestartByIDOpen(Engine::TweenAnimation& target, std::function<void()> callback = {});
void RestartByIDClose(Engine::TweenAnimation& target, std::function<void()> callback = {});
void AddCompleteByIDOpen(Engine::TweenAnimation& target, std::function<void()> callback);
void AddCompleteByIDClose(Engine::TweenAnimation& target, std::function<void()> callback);
/// Calls back once, when the first tween of that id on the target's object next completes; at once, after an error
/// in the log, when the object has none.
void AddCompleteByID(Engine::TweenAnimation& target, std::string_view tweenID, std::function<void()> callback);

} // namespace UITweenExtensions

} // namespace Dravik::ZQ::UI

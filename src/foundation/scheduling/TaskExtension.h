#pragma once

#include <functional>
#include <future>

/// Polls a condition on the thread pool, every millisecond. What the condition throws comes out of the future.
namespace Dravik::TaskExtension {

std::future<void> WaitWhile(std::function<bool()> condition);
std::future<void> WaitUntil(std::function<bool()> condition);

} // namespace Dravik::TaskExtension

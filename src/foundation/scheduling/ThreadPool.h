#pragma once

#include <functional>

namespace Dravik::ThreadPool {

/// Runs `work` on a worker thread and logs what it throws. The pool grows whenever every worker is busy, so work may
/// block. Shutdown waits a few seconds for work in progress and then leaves it behind.
void Run(std::function<void()> work);

} // namespace Dravik::ThreadPool

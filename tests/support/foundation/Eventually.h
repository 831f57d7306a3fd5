#pragma once

#include <chrono>
#include <concepts>
#include <thread>

namespace Dravik::Testing {

/// Waits for another thread to make `condition` true. The limit only turns a hang into a failure.
template <std::predicate Condition>
[[nodiscard]] bool Eventually(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Dravik::Testing

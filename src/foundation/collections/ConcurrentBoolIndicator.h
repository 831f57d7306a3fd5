#pragma once

#include <atomic>

namespace Dravik {

/// The flag behind every close-once path: `if (_closed.CheckAndToggle()) return;`
class ConcurrentBoolIndicator {
public:
    ConcurrentBoolIndicator() = default;
    explicit ConcurrentBoolIndicator(bool hasTriggered) : _indicator(hasTriggered) {}

    /// Sets the flag and returns whether it was set before: false only to the first caller.
    bool CheckAndToggle() { return _indicator.exchange(true); }
    bool IsToggled() const { return _indicator.load(); }
    void Reset() { _indicator.store(false); }

private:
    std::atomic<bool> _indicator = false;
};

} // namespace Dravik

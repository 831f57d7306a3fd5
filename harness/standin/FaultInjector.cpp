/*
 * Passes a unit of bytes on, or drops, corrupts, holds back or duplicates it by the plan's odds.
 * One mutex guards the plan, the random source and the units held per lane.
 */
#include "harness/standin/FaultInjector.h"

#include <chrono>
#include <thread>

namespace Dravik::Standin {

void FaultInjector::SetPlan(const FaultPlan& plan) {
    const std::lock_guard lock(_mutex);
    _plan = plan;
}

FaultPlan FaultInjector::Plan() const {
    const std::lock_guard lock(_mutex);
    return _plan;
}

// Draws from the shared random source, so the mutex must be held. A probability of 0 never happens
// and 1 always does, as the draw stays below 1.
bool FaultInjector::Happens(double probability) {
    return probability > 0 && std::uniform_real_distribution<double>(0, 1)(_random) < probability;
}

std::vector<std::vector<uint8_t>> FaultInjector::Pass(std::span<const uint8_t> unit, size_t protectedBytes,
                                                      const std::string& lane, size_t protectedTail) {
    std::vector<std::vector<uint8_t>> out;
    int32_t delay = 0;
    {
        const std::lock_guard lock(_mutex);
        delay = _plan.DelayMilliseconds;
        if (Happens(_plan.Drop))
            return out;
        std::vector<uint8_t> copy(unit.begin(), unit.end());
        if (copy.size() > protectedBytes + protectedTail && Happens(_plan.Corrupt)) {
            // With 20 bytes, 4 protected in front and 2 behind, the index falls in 4 to 17.
            const size_t at =
                std::uniform_int_distribution<size_t>(protectedBytes, copy.size() - 1 - protectedTail)(_random);
            // XOR with a nonzero value is sure to change the byte.
            copy[at] ^= static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(_random));
        }
        // A held unit leaves after the next one that passes on its lane: A held, then B, gives B,
        // A.
        if (Happens(_plan.Reorder)) {
            _held[lane].push_back(std::move(copy));
            return out;
        }
        if (Happens(_plan.Duplicate))
            out.push_back(copy);
        out.push_back(std::move(copy));
        if (const auto held = _held.find(lane); held != _held.end()) {
            for (auto& unit : held->second)
                out.push_back(std::move(unit));
            _held.erase(held);
        }
    }
    // Sleeps after the lock is released, so other callers aren't kept waiting. Dropped and held
    // units return without the delay.
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return out;
}

} // namespace Dravik::Standin

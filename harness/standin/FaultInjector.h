#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Standin {

/// What goes wrong on the way, each a probability from 0 to 1. Over TCP it acts on the frames the server writes; over
/// UDP on every datagram, in both directions.
struct FaultPlan {
    double Drop = 0;
    double Duplicate = 0;
    /// Flips one byte of a frame's body, or of a datagram past its header.
    double Corrupt = 0;
    /// UDP only: holds a datagram back until the next one has gone.
    double Reorder = 0;
    /// Holds every frame or datagram for this long first.
    int32_t DelayMilliseconds = 0;
    /// Up to this much more, drawn anew for each unit; only the battle room's delay line takes it, in order.
    int32_t JitterMilliseconds = 0;
};

/// Decides, from a seed, what happens to each unit of traffic. Any thread may ask.
class FaultInjector {
public:
    explicit FaultInjector(uint64_t seed = 1) : _random(seed) {}

    void SetPlan(const FaultPlan& plan);
    FaultPlan Plan() const;

    /// The copies of `unit` that go out now, in order: none when dropped or held back, two when duplicated, and a held
    /// unit behind the next one of the same lane, such as one direction to one address. `protectedBytes` at the front
    /// and `protectedTail` at the back are never corrupted.
    std::vector<std::vector<uint8_t>> Pass(std::span<const uint8_t> unit, size_t protectedBytes,
                                           const std::string& lane = {}, size_t protectedTail = 0);

private:
    bool Happens(double probability);

    mutable std::mutex _mutex;
    FaultPlan _plan;
    std::mt19937_64 _random;
    std::map<std::string, std::vector<std::vector<uint8_t>>> _held;
};

} // namespace Dravik::Standin

#pragma once

#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik {

/// The only randomness of a battle: xorshift32. It is a value, so a copy goes on with the same sequence.
/// A seed of 0 stays 0 and always draws the lowest value; it is not replaced, because peers must draw alike.
class XorshiftRandom {
    uint32_t _state = 0;

public:
    ZQ_FIELDS(_state);

    constexpr XorshiftRandom() = default;
    constexpr explicit XorshiftRandom(uint32_t seed) : _state(Step(seed)) {}

    constexpr uint32_t InternalState() const { return _state; }

    /// Returns the current state and advances it.
    constexpr uint32_t NextState() {
        const uint32_t drawn = _state;
        _state = Step(drawn);
        return drawn;
    }

    /// From 0 to `max` - 1.
    constexpr int32_t NextInt(int32_t max) { return static_cast<int32_t>((int64_t{NextState()} * max) >> 32); }

    /// From `min` to `max` - 1.
    constexpr int32_t NextInt(int32_t min, int32_t max) {
        const auto range = static_cast<int32_t>(int64_t{max} - min);
        return static_cast<int32_t>(int64_t{min} + NextInt(range));
    }

    int32_t GetHashCode() const { return HashSeeded(-866484224, _state, _state); }

private:
    static constexpr uint32_t Step(uint32_t x) {
        x ^= x << 13;
        x ^= x >> 17;
        return x ^ (x << 5);
    }
};

} // namespace Dravik

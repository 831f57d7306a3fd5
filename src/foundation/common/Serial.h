#pragma once

#include <atomic>
#include <cstdint>

namespace Dravik {

/// Hands out 1, 2, 3 ... to any number of threads.
class SerialCounter {
public:
    int64_t Number() { return static_cast<int64_t>(++_number); }

private:
    std::atomic<uint64_t> _number = 0;
};

/// The process-wide counter of one kind of thing: `Serial<InputEvent>::Number()`.
template <typename T>
class Serial {
public:
    static int64_t Number() { return _serial.Number(); }

private:
    static inline SerialCounter _serial;
};

} // namespace Dravik

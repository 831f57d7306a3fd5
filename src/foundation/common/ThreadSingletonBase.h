#pragma once

namespace Dravik {

/// One T for each thread, made on its first use there.
template <typename T>
struct ThreadSingletonBase {
    static T& Instance() {
        thread_local T instance{};
        return instance;
    }
};

} // namespace Dravik

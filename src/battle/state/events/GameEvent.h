#pragma once

#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <concepts>

namespace Dravik::ZQ::GameCore {

// Output events are all that the outside learns of what happened in a frame. A rollback produces them again, so each
// has a key that is the same in every run: whoever shows events remembers recent keys and skips the repeats. Frames are
// logic frames; a player index of -1 means nobody.

/// Hash it with `ValueHasher`.
template <typename T>
concept IGameEventKey = std::equality_comparable<T> && requires(const T& key) {
    { key.Frame } -> std::convertible_to<int64_t>;
    key.GetHashCode();
};

template <typename T>
concept IGameEvent = IGameEventKey<typename T::LookupKey> && requires(const T& event) {
    { event.Key() } -> std::same_as<typename T::LookupKey>;
};

} // namespace Dravik::ZQ::GameCore

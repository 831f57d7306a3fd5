#pragma once

#include "foundation/events/Delegate.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace Dravik::ZQ {

/// The callbacks that wait for the one request of a kind that is out: the first makes the request, later ones share
/// its answer.
template <typename... Args>
class PendingCallbacks {
public:
    using Callback = Delegate<Args...>;

    /// True when nothing was waiting, so that the request is to be sent.
    bool Add(Callback callback) {
        const bool first = _callbacks.empty();
        _callbacks.push_back(std::move(callback));
        return first;
    }

    bool IsPending() const { return !_callbacks.empty(); }
    void Clear() { _callbacks.clear(); }

    /// Calls and forgets every waiting callback. They are taken first, so that one may ask again.
    void Complete(const Args&... args) {
        for (const auto& callback : std::exchange(_callbacks, {}))
            callback(args...);
    }

    /// Calls and forgets the oldest one only.
    void CompleteOldest(const Args&... args) {
        if (_callbacks.empty())
            return;
        const Callback callback = std::move(_callbacks.front());
        _callbacks.erase(_callbacks.begin());
        callback(args...);
    }

private:
    std::vector<Callback> _callbacks;
};

/// Requests of one kind that the server answers one at a time and in order, without saying which request an answer is
/// for. Only an identical request shares an answer; a different one is held, sent once the answer before it has been
/// handled, and given its own.
template <typename Key, typename... Args>
class HeldRequests {
public:
    using Callback = Delegate<Args...>;

    /// True when the request is to be sent now.
    bool Add(const Key& key, Callback callback) {
        for (Entry& entry : _entries) {
            if (entry.Request == key) {
                entry.Callbacks.push_back(std::move(callback));
                return false;
            }
        }
        _entries.push_back({key, {std::move(callback)}, _entries.empty()});
        return _entries.back().IsSent;
    }

    bool IsPending() const { return !_entries.empty(); }
    void Clear() { _entries.clear(); }

    /// Calls the callbacks of the request that was answered, then gives the held request that is to be sent next.
    std::optional<Key> Complete(const Args&... args) {
        if (_entries.empty() || !_entries.front().IsSent)
            return std::nullopt;
        Entry answered = std::move(_entries.front());
        _entries.pop_front();
        // Each on its own, so that a callback may make a request while the next is not yet out.
        for (const auto& callback : answered.Callbacks)
            callback(args...);
        if (_entries.empty() || _entries.front().IsSent)
            return std::nullopt;
        _entries.front().IsSent = true;
        return _entries.front().Request;
    }

private:
    struct Entry {
        Key Request;
        std::vector<Callback> Callbacks;
        bool IsSent = false;
    };

    std::deque<Entry> _entries;
};

} // namespace Dravik::ZQ

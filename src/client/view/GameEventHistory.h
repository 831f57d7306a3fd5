#pragma once

#include "battle/state/events/GameEvent.h"
#include "foundation/collections/ConcurrentList.h"
#include "math/Hash.h"

#include <cstdint>
#include <functional>
#include <unordered_set>

namespace Dravik::ZQ {

/// What keeps a simulation output event from being shown twice. A rollback re-simulates frames that were already
/// shown, and the copies it emits carry the keys of the first ones: the history remembers the keys of the last
/// `EventRecordLifetime` logic frames and lets only unseen ones through.
///
/// Events are buffered between two drains, up to `EventCapacity`; the rest of that frame's events are dropped without a
/// word. `Enqueue` may run on a simulation worker while the main thread is not draining; everything else is the main
/// thread's.
template <GameCore::IGameEvent TEvent>
class GameEventHistory {
public:
    using Key = typename TEvent::LookupKey;

    /// Three seconds of logic frames.
    static constexpr int32_t EventRecordLifetime = 60;
    static constexpr int32_t EventCapacity = 128;

    /// Appends the event unless the buffer is full or `canEnqueue` refuses it.
    void Enqueue(const TEvent& gameEvent, const std::function<bool(const TEvent&)>& canEnqueue = {}) {
        if (_cachedEvent.Count() >= EventCapacity)
            return;
        if (canEnqueue && !canEnqueue(gameEvent))
            return;
        _cachedEvent.Add(gameEvent);
    }

    /// Forgets the keys of frames before `currentFrame` minus the lifetime, hands every buffered event whose key is new
    /// to `process` in arrival order, remembering its key first, and empties the buffer. `process` may enqueue more.
    template <typename Process>
    void Drain(int64_t currentFrame, Process&& process) {
        _expireFrame = currentFrame - EventRecordLifetime;
        std::erase_if(_eventHistory, [this](const Key& key) { return CheckExpired(key); });
        for (int32_t i = 0; i < _cachedEvent.Count(); ++i) {
            const TEvent gameEvent = _cachedEvent[i];
            if (!_eventHistory.insert(gameEvent.Key()).second)
                continue;
            process(gameEvent);
        }
        _cachedEvent.Clear();
    }

    /// After a full-state resync: the events of frames after `currentFrame` will be shown again when they come.
    void ForgetAfter(int64_t currentFrame) {
        std::erase_if(_eventHistory, [currentFrame](const Key& key) { return key.Frame > currentFrame; });
    }

    void Clear() {
        _eventHistory.clear();
        _cachedEvent.Clear();
    }

    int32_t BufferedCount() const { return _cachedEvent.Count(); }
    bool Remembers(const Key& key) const { return _eventHistory.contains(key); }

private:
    bool CheckExpired(const Key& key) const { return key.Frame < _expireFrame; }

    ConcurrentList<TEvent> _cachedEvent;
    std::unordered_set<Key, ValueHasher> _eventHistory;
    int64_t _expireFrame = 0;
};

} // namespace Dravik::ZQ

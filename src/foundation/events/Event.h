#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/events/HandlerList.h"
#include "foundation/events/Trackable.h"

#include <cstddef>
#include <utility>

namespace Dravik {

/// Calls its subscribers in the order they subscribed.
///
///     OnScore.Add(this, &Hud::ShowScore);      OnScore.Remove(this, &Hud::ShowScore);
///     auto token = OnScore.Add([](int) {...}); OnScore.Remove(token);
///
/// A raise runs over a snapshot: a handler may subscribe, unsubscribe or destroy the event, and the change counts from
/// the next raise. Only an expired Trackable is skipped at once. A handler's exception ends the raise and reaches the
/// caller. Subscribing twice means being called twice.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    /// Returns the token that removes this subscription; dropping it leaves the subscription in place.
    Handler Add(Handler handler) {
        _handlers.Add(handler);
        return handler;
    }

    template <typename Target, typename Callable>
    Handler Add(Target* target, Callable callable) {
        return Add(Handler(target, std::move(callable)));
    }

    bool Remove(const Handler& handler) { return _handlers.Remove(handler); }

    template <typename Target, typename Class, typename Signature>
    bool Remove(Target* target, Signature Class::*method) {
        return Remove(Handler(target, method));
    }

    void operator+=(const Handler& handler) { _handlers.Add(handler); }
    void operator-=(const Handler& handler) { _handlers.Remove(handler); }
    void Clear() { _handlers.Clear(); }

    bool Contains(const Handler& handler) const { return _handlers.Contains(handler); }
    size_t Count() const { return _handlers.Count(); }
    bool IsEmpty() const { return Count() == 0; }

    void Raise(Args... args) const {
        if (const auto snapshot = _handlers.Snapshot()) {
            for (const DelegateBase& handler : *snapshot)
                Handler::FromBase(handler)(args...);
        }
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    HandlerList _handlers;
};

} // namespace Dravik

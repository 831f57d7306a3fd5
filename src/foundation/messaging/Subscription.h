#pragma once

#include "foundation/messaging/MessageManager.h"

#include <optional>
#include <string>
#include <utility>

namespace Dravik {

/// One handler on the message bus for as long as this holds it: destroying it, resetting it or assigning another
/// subscription to it removes the handler. Hold it beside the state that the handler uses.
///
///     _onKill.Listen(kPlayerKilled, this, &KillLog::OnKill);
///     _onKill.Reset(); // as the component is disabled; the destructor would do it too
///
/// The bus is process-wide and outlives every subscription. A Cleanup that dropped the key already took the handler
/// off, and the removal then does nothing.
class Subscription {
public:
    Subscription() = default;

    /// Logs and throws ArgumentError, as AddListener does, if the key's handlers take other types.
    template <typename... Args>
    Subscription(MessageKey<Args...> key, typename MessageKey<Args...>::Handler handler)
        : _key(key.Name), _listener(MessageManager::AddListener(key, std::move(handler))) {}

    template <typename... Args, typename Target, typename Callable>
    Subscription(MessageKey<Args...> key, Target* target, Callable callable)
        : Subscription(key, typename MessageKey<Args...>::Handler(target, std::move(callable))) {}

    Subscription(Subscription&& other) noexcept
        : _key(std::move(other._key)), _listener(std::exchange(other._listener, std::nullopt)) {}

    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _key = std::move(other._key);
            _listener = std::exchange(other._listener, std::nullopt);
        }
        return *this;
    }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    ~Subscription() { Reset(); }

    /// Removes the handler held so far, then adds this one. Prefer it to assigning a new subscription, which adds
    /// before it removes: the bus tells equal handlers apart by order only, so that removal would take the new one
    /// off when a Cleanup had already dropped the old one.
    template <typename... Args, typename... Handler>
    void Listen(MessageKey<Args...> key, Handler&&... handler) {
        Reset();
        *this = Subscription(key, std::forward<Handler>(handler)...);
    }

    /// Removes the handler now, if this still holds one. A failure is logged by the bus and goes no further.
    void Reset() noexcept {
        if (auto listener = std::exchange(_listener, std::nullopt)) {
            try {
                MessageManager::TryRemove(_key, *listener);
            } catch (...) {
            }
        }
    }

    bool Active() const { return _listener.has_value(); }

private:
    std::string _key;
    std::optional<MessageManager::Listener> _listener;
};

} // namespace Dravik

#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/messaging/MessageKey.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Dravik {

class Subscription;

/// The process-wide message bus. Any thread may use it; handlers run at once on the sender's thread, in the order they
/// were added, and may themselves add, remove and broadcast.
///
///     MessageManager::AddListener(kPlayerKilled, this, &KillLog::OnKill);
///     MessageManager::Broadcast(kPlayerKilled, seat, info);
///     MessageManager::TryRemoveListener(kPlayerKilled, this, &KillLog::OnKill);
///
/// A `Subscription` (foundation/messaging/Subscription.h) removes its handler by itself when it is destroyed.
class MessageManager {
public:
    /// Any key, for the operations that need only its name.
    struct KeyName {
        KeyName(std::string_view name) : Name(name) {}
        KeyName(const char* name) : Name(name) {}
        template <typename... Args>
        KeyName(MessageKey<Args...> key) : Name(key.Name) {}

        std::string_view Name;
    };

    /// Any handler, with its argument types as a value.
    struct Listener {
        template <typename... Args>
        Listener(const Delegate<Args...>& handler) : Handler(handler), Signature(&typeid(Delegate<Args...>)) {}

        DelegateBase Handler;
        const std::type_info* Signature;
    };

    MessageManager() = delete;

    /// Returns the token that removes a lambda. Logs and throws ArgumentError if the key's handlers take other types.
    template <typename... Args>
    static auto AddListener(MessageKey<Args...> key, typename MessageKey<Args...>::Handler handler) {
        Add(key.Name, handler);
        return handler;
    }

    template <typename... Args, typename Target, typename Callable>
    static auto AddListener(MessageKey<Args...> key, Target* target, Callable callable) {
        return AddListener(key, {target, std::move(callable)});
    }

    /// Logs and throws KeyNotFoundError if nobody listens to the key, as is the case after a Cleanup.
    template <typename... Args>
    static void RemoveListener(MessageKey<Args...> key, const typename MessageKey<Args...>::Handler& handler) {
        Remove(key.Name, handler);
    }

    template <typename... Args, typename Target, typename Method>
    static void RemoveListener(MessageKey<Args...> key, Target* target, Method method) {
        RemoveListener(key, {target, method});
    }

    /// Like RemoveListener, but quietly returns false if nobody listens to the key.
    template <typename... Args>
    static bool TryRemoveListener(MessageKey<Args...> key, const typename MessageKey<Args...>::Handler& handler) {
        return TryRemove(key.Name, handler);
    }

    template <typename... Args, typename Target, typename Method>
    static bool TryRemoveListener(MessageKey<Args...> key, Target* target, Method method) {
        return TryRemoveListener(key, {target, method});
    }

    /// Never throws. A handler that does is logged, and the handlers after it miss this broadcast.
    template <typename... Args>
    static void Broadcast(MessageKey<Args...> key, const std::remove_cvref_t<Args>&... args) {
        using Handler = typename MessageKey<Args...>::Handler;
        const auto listeners = Find(key.Name, typeid(Handler));
        if (!listeners)
            return;
        try {
            for (const Listener& listener : *listeners)
                Handler::FromBase(listener.Handler)(args...);
        } catch (...) {
            ReportFailedHandler(key.Name);
        }
    }

    static bool HaveListener(KeyName eventType);
    /// Protects the key's handlers, present and future, from Cleanup.
    static void MarkAsPermanent(KeyName eventType);
    /// Drops every key that is not permanent. Each scene change does this.
    static void Cleanup();
    /// Drops every key and forgets which were permanent, as the end of a run of the program does.
    static void Clear();

    // The steps around an add and a remove: create the key, log what is about to go wrong, drop an empty key.
    static void OnListenerAdding(KeyName eventType, const Listener& listenerBeingAdded);
    static void OnListenerRemoving(KeyName eventType, const Listener& listenerBeingRemoved);
    static void OnListenerRemoved(KeyName eventType);

private:
    friend class Subscription;

    static void Add(std::string_view key, const Listener& listener);
    static void Remove(std::string_view key, const Listener& listener);
    static bool TryRemove(std::string_view key, const Listener& listener);
    static std::shared_ptr<const std::vector<Listener>> Find(std::string_view key, const std::type_info& signature);
    static void ReportFailedHandler(std::string_view key);
};

} // namespace Dravik

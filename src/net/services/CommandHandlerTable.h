#pragma once

#include "foundation/collections/OrderedMap.h"
#include "foundation/logging/CallSite.h"
#include "net/services/ServiceCommandHandler.h"
#include "net/services/SubsystemCategory.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Dravik::Net {

/// A peer's handlers by routing key. It is locked because immediate commands look up theirs on the socket's thread.
class CommandHandlerTable {
public:
    enum class Removal { Removed, NoHandler, AnotherHandler };

    /// Returns the handler that was displaced, if any.
    ServiceCommandHandler Set(int32_t key, const ServiceCommandHandler& handler) {
        const std::lock_guard lock(_mutex);
        _removed.erase(key);
        return std::exchange(_handlers[key], handler);
    }

    Removal Remove(int32_t key, const ServiceCommandHandler& handler) {
        const std::lock_guard lock(_mutex);
        const auto* current = _handlers.TryGet(key);
        if (!current)
            return Removal::NoHandler;
        if (*current != handler)
            return Removal::AnotherHandler;
        _handlers.erase(key);
        _removed.insert(key);
        return Removal::Removed;
    }

    /// A peer's adding and removal of a handler, which warn under the caller's name, as `owner`, of an empty handler,
    /// one displaced, a key without one and another handler under the key; `separator` stands between the category
    /// and the command in those warnings. Both are false only for an empty handler.
    bool Add(SubsystemCategory category, CommandCode command, const ServiceCommandHandler& handler,
             const std::string& owner, std::string_view separator, const CallSite& site);
    bool Remove(SubsystemCategory category, CommandCode command, const ServiceCommandHandler& handler,
                const std::string& owner, std::string_view separator, const CallSite& site);

    /// A copy, so that a handler may remove itself while it runs.
    ServiceCommandHandler Find(int32_t key) const {
        const std::lock_guard lock(_mutex);
        const auto* handler = _handlers.TryGet(key);
        return handler ? *handler : ServiceCommandHandler();
    }

    /// True when the key had a handler that was removed and none since: a command for it is a late answer to a part
    /// of the client that has closed.
    bool WasRemoved(int32_t key) const {
        const std::lock_guard lock(_mutex);
        return _removed.contains(key);
    }

    std::vector<std::pair<int32_t, ServiceCommandHandler>> Entries() const {
        const std::lock_guard lock(_mutex);
        return {_handlers.begin(), _handlers.end()};
    }

private:
    mutable std::mutex _mutex;
    OrderedMap<int32_t, ServiceCommandHandler> _handlers;
    std::unordered_set<int32_t> _removed;
};

} // namespace Dravik::Net

#pragma once

#include "foundation/events/Delegate.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Dravik {

/// The subscribers of an event, whatever its arguments. Thread-safe and copy-on-write, so that a raise allocates
/// nothing and holds no lock.
class HandlerList {
public:
    using Handlers = std::vector<DelegateBase>;

    HandlerList() = default;
    HandlerList(const HandlerList& other);
    HandlerList& operator=(const HandlerList& other);

    void Add(const DelegateBase& handler);
    /// Removes the latest subscription that equals `handler`.
    bool Remove(const DelegateBase& handler);
    void Clear();

    bool Contains(const DelegateBase& handler) const;
    /// The number of subscribers that have not expired.
    size_t Count() const;
    /// Null if nobody has subscribed.
    std::shared_ptr<const Handlers> Snapshot() const;

private:
    void Replace(std::shared_ptr<const Handlers> handlers);

    mutable std::mutex _mutex;
    std::shared_ptr<const Handlers> _handlers;
};

} // namespace Dravik

/*
 * Holds the handlers in a shared vector that is never altered once published. Add and Remove copy
 * the live handlers under the mutex, edit the copy and put it in place; readers fetch the pointer
 * through Snapshot and walk the vector without the lock, so later changes cannot disturb them.
 * Expired handlers drop out whenever Add or a successful Remove publishes a copy.
 */
#include "foundation/events/HandlerList.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Dravik {
namespace {

bool IsLive(const DelegateBase& handler) {
    return !handler.IsExpired();
}

std::shared_ptr<HandlerList::Handlers> CopyLive(const HandlerList::Handlers* handlers) {
    auto live = std::make_shared<HandlerList::Handlers>();
    if (handlers)
        std::ranges::copy_if(*handlers, std::back_inserter(*live), IsLive);
    return live;
}

} // namespace

HandlerList::HandlerList(const HandlerList& other) : _handlers(other.Snapshot()) {}

HandlerList& HandlerList::operator=(const HandlerList& other) {
    // Snapshot has released the other list's mutex before Replace takes this one, so assigning a
    // list to itself cannot deadlock.
    Replace(other.Snapshot());
    return *this;
}

void HandlerList::Add(const DelegateBase& handler) {
    if (!handler)
        return;
    // Released after the lock: a capture's destructor may unsubscribe from this list.
    std::shared_ptr<const Handlers> previous;
    const std::lock_guard lock(_mutex);
    auto handlers = CopyLive(_handlers.get());
    handlers->push_back(handler);
    previous = std::exchange(_handlers, std::move(handlers));
}

bool HandlerList::Remove(const DelegateBase& handler) {
    std::shared_ptr<const Handlers> previous;
    const std::lock_guard lock(_mutex);
    auto handlers = CopyLive(_handlers.get());
    const auto latest = std::find(handlers->rbegin(), handlers->rend(), handler);
    if (latest == handlers->rend())
        return false;
    // The base of a reverse iterator lies one past its element, hence the step: removing A from
    // [A, B, A] finds index 2, whose base is 3, and the next one's base is 2.
    handlers->erase(std::next(latest).base());
    previous = std::exchange(_handlers, std::move(handlers));
    return true;
}

void HandlerList::Clear() {
    Replace(nullptr);
}

bool HandlerList::Contains(const DelegateBase& handler) const {
    const auto handlers = Snapshot();
    return handlers &&
           std::ranges::any_of(*handlers, [&](const DelegateBase& other) { return IsLive(other) && other == handler; });
}

size_t HandlerList::Count() const {
    const auto handlers = Snapshot();
    return handlers ? static_cast<size_t>(std::ranges::count_if(*handlers, IsLive)) : 0;
}

std::shared_ptr<const HandlerList::Handlers> HandlerList::Snapshot() const {
    const std::lock_guard lock(_mutex);
    return _handlers;
}

void HandlerList::Replace(std::shared_ptr<const Handlers> handlers) {
    const std::lock_guard lock(_mutex);
    // The old vector leaves in the parameter, which outlives the lock, so handlers are destroyed
    // with the mutex free.
    _handlers.swap(handlers);
}

} // namespace Dravik

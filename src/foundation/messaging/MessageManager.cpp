/*
 * Maps each message name to an immutable list of listeners, and adds or removes one by copying the
 * list and storing the new one. Broadcast gets the current list from Find, which locks, and then
 * calls the handlers without the lock, so a change made meanwhile applies from the next broadcast.
 * The listeners of a key share one signature: a mismatch makes Add and Remove throw and a
 * broadcast reach nobody. A key goes away when its last listener is removed, or through Cleanup or
 * Clear.
 */
#include "foundation/messaging/MessageManager.h"

#include "foundation/common/Errors.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace Dravik {
namespace {

using Listener = MessageManager::Listener;
using Listeners = std::vector<Listener>;

/// Never changed once stored, so a broadcast can walk it without the lock. Expired handlers stay until they are
/// removed: dropping them early could drop the key, and their owners' RemoveListener would then fail.
using Entry = std::shared_ptr<const Listeners>;

constexpr CallSite kBroadcastSite("MessageManager", "Broadcast");

struct Bus {
    // Recursive because the methods nest: TryRemove locks and calls Remove, which locks again, as
    // does OnListenerRemoving below it.
    std::recursive_mutex Locker;
    std::map<std::string, Entry, std::less<>> EventTable;
    std::set<std::string, std::less<>> PermanentMessages;

    Entry Find(std::string_view key) const {
        const auto found = EventTable.find(key);
        return found == EventTable.end() ? nullptr : found->second;
    }

    void Store(std::string_view key, Listeners listeners) {
        EventTable.insert_or_assign(std::string(key), std::make_shared<const Listeners>(std::move(listeners)));
    }
};

Bus& TheBus() {
    static auto& bus = *new Bus;
    return bus;
}

bool Accepts(const Listeners& listeners, const std::type_info& signature) {
    // One element is enough to compare, as RequireSignature keeps the list uniform. An empty list
    // takes any signature.
    return listeners.empty() || *listeners.back().Signature == signature;
}

void RequireSignature(std::string_view key, const Listeners& listeners, const Listener& listener) {
    if (!Accepts(listeners, *listener.Signature))
        throw ArgumentError(fmt::format("The listeners of \"{}\" take other arguments.", key));
}

std::string MethodName(const Listener& listener) {
    return TypeName(listener.Handler.CalleeType());
}

std::string Describe(const Listener& listener) {
    return fmt::format("{}({})", TypeName(*listener.Signature), MethodName(listener));
}

} // namespace

bool MessageManager::HaveListener(KeyName eventType) {
    const std::lock_guard lock(TheBus().Locker);
    return TheBus().EventTable.contains(eventType.Name);
}

void MessageManager::MarkAsPermanent(KeyName eventType) {
    const std::lock_guard lock(TheBus().Locker);
    TheBus().PermanentMessages.emplace(eventType.Name);
}

void MessageManager::Cleanup() {
    Bus& bus = TheBus();
    std::unique_lock lock(bus.Locker);
    // Outlives the walk: the destructor of something a handler captured may come back to the bus.
    const auto previous = bus.EventTable;
    std::erase_if(bus.EventTable, [&](const auto& entry) { return !bus.PermanentMessages.contains(entry.first); });
    // Locals are destroyed in reverse order, so previous would go while the lock is still held;
    // unlocking here lets the handlers be destroyed without it.
    lock.unlock();
}

void MessageManager::Clear() {
    Bus& bus = TheBus();
    std::unique_lock lock(bus.Locker);
    const auto previous = bus.EventTable;
    bus.EventTable.clear();
    bus.PermanentMessages.clear();
    lock.unlock();
}

// Ensures that the key exists, with an empty list if it is new. A mismatch is only logged here;
// Add throws afterwards.
void MessageManager::OnListenerAdding(KeyName eventType, const Listener& listenerBeingAdded) {
    const std::lock_guard lock(TheBus().Locker);
    const Entry entry = TheBus().Find(eventType.Name);
    if (!entry) {
        TheBus().Store(eventType.Name, {});
    } else if (!Accepts(*entry, *listenerBeingAdded.Signature)) {
        FuncError(
            "Attempting to add listener with inconsistent signature for event type {}. Current listeners have type "
            "{} and listener being added has type {}",
            eventType.Name, Describe(entry->back()), Describe(listenerBeingAdded));
    }
}

// Logs why a removal is about to go wrong but does not throw; Remove then throws for an unknown
// key or a mismatch.
void MessageManager::OnListenerRemoving(KeyName eventType, const Listener& listenerBeingRemoved) {
    const std::lock_guard lock(TheBus().Locker);
    const Entry entry = TheBus().Find(eventType.Name);
    if (!entry) {
        FuncError("Attempting to remove listener for type \"{}\" but Messenger doesn't know about this event type.",
                  eventType.Name);
    } else if (entry->empty()) {
        FuncError("Attempting to remove listener with for event type \"{}\" but current listener is null.",
                  eventType.Name);
    } else if (!Accepts(*entry, *listenerBeingRemoved.Signature)) {
        FuncError("Attempting to remove listener with inconsistent signature for event type {}. Current listeners have "
                  "type {} and listener being removed has type {}",
                  eventType.Name, Describe(entry->back()), Describe(listenerBeingRemoved));
    }
}

// Drops the key only when its list is empty. A permanent mark is kept, so handlers added later are
// protected again.
void MessageManager::OnListenerRemoved(KeyName eventType) {
    const std::lock_guard lock(TheBus().Locker);
    if (const Entry entry = TheBus().Find(eventType.Name); entry && entry->empty())
        TheBus().EventTable.erase(std::string(eventType.Name));
}

void MessageManager::Add(std::string_view key, const Listener& listener) {
    const std::lock_guard lock(TheBus().Locker);
    OnListenerAdding(key, listener);
    // OnListenerAdding has created the key if needed and the lock is still held, so Find cannot
    // return null.
    Listeners listeners = *TheBus().Find(key);
    RequireSignature(key, listeners, listener);
    listeners.push_back(listener);
    TheBus().Store(key, std::move(listeners));
}

void MessageManager::Remove(std::string_view key, const Listener& listener) {
    const std::lock_guard lock(TheBus().Locker);
    OnListenerRemoving(key, listener);
    const Entry entry = TheBus().Find(key);
    if (!entry)
        throw KeyNotFoundError(fmt::format("Nobody listens to \"{}\".", key));
    RequireSignature(key, *entry, listener);

    Listeners listeners = *entry;
    // Searches from the end, so the latest of equal handlers goes first: removing A from A, B, A
    // leaves A, B. A handler that is not in the list changes nothing.
    const auto latest = std::ranges::find(listeners.rbegin(), listeners.rend(), listener.Handler, &Listener::Handler);
    // The base of a reverse iterator points one past its element, so it is advanced once before
    // the conversion for erase.
    if (latest != listeners.rend())
        listeners.erase(std::next(latest).base());
    TheBus().Store(key, std::move(listeners));
    OnListenerRemoved(key);
}

// Holds the lock over both steps, so the key cannot vanish between the check and Remove. True
// means that the key was known; a mismatch still throws.
bool MessageManager::TryRemove(std::string_view key, const Listener& listener) {
    const std::lock_guard lock(TheBus().Locker);
    if (!HaveListener(key))
        return false;
    Remove(key, listener);
    return true;
}

// Gives null for an unknown key and, after logging, for a mismatch; Broadcast then calls nobody.
// The shared pointer keeps the list alive while Broadcast walks it.
Entry MessageManager::Find(std::string_view key, const std::type_info& signature) {
    const std::lock_guard lock(TheBus().Locker);
    Entry entry = TheBus().Find(key);
    if (!entry || Accepts(*entry, signature))
        return entry;
    FuncError(
        kBroadcastSite,
        fmt::format("Broadcasting message \"{}\" but listeners {} have a different signature than the broadcaster.",
                    key, MethodName(entry->back())));
    return nullptr;
}

void MessageManager::ReportFailedHandler(std::string_view key) {
    FuncCurrentException(fmt::format("Broadcasting message \"{}\"", key), kBroadcastSite);
}

} // namespace Dravik

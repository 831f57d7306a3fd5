#pragma once

#include <memory>

namespace Dravik {

/// Base of objects that subscribe to events without being kept alive by them. A delegate bound to a Trackable falls
/// silent once the object is destroyed or has expired, even in the middle of a raise.
///
/// This guards against order, not against threads: destroy the object on the thread that raises its events.
class Trackable {
public:
    /// Expires together with this object. Capture it in a callback that may outlive the object.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }
    bool IsExpired() const { return _lifetime == nullptr; }

protected:
    Trackable() = default;
    /// A copy is another subscriber: it inherits no subscriptions.
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() = default;

    /// Ends all subscriptions, present and future, ahead of the destructor.
    void Expire() { _lifetime.reset(); }

private:
    std::shared_ptr<const void> _lifetime = std::make_shared<char>();
};

} // namespace Dravik

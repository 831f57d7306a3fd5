#pragma once

#include "foundation/events/Delegate.h"
#include "net/codec/Payload.h"

#include <concepts>
#include <cstdint>
#include <source_location>
#include <string>
#include <typeinfo>
#include <utility>

namespace Dravik::Net {

class IServicePeer;

/// Receives one command. Made like a Delegate, and equal like one, from a method or a lambda that takes either
/// `(const Payload&)` or `(IServicePeer&, int16_t command, const Payload&)`.
class ServiceCommandHandler {
public:
    ServiceCommandHandler() = default;

    template <typename Function>
    requires(!std::same_as<Function, ServiceCommandHandler> &&
             (std::invocable<Function&, const Payload&> ||
              std::invocable<Function&, IServicePeer&, int16_t, const Payload&>))
        ServiceCommandHandler(Function function, std::source_location origin = std::source_location::current())
        : _origin(origin) {
        if constexpr (std::invocable<Function&, const Payload&>)
            _short = std::move(function);
        else
            _full = std::move(function);
    }

    template <typename Target, typename Method>
    ServiceCommandHandler(Target* target, Method method, std::source_location origin = std::source_location::current())
        : _origin(origin), _target(&typeid(Target)) {
        if constexpr (std::invocable<Method, Target*, const Payload&>)
            _short = {target, method};
        else
            _full = {target, method};
    }

    explicit operator bool() const { return _short || _full; }
    bool operator==(const ServiceCommandHandler& other) const { return _short == other._short && _full == other._full; }

    void operator()(IServicePeer& peer, int16_t command, const Payload& payload) const {
        if (_short)
            _short(payload);
        else
            _full(peer, command, payload);
    }

    /// For the log: the file and line at which the handler was named.
    std::string Method() const;
    /// For the log: the type of its object, if it has one.
    std::string Target() const;

private:
    Delegate<const Payload&> _short;
    Delegate<IServicePeer&, int16_t, const Payload&> _full;
    std::source_location _origin;
    const std::type_info* _target = nullptr;
};

} // namespace Dravik::Net

#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/logging/CallSite.h"

#include <concepts>
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Dravik {

/// A piece of work for a scheduler, named after the place that handed it over. It is made from whatever makes a
/// Delegate: a lambda, `{this, &Peer::Poll}`, or `{weak_from_this(), lambda}`.
class SchedulerTask {
public:
    template <typename Function>
    requires(!std::same_as<Function, SchedulerTask> && std::convertible_to<Function, Delegate<>>)
        SchedulerTask(Function function, std::source_location location = std::source_location::current())
        : _action(std::move(function)), _origin(location) {}

    template <typename Owner, typename Callable>
    requires std::constructible_from<Delegate<>, Owner, Callable>
    SchedulerTask(Owner owner, Callable callable, std::source_location location = std::source_location::current())
        : _action(std::move(owner), std::move(callable)), _origin(location), _target(&typeid(Owner)) {}

    explicit operator bool() const { return static_cast<bool>(_action); }
    void operator()() const { _action(); }

    std::string_view FunctionName() const { return _origin.Member(); }
    std::string_view DeclaringType() const { return LoggerHelper::GetFileNameWithoutExtension(_origin.File); }
    /// Empty for a task that is not bound to an object.
    std::string Target() const;

private:
    Delegate<> _action;
    CallSite _origin;
    const std::type_info* _target = nullptr;
};

} // namespace Dravik

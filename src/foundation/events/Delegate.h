#pragma once

#include "foundation/events/Trackable.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Dravik {

/// The part of a Delegate that does not depend on its arguments: identity and lifetime.
class DelegateBase {
public:
    explicit operator bool() const { return _callee != nullptr; }

    /// True once the object this delegate is tied to is gone.
    bool IsExpired() const { return _callee && _callee->IsTracked && _callee->Lifetime.expired(); }

    /// The type of what is called, for diagnostics.
    const std::type_info& CalleeType() const { return _callee ? _callee->Type() : typeid(void); }

    bool operator==(const DelegateBase& other) const {
        return _callee == other._callee || (_callee && other._callee && _callee->Equals(*other._callee));
    }

protected:
    struct Callee {
        virtual ~Callee() = default;
        virtual bool Equals(const Callee& other) const = 0;
        virtual const std::type_info& Type() const = 0;

        std::weak_ptr<const void> Lifetime;
        bool IsTracked = false;
    };

    void Track(std::weak_ptr<const void> lifetime) {
        _callee->Lifetime = std::move(lifetime);
        _callee->IsTracked = true;
    }

    std::shared_ptr<Callee> _callee;
};

/// A callback that can be compared, so that it can be unsubscribed.
///
///     {this, &Hud::OnScore}      equal by target and method; held weakly if the target is a Trackable
///     &OnScore                   equal by address
///     [](int score) {...}        equal only to its copies
///     {this, [this](int) {...}}  the same, and silent once the Trackable owner is gone
///
/// Calling an empty or expired delegate does nothing.
template <typename... Args>
class Delegate : public DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <typename Function>
    requires(!std::derived_from<Function, DelegateBase> && std::invocable<Function&, Args...>)
        Delegate(Function function) {
        if constexpr (std::is_pointer_v<Function> || requires { function.operator bool(); }) {
            if (!static_cast<bool>(function))
                return;
        }
        _callee = std::make_shared<FunctionCallee<Function>>(std::move(function));
    }

    template <typename Target, typename Class, typename Signature>
    requires std::is_function_v<Signature> Delegate(Target* target, Signature Class::*method) {
        using Receiver = std::conditional_t<std::is_const_v<Target>, const Class, Class>;
        _callee = std::make_shared<MethodCallee<Receiver, Signature Class::*>>(target, method);
        if constexpr (std::derived_from<Target, Trackable>)
            Track(static_cast<const Trackable*>(target)->Lifetime());
    }

    template <std::invocable<Args...> Function>
    requires(!std::is_member_pointer_v<Function>) Delegate(const Trackable* owner, Function function)
        : Delegate(owner->Lifetime(), std::move(function)) {}

    /// Ties a function to any shared object.
    template <std::invocable<Args...> Function>
    requires(!std::is_member_pointer_v<Function>) Delegate(std::weak_ptr<const void> lifetime, Function function) {
        _callee = std::make_shared<FunctionCallee<Function>>(std::move(function));
        Track(std::move(lifetime));
    }

    /// Recovers a delegate that was stored by its base. The caller vouches for the argument types.
    static Delegate FromBase(const DelegateBase& base) {
        Delegate delegate;
        static_cast<DelegateBase&>(delegate) = base;
        return delegate;
    }

    void operator()(Args... args) const {
        // The call may reassign or destroy this very delegate.
        const auto callee = _callee;
        if (!callee)
            return;
        const auto pinned = callee->Lifetime.lock();
        if (pinned || !callee->IsTracked)
            static_cast<TypedCallee&>(*callee).Invoke(std::forward<Args>(args)...);
    }

private:
    struct TypedCallee : Callee {
        virtual void Invoke(Args... args) = 0;
    };

    template <typename Function>
    struct FunctionCallee final : TypedCallee {
        explicit FunctionCallee(Function function) : Call(std::move(function)) {}

        void Invoke(Args... args) override { Call(std::forward<Args>(args)...); }

        bool Equals([[maybe_unused]] const Callee& other) const override {
            if constexpr (std::is_pointer_v<Function>) {
                const auto* same = dynamic_cast<const FunctionCallee*>(&other);
                return same && same->Call == Call;
            } else {
                return false;
            }
        }

        const std::type_info& Type() const override { return typeid(Function); }

        Function Call;
    };

    template <typename Receiver, typename MethodPointer>
    struct MethodCallee final : TypedCallee {
        MethodCallee(Receiver* target, MethodPointer method) : Target(target), Method(method) {}

        void Invoke(Args... args) override { (Target->*Method)(std::forward<Args>(args)...); }

        bool Equals(const Callee& other) const override {
            const auto* same = dynamic_cast<const MethodCallee*>(&other);
            return same && same->Target == Target && same->Method == Method;
        }

        const std::type_info& Type() const override { return typeid(MethodPointer); }

        Receiver* Target;
        MethodPointer Method;
    };
};

} // namespace Dravik

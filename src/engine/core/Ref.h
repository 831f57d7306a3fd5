#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Dravik::Engine {

/// The part of a Ref that does not depend on its type.
class RefBase {
public:
    /// The id of the object that was assigned, also after it is gone; zero if none was.
    uint64_t InstanceId() const { return _id; }

protected:
    RefBase() = default;
    explicit RefBase(const Object& object) : _cell(object._cell), _id(object._id) {}

    bool IsAlive() const { return _cell && *_cell == _id; }
    [[noreturn]] static void ThrowEmpty();

private:
    const uint64_t* _cell = nullptr;
    uint64_t _id = 0;
};

/// A pointer that reads as null once its target is destroyed. It converts to and from `T*`, and so compares like one.
/// Following an empty one throws. `T` may be incomplete where a Ref is only declared, and may be an interface.
template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <typename U>
    requires std::convertible_to<U*, T*> Ref(U* target) : RefBase(BaseOf(target)), _target(target) {}

    template <typename U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : RefBase(other), _target(other.Get()) {}

    T* Get() const { return IsAlive() ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }

    T& operator*() const {
        if (!IsAlive())
            ThrowEmpty();
        return *_target;
    }

    void Reset() { *this = {}; }

private:
    template <typename U>
    static RefBase BaseOf(U* target) {
        struct Bound : RefBase {
            Bound() = default;
            explicit Bound(const Object& object) : RefBase(object) {}
        };
        const auto* object = dynamic_cast<const Object*>(target);
        return object ? Bound(*object) : Bound();
    }

    T* _target = nullptr;
};

template <typename T>
Ref(T*) -> Ref<T>;

} // namespace Dravik::Engine

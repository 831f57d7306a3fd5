#pragma once

#include "foundation/common/Errors.h"
#include "foundation/common/TypeName.h"

#include <functional>
#include <memory>
#include <utility>

namespace Dravik {

/// Where short-lived objects are taken and given back. It keeps nothing for reuse: giving an object back only runs the
/// reset action of its type.
class ObjectPool {
public:
    ObjectPool() = delete;

    template <typename T>
    static std::unique_ptr<T> Spawn() {
        return std::make_unique<T>();
    }

    /// The object stays with its owner. Null is ignored.
    template <typename T>
    static void Despawn(T* object) {
        if (object && Pool<T>::ResetAction)
            Pool<T>::ResetAction(*object);
    }

    template <typename T>
    static void Despawn(std::unique_ptr<T> object) {
        Despawn(object.get());
    }

    /// Call it once per type, during start-up.
    template <typename T>
    static void SetResetAction(std::function<void(T&)> action) {
        if (Pool<T>::ResetAction)
            throw Error(TypeName<Pool<T>>() + " is already had Reset Action.");
        Pool<T>::ResetAction = std::move(action);
    }

private:
    template <typename T>
    struct Pool {
        static inline std::function<void(T&)> ResetAction;
    };
};

} // namespace Dravik

#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <mutex>
#include <string_view>
#include <typeinfo>

namespace Dravik::ZQ {

/// Logs that an instance is not made again during teardown. A null type stands for the holder object.
void WarnDestroyedOnQuit(std::string_view kind, const std::type_info* type);
/// Logs that warning if the application is quitting.
bool RefusesOnQuit(std::string_view kind, const std::type_info* type);

/// The slot behind Singleton and SceneSingleton.
template <typename T>
class SingleInstance {
public:
    Ref<T> Current() const { return _instance; }

    Ref<T> FindOrAdd(std::string_view kind, Ref<SceneObject> (*holder)()) {
        const std::lock_guard lock(_lock);
        if (!_instance && !RefusesOnQuit(kind, &typeid(T))) {
            // Stored before it wakes, so that its Awake can ask for it.
            auto made = std::make_unique<T>();
            _instance = made.get();
            holder()->Attach(std::move(made));
        }
        return _instance;
    }

    /// Takes a component that content has placed, or destroys it if there is one already.
    void Claim(Component& candidate) {
        if (!_instance)
            _instance = dynamic_cast<T*>(&candidate);
        else if (_instance.InstanceId() != candidate.InstanceId())
            candidate.Destroy();
    }

    void Release(const Component& candidate) {
        if (_instance.InstanceId() == candidate.InstanceId())
            _instance.Reset();
    }

private:
    Ref<T> _instance;
    std::recursive_mutex _lock;
};

} // namespace Dravik::ZQ

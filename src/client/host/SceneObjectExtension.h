#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

namespace SceneObjectExtension {

template <typename T>
T& GetOrAddComponent(SceneObject& object) {
    T* existing = object.GetComponent<T>();
    return existing ? *existing : object.AddComponent<T>();
}

} // namespace SceneObjectExtension

namespace ComponentBehaviourExtension {

/// Switches the component's object; does nothing without a component.
inline void SetActive(const Component* component, bool active) {
    if (component)
        component->Owner().SetActive(active);
}

} // namespace ComponentBehaviourExtension

} // namespace Dravik::ZQ

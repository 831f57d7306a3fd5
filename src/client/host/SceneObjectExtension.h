#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Ref.h"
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

/// Shows or hides an object; does nothing without one, as a layout may leave a widget out.
inline void SetActive(SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

/// Switches the component's object; does nothing without a component.
inline void SetActive(const Component* component, bool active) {
    if (component)
        component->Owner().SetActive(active);
}

/// The same through a reference, which reads as empty once its target is gone.
template <typename T>
void SetActive(const Ref<T>& target, bool active) {
    SetActive(target.Get(), active);
}

} // namespace ComponentBehaviourExtension

} // namespace Dravik::ZQ

#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/SceneObject.h"

#include <concepts>
#include <memory>
#include <string>

namespace Dravik::Engine {

/// A hierarchy of objects that stands in no scene and is there to be copied. A loader for another format, such as a
/// model's, makes one and builds below its root.
class Template : public Asset {
public:
    explicit Template(std::string name) : _root(SceneObject::CreateTemplate(std::move(name))) {}

    SceneObject& Root() const { return *_root; }

private:
    std::unique_ptr<SceneObject> _root;
};

/// Copies a template, or any other object, with all below it. The copy keeps the name and the local pose, and wakes
/// inside the call. Only described fields are copied; references into the original are turned to the copy.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// As above, at a world pose.
SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);

/// Gives an object of a template the original's properties, components and descendants; all but its name.
void CopyInto(const SceneObject& original, SceneObject& target);

/// Copies the component's object and returns the component's counterpart.
Component& InstantiateComponent(const Component& original, SceneObject* parent = nullptr);

template <std::derived_from<Component> T>
T& Instantiate(const T& original, SceneObject* parent = nullptr) {
    return static_cast<T&>(InstantiateComponent(original, parent));
}

} // namespace Dravik::Engine

/*
 * Copies a hierarchy in two passes: the first creates objects and components and records each
 * beside its original, the second copies the described fields through that record. Clone and
 * InstantiateComponent do this under a fresh template root that belongs to no scene. The
 * Instantiate functions set the pose there and pass the finished copy to SceneObject::Place as the
 * last step, so nothing in it wakes half filled.
 */
#include "engine/assets/Template.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/assets/reading/CloneMap.h"
#include "foundation/common/Errors.h"
#include "foundation/common/TypeName.h"

#include <fmt/format.h>
#include <utility>
#include <vector>

namespace Dravik::Engine {
namespace {

/// Builds the whole structure before it copies any field, so that every reference finds its counterpart.
class Cloner {
public:
    Cloner(const SceneObject& original, SceneObject& target) {
        CopyStructure(original, target);
        for (const auto& [from, to] : _components)
            CopyFields(*from, *to, _map);
    }

    Object* CounterpartOf(const Object& original) const { return _map.Find(&original); }

private:
    void CopyStructure(const SceneObject& from, SceneObject& to) {
        _map.Add(from, to);
        to.SetTag(from.Tag());
        to.SetLayer(from.Layer());
        to.SetActive(from.IsActiveSelf());
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        for (const auto& component : from.Components())
            CopyComponent(*component, to);
        for (const SceneObject* child : from.Children())
            CopyStructure(*child, SceneObject::Create(child->Name(), &to));
    }

    void CopyComponent(const Component& from, SceneObject& owner) {
        // The lookup goes by the exact class of the component, not by Component, so what comes
        // back is of that same class and the static_cast below holds.
        auto made = TypeRegistry::Instance().Create(typeid(from));
        // On a live object, an unregistered component is a helper that code has added and will add again.
        if (!made && from.Owner().IsTemplate())
            throw InvalidOperationError(
                fmt::format("{} is not registered and cannot be copied.", TypeName(typeid(from))));
        if (!made)
            return;
        Component& to = owner.Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        to.SetEnabled(from.IsEnabled());
        _map.Add(from, to);
        _components.emplace_back(&from, &to);
    }

    CloneMap _map;
    std::vector<std::pair<const Component*, Component*>> _components;
};

std::unique_ptr<SceneObject> Clone(const SceneObject& original) {
    auto copy = SceneObject::CreateTemplate(original.Name());
    CopyInto(original, *copy);
    return copy;
}

} // namespace

void CopyInto(const SceneObject& original, SceneObject& target) {
    const Cloner cloner(original, target);
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    return SceneObject::Place(Clone(original), parent);
}

SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    auto copy = Clone(original);
    // The copy has no parent until Place, so the world pose is converted to a local one by hand.
    // Under an unturned, unscaled parent at (10, 0, 0), the position (12, 0, 0) becomes (2, 0, 0).
    copy->SetLocalPosition(parent ? parent->PointToLocal(position) : position);
    copy->SetLocalRotation(parent ? Inverse(parent->Rotation()) * rotation : rotation);
    return SceneObject::Place(std::move(copy), parent);
}

Component& InstantiateComponent(const Component& original, SceneObject* parent) {
    auto copy = SceneObject::CreateTemplate(original.ObjectName());
    // The Cloner and its map are gone after this statement, but the counterpart belongs to the
    // copy and stays valid.
    auto* counterpart = static_cast<Component*>(Cloner(original.Owner(), *copy).CounterpartOf(original));
    // On a live object an unregistered component is skipped without an error, so it has no
    // counterpart; one in a template has thrown before this.
    if (!counterpart)
        throw InvalidOperationError(
            fmt::format("{} is not registered and cannot be copied.", TypeName(typeid(original))));
    SceneObject::Place(std::move(copy), parent);
    return *counterpart;
}

} // namespace Dravik::Engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Dravik::Engine {

class Scene;

/// Whether a search also looks at objects that are inactive.
enum class Inactive : bool { Skip, Include };
/// Which pose an object keeps when it gets another parent.
enum class Keep : bool { LocalPose, WorldPose };

/// A node of a scene: a name, a pose, children and components. Its scene or its parent owns it; others hold a Ref.
class SceneObject final : public Object {
public:
    /// A new object under `parent`, or at the root of the active scene.
    static SceneObject& Create(std::string name = {}, SceneObject* parent = nullptr);
    /// The root of a hierarchy that belongs to no scene and whose components never wake.
    static std::unique_ptr<SceneObject> CreateTemplate(std::string name);
    /// Puts such a hierarchy under `parent`, or into the active scene, where it wakes.
    static SceneObject& Place(std::unique_ptr<SceneObject> root, SceneObject* parent);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// The names from the root down, joined by slashes.
    std::string Path() const;

    /// The object's own flag.
    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Whether it and all its ancestors are active, in a scene.
    bool IsActive() const { return _isActive; }
    void SetActive(bool active);

    /// Null within a template.
    Scene* OwningScene() const;
    bool IsTemplate() const { return OwningScene() == nullptr; }
    /// Lets a root object outlive scene changes.
    void KeepAcrossScenes();
    /// Makes the object a root of the scene.
    void MoveToScene(Scene& scene);

    /// Destroys the object and all below it at the end of the frame's updates.
    void Destroy();
    void DestroyAfter(float seconds);
    void DestroyNow();

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    /// Appends the object to the parent's children; null makes it a root.
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPose);
    /// The live list: copy it to add, move or remove children while walking.
    const std::vector<SceneObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const;
    int SiblingIndex() const;
    /// An index past either end means that end.
    void SetSiblingIndex(int index);
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    void MoveToLastSibling() { SetSiblingIndex(INT32_MAX); }
    /// True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    /// Follows child names separated by slashes.
    SceneObject* FindChild(std::string_view path) const;
    /// The nearest descendant of that name, at any depth.
    SceneObject* FindDescendant(std::string_view name) const;

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const;
    /// The product of the scales along the hierarchy; exact only where nothing is sheared.
    Vec3 WorldScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees);
    void SetPose(const Vec3& position, const Quat& rotation);
    void LookAt(const Vec3& target, const Vec3& up = {0, 1, 0});
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 PointToWorld(const Vec3& local) const;
    Vec3 PointToLocal(const Vec3& world) const;
    Vec3 DirectionToWorld(const Vec3& local) const;

    /// Whether the world pose was touched since the flag was last cleared.
    bool HasPoseChanged() const { return PoseVersion() != _seenPoseVersion; }
    void ClearPoseChanged() { _seenPoseVersion = PoseVersion(); }
    /// Differs from an earlier reading if the world pose was touched in between. For caches, which share no flag.
    uint32_t PoseVersion() const;
    /// Differs from an earlier reading if, at or below this object, a local pose, a layer, an active or enabled flag,
    /// the components or the children changed in between.
    uint32_t SubtreeVersion() const;
    /// Counts as such a change; for a component whose own state the caches above it depend on.
    void TouchSubtree();

    /// On an active object the component wakes inside this call.
    template <std::derived_from<Component> T, typename... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component& Attach(std::unique_ptr<Component> component);
    /// In the order they were attached.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// The first component that is a `T`, which may be a base class or an interface; or null.
    template <typename T>
    T* GetComponent() const {
        return static_cast<T*>(First(&As<T>, Scope::Self, Inactive::Include));
    }
    /// As GetComponent, but a missing component is an error.
    template <typename T>
    T& RequireComponent() const {
        T* found = GetComponent<T>();
        if (!found)
            ThrowMissing(typeid(T));
        return *found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        return All<T>(Scope::Self, Inactive::Include);
    }

    /// Searches this object, whatever its state, and then its descendants depth first.
    template <typename T>
    T* FindInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(First(&As<T>, Scope::Below, inactive));
    }
    template <typename T>
    std::vector<T*> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Scope::Below, inactive);
    }

    /// Searches this object, whatever its state, and then its ancestors.
    template <typename T>
    T* FindInParents(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(First(&As<T>, Scope::Above, inactive));
    }
    template <typename T>
    std::vector<T*> FindAllInParents(Inactive inactive = Inactive::Skip) const {
        return All<T>(Scope::Above, inactive);
    }

private:
    friend class Lifecycle;
    friend class Component;
    friend class Scene;

    enum class Scope { Self, Below, Above };
    using Cast = void* (*)(Component&);

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    template <typename T>
    static void* As(Component& component) {
        return dynamic_cast<T*>(&component);
    }

    template <typename T>
    std::vector<T*> All(Scope scope, Inactive inactive) const {
        std::vector<void*> found;
        Search(&As<T>, scope, inactive, &found);
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (void* component : found)
            typed.push_back(static_cast<T*>(component));
        return typed;
    }

    void* First(Cast cast, Scope scope, Inactive inactive) const { return Search(cast, scope, inactive, nullptr); }
    /// Returns the first match or, given a list, adds every match to it.
    void* Search(Cast cast, Scope scope, Inactive inactive, std::vector<void*>* all) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    std::vector<SceneObject*>* Siblings() const;
    void Link(SceneObject* parent, Scene* scene);
    void Unlink();
    void Relocate(SceneObject* parent, Scene* scene, Keep keep);
    void LocalPoseChanged();
    void InvalidateWorldPose();
    void RefreshWorldPose() const;

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isDestroying = false;

    /// Set on roots only.
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    mutable Mat4 _localToWorld{1};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable bool _isWorldPoseStale = true;
    mutable uint32_t _poseVersion = 0;
    uint32_t _seenPoseVersion = 0;
    uint32_t _subtreeVersion = 1;
};

} // namespace Dravik::Engine

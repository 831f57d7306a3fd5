/*
 * Maintains the object tree, its poses and its components. A root is listed by its scene and a
 * child by its parent; a template root has neither. Changes of place go through Link and Unlink,
 * followed by Lifecycle, which updates activity. A changed local pose only marks world poses below
 * it as stale, and they are computed again when read. Each change also raises version counters up
 * to the root, so that caches can compare numbers instead of walking the tree.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/Lifecycle.h"
#include "foundation/common/Errors.h"
#include "foundation/common/TypeName.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

/// Zero where the divisor is, since a collapsed axis has no local counterpart.
Vec3 DivideScale(const Vec3& value, const Vec3& scale) {
    Vec3 result{0};
    // For example, (4, 3, 2) divided by (2, 0, 1) gives (2, 0, 2).
    for (int axis = 0; axis < 3; ++axis)
        result[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    return result;
}

} // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Place(CreateTemplate(std::move(name)), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject& SceneObject::Place(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    // Checked before the release below, so on a throw the unique pointer still deletes the
    // hierarchy.
    if (parent && !parent->IsAlive())
        throw ArgumentError(fmt::format("The parent of \"{}\" was destroyed.", root->Name()));
    SceneObject& object = *root.release();
    // Only a root stores its scene; a child finds it through its parents.
    object.Link(parent, parent ? nullptr : &Scenes::Active());
    Lifecycle::RefreshActivity(object);
    return object;
}

SceneObject::~SceneObject() {
    // Marked first, so Refs to this object already read as null while its children are deleted.
    // Its components go after the children, when the members are destroyed.
    MarkDestroyed();
    for (const SceneObject* child : std::exchange(_children, {}))
        delete child;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount)
        throw OutOfRangeError(fmt::format("There is no layer {}.", layer));
    if (std::exchange(_layer, layer) != layer)
        TouchSubtree();
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + '/' + _name : _name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_isActiveSelf, active) == active)
        return;
    TouchSubtree();
    Lifecycle::RefreshActivity(*this);
}

Scene* SceneObject::OwningScene() const {
    return _parent ? _parent->OwningScene() : _scene;
}

void SceneObject::KeepAcrossScenes() {
    if (_parent)
        EngineLog::Warning("Only a root object can be kept across scenes.", this);
    else
        MoveToScene(Scenes::Persistent());
}

void SceneObject::MoveToScene(Scene& scene) {
    Relocate(nullptr, &scene, Keep::WorldPose);
}

void SceneObject::Destroy() {
    DestroyAfter(0);
}

void SceneObject::DestroyAfter(float seconds) {
    Lifecycle::DestroyLater(*this, seconds);
}

void SceneObject::DestroyNow() {
    // Null only for an object without parent or scene, such as a template's root, which its unique
    // pointer owns.
    if (Siblings())
        Lifecycle::Destroy({this});
    else if (IsAlive())
        EngineLog::Error("A template cannot be destroyed.", this);
}

SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    // Without a parent the object becomes a root of the scene it is in now. Inside a template that
    // scene is null, and Relocate throws.
    Relocate(parent, parent ? nullptr : OwningScene(), keep);
}

void SceneObject::Relocate(SceneObject* parent, Scene* scene, Keep keep) {
    // Setting the same parent again changes nothing, not even the order among the siblings.
    if (_isDestroying || (parent == _parent && scene == _scene))
        return;
    // The first test catches the root of a template, the second a template's child that would
    // become a root without a scene.
    if (!Siblings() || (!parent && !scene))
        throw InvalidOperationError(fmt::format("\"{}\" belongs to a template; instantiate it first.", Path()));
    // IsWithin is true for the object itself too, so neither it nor a descendant can become its
    // parent and close a loop.
    if (parent && (!parent->IsAlive() || parent->IsWithin(*this)))
        throw ArgumentError(fmt::format("\"{}\" cannot be the parent of \"{}\".", parent->Path(), Path()));

    // Read before Unlink, while the old parent still counts towards the world pose.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Unlink();
    Link(parent, scene);
    if (keep == Keep::WorldPose) {
        SetPose(position, rotation);
        // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3. An axis on
        // which the parent is collapsed becomes 0.
        SetLocalScale(parent ? DivideScale(scale, parent->WorldScale()) : scale);
    }
    Lifecycle::RefreshActivity(*this);
}

// The list that holds this object, in its parent or its scene.
std::vector<SceneObject*>* SceneObject::Siblings() const {
    if (_parent)
        return &_parent->_children;
    return _scene ? &_scene->_roots : nullptr;
}

void SceneObject::Link(SceneObject* parent, Scene* scene) {
    _parent = parent;
    _scene = scene;
    // Needs a parent or a scene, or there is no list to join. The call after it marks the pose
    // stale and raises the versions of the new ancestors.
    Siblings()->push_back(this);
    LocalPoseChanged();
}

void SceneObject::Unlink() {
    // Must come before the parent is cleared, or the old ancestors would not learn that they lost
    // a child.
    TouchSubtree();
    std::erase(*Siblings(), this);
    _parent = nullptr;
    _scene = nullptr;
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw OutOfRangeError(fmt::format("\"{}\" has no child {}.", Path(), index));
    return *_children[static_cast<size_t>(index)];
}

int SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this) - siblings->begin()) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings)
        return;
    // The upper bound is the last index, which after the erase below equals the list's size and so
    // is still a valid place to insert. Moving A to 2 in [A, B, C] leaves [B, C] and then gives
    // [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (index == SiblingIndex())
        return;
    std::erase(*siblings, this);
    siblings->insert(siblings->begin() + index, this);
    TouchSubtree();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject* child : _children) {
        if (child->_name != path.substr(0, slash))
            continue;
        // Names may repeat: if the first "Arm" has no "Hand", the path "Arm/Hand" is still tried
        // in the next "Arm".
        if (SceneObject* found = slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    // Breadth first, which is what makes the match the nearest one. The loop uses an index because
    // the queue grows while it is walked.
    std::vector<const SceneObject*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        if (SceneObject* found = queue[i]->FindChild(name))
            return found;
        const auto& children = queue[i]->_children;
        queue.insert(queue.end(), children.begin(), children.end());
    }
    return nullptr;
}

Vec3 SceneObject::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}

void SceneObject::SetLocalPosition(const Vec3& position) {
    if (std::exchange(_localPosition, position) != position)
        LocalPoseChanged();
}

void SceneObject::SetLocalRotation(const Quat& rotation) {
    if (rotation == _localRotation)
        return;
    // Stored at unit length, whatever the caller passes.
    _localRotation = Normalized(rotation);
    LocalPoseChanged();
}

void SceneObject::SetLocalScale(const Vec3& scale) {
    if (std::exchange(_localScale, scale) != scale)
        LocalPoseChanged();
}

void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

Vec3 SceneObject::Position() const {
    return PositionOf(LocalToWorld());
}

Quat SceneObject::Rotation() const {
    RefreshWorldPose();
    return _worldRotation;
}

Vec3 SceneObject::EulerAngles() const {
    return ToEuler(Rotation());
}

Vec3 SceneObject::WorldScale() const {
    return _parent ? _parent->WorldScale() * _localScale : _localScale;
}

void SceneObject::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? _parent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(const Quat& rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse is taken off on
    // the left.
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetEulerAngles(const Vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

void SceneObject::SetPose(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
    // A target at the object's own position gives no direction, and the rotation stays as it is.
    if (const Vec3 direction = target - Position(); direction != Vec3(0))
        SetRotation(LookRotation(direction, up));
}

Vec3 SceneObject::Forward() const {
    return DirectionToWorld(kForward);
}

Vec3 SceneObject::Right() const {
    return DirectionToWorld(kRight);
}

Vec3 SceneObject::Up() const {
    return DirectionToWorld(kUp);
}

const Mat4& SceneObject::LocalToWorld() const {
    RefreshWorldPose();
    return _localToWorld;
}

Mat4 SceneObject::WorldToLocal() const {
    // Each part is inverted by itself rather than the whole matrix, so a scale of zero gives zeros
    // and not a division by zero. Nothing is cached here: the chain up to the root is computed on
    // each call.
    const Mat4 unscale = ComposeMatrix(Vec3(0), kNoRotation, DivideScale(Vec3(1), _localScale));
    const Quat unturn = Inverse(_localRotation);
    const Mat4 fromParent = unscale * ComposeMatrix(unturn * -_localPosition, unturn);
    return _parent ? fromParent * _parent->WorldToLocal() : fromParent;
}

Vec3 SceneObject::PointToWorld(const Vec3& local) const {
    return MultiplyPoint(LocalToWorld(), local);
}

Vec3 SceneObject::PointToLocal(const Vec3& world) const {
    // Goes down from the root, undoing one level at a time. At position (5, 0, 0), unrotated and
    // scaled by 2, the parent's point (9, 0, 0) becomes (2, 0, 0).
    const Vec3 inParent = _parent ? _parent->PointToLocal(world) : world;
    return DivideScale(Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vec3 SceneObject::DirectionToWorld(const Vec3& local) const {
    // Only the rotation is applied, so a direction keeps its length under scaled objects.
    return Rotation() * local;
}

uint32_t SceneObject::PoseVersion() const {
    // The counter moves on a refresh, so pending changes must be applied before it is read. Two
    // moves between two readings raise it by one.
    RefreshWorldPose();
    return _poseVersion;
}

uint32_t SceneObject::SubtreeVersion() const {
    return _subtreeVersion;
}

void SceneObject::LocalPoseChanged() {
    InvalidateWorldPose();
    TouchSubtree();
}

void SceneObject::InvalidateWorldPose() {
    // Whatever lies below a stale object is stale already.
    if (std::exchange(_isWorldPoseStale, true))
        return;
    // Stopping early at a stale object relies on RefreshWorldPose, which refreshes the parents as
    // well, so that no fresh object is left below a stale one.
    for (SceneObject* child : _children)
        child->InvalidateWorldPose();
}

void SceneObject::RefreshWorldPose() const {
    if (!std::exchange(_isWorldPoseStale, false))
        return;
    const Mat4 local = ComposeMatrix(_localPosition, _localRotation, _localScale);
    // LocalToWorld refreshes the parent first. The next line depends on that, as it reads the
    // parent's cached rotation directly.
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _worldRotation = _parent ? _parent->_worldRotation * _localRotation : _localRotation;
    ++_poseVersion;
}

void SceneObject::TouchSubtree() {
    // Ancestors are counted up but descendants are not: a version speaks for what lies at or below
    // its object.
    for (SceneObject* object = this; object; object = object->_parent)
        ++object->_subtreeVersion;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!IsAlive())
        throw InvalidOperationError(fmt::format("\"{}\" was destroyed and takes no components.", _name));
    Component& attached = *_components.emplace_back(std::move(component));
    // Set before Reconcile, in which the component may wake and use its owner. The reference stays
    // valid if more components are attached meanwhile, since it refers to the component and not to
    // its slot in the list.
    attached._owner = this;
    TouchSubtree();
    Lifecycle::Reconcile(attached);
    return attached;
}

void* SceneObject::Search(Cast cast, Scope scope, Inactive inactive, std::vector<void*>* all) const {
    for (const auto& component : _components) {
        // The cast yields a pointer to the wanted type's part of the component, or null. That is
        // why callers may turn the void pointer back into that type only.
        void* match = cast(*component);
        if (match && !all)
            return match;
        if (match)
            all->push_back(match);
    }

    // Own flags decide, so that a search works the same in a template and in a hierarchy that is switched off.
    const auto isSearched = [inactive](const SceneObject* object) {
        return object->_isActiveSelf || inactive == Inactive::Include;
    };
    if (scope == Scope::Below) {
        for (const SceneObject* child : _children) {
            // With a list the call returns null even after matches, so the loop goes on through
            // all children. A skipped child hides its whole subtree.
            if (void* match = isSearched(child) ? child->Search(cast, scope, inactive, all) : nullptr)
                return match;
        }
    } else if (scope == Scope::Above) {
        for (const SceneObject* above = _parent; above; above = above->_parent) {
            // Scope::Self keeps each ancestor from climbing again by itself. Unlike below, a
            // skipped ancestor does not end the search: those above it are still tried.
            if (void* match = isSearched(above) ? above->Search(cast, Scope::Self, inactive, all) : nullptr)
                return match;
        }
    }
    return nullptr;
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw InvalidOperationError(fmt::format("\"{}\" has no {}.", Path(), ShortTypeName(type)));
}

} // namespace Dravik::Engine

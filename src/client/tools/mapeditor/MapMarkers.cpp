/*
 * Turns the settings of map records into placed scene objects, colliders, effects and debug
 * drawings, and reports edits back by index. The setters write a record's values and pass the
 * index on to the TransformChangedManager, whose per-frame check raises the event with it. Box
 * markers also compare their collider with the box last set. ResurrectTemplate combines these
 * parts: OnSpawn connects the listeners, SetData may then run any number of times, and OnDespawn
 * disconnects them.
 */
#include "client/tools/mapeditor/MapMarkers.h"

#include "client/assets/pools/ReusePools.h"
#include "client/effects/EffectHelper.h"
#include "client/gamedata/RecordFieldReading.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ::MapEditor {

namespace {

constexpr Vec3 kUp{0, 1, 0};

/// The engine's vector comparison.
bool Differs(const Vec3& a, const Vec3& b) {
    // Compares squared lengths, so the limit is a distance of about 0.00001: a change of 0.001 on
    // one axis gives 0.000001 and counts, while one of 0.000001 does not.
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
}

} // namespace

// A quaternion holds the half angle, with the scalar part first here. A quarter turn, about 1.571,
// gives roughly (0.707, 0, 0.707, 0).
Quat YawRotation(float rotationY) {
    return Quat{std::cos(rotationY / 2), 0, std::sin(rotationY / 2), 0};
}

// Polls the object's pose flag, so several changes between two updates make a single report.
void TransformChangedManager::Update() {
    SceneObject& object = Owner();
    if (!object.HasPoseChanged())
        return;
    // Cleared before the report, so that a listener that moves the object is heard on the next frame.
    object.ClearPoseChanged();
    OnTransformChangedEvent(_index);
}

void TransformChangedManager::Describe(Schema& schema) {
    schema("_index", _index);
}

// The index goes to the reporter as well, since change events carry the reporter's copy. Repeated
// calls that ask for the effect do not restart one that is live.
void MapPointProjector::SetPoint(int32_t index, const Vec3& position, bool isPlayEffect) {
    _index = index;
    Owner().SetPosition(position);
    if (_transformChangedManager)
        _transformChangedManager->SetIndex(index);
    _isPlayEffect = isPlayEffect;
    if (_isPlayEffect)
        StartEffect();
    else
        StopEffect();
}

void MapPointProjector::Rotate(float rotationY) {
    Owner().SetRotation(YawRotation(rotationY));
}

// Does nothing without an address or while a handle is held. The handle is stored only when the
// callback delivers it.
void MapPointProjector::StartEffect() {
    if (_effectPack.Address.empty() || _lastEffectID != 0)
        return;
    // The callback may run after the marker is gone; the Ref lets it notice that and stop the
    // effect, which would otherwise have no owner.
    Ref<MapPointProjector> self = this;
    _effectPack.PlayEffect(Owner(), 1.0f, [self](int uid) {
        if (!self) {
            EffectHelper::StopEffect(uid);
            return;
        }
        // Two starts may overlap before either effect arrives: only the last one stays alive.
        if (self->_lastEffectID != 0)
            EffectHelper::StopEffect(self->_lastEffectID);
        self->_lastEffectID = uid;
    });
}

// Resetting the handle to 0 makes a second stop harmless and lets StartEffect run again.
void MapPointProjector::StopEffect() {
    if (_lastEffectID == 0)
        return;
    EffectHelper::StopEffect(_lastEffectID);
    _lastEffectID = 0;
}

void MapPointProjector::OnEnabled() {
    if (_isPlayEffect)
        StartEffect();
}

// _isPlayEffect stays set, so enabling the marker again brings the effect back.
void MapPointProjector::OnDisabled() {
    if (_isPlayEffect)
        StopEffect();
}

// _scale is a diameter: the default of 2 draws a radius of 1.
void MapPointProjector::DrawDebug() {
    Engine::DebugDraw::Sphere(Owner().Position(), _scale / 2, Color{1, 1, 1, 1});
}

void MapPointProjector::Describe(Schema& schema) {
    schema("_index", _index)("_transformChangedManager", _transformChangedManager)("_effectPack", _effectPack)(
        "_scale", _scale)("_isPlayEffect", _isPlayEffect);
}

void MapBoxProjector::SetBox(int32_t index, const BoxSetting& boxSetting) {
    _index = index;
    Owner().SetRotation(YawRotation(boxSetting.RotationY));
    Owner().SetPosition(boxSetting.Position);
    _center = boxSetting.Center;
    _size = boxSetting.Size;
    // The collider must receive the same values as _center and _size, or Update would take the
    // refresh itself for an edit.
    if (_boxCollider) {
        _boxCollider->SetCenter(_center);
        _boxCollider->SetSize(_size);
    }
    if (_transformChangedManager)
        _transformChangedManager->SetIndex(index);
}

void MapBoxProjector::Rotate(float rotationY) {
    Owner().SetRotation(YawRotation(rotationY));
}

// Only compares: _center and _size are not brought up to date here, so a report repeats until
// SetBox stores matching values.
void MapBoxProjector::Update() {
    if (!_boxCollider)
        return;
    if (Differs(_boxCollider->Center(), _center))
        OnBoxCenterChangeEvent(_index);
    if (Differs(_boxCollider->Size(), _size))
        OnBoxSizeChangeEvent(_index);
}

// Prefers the live collider, so an edit is drawn even before SetBox has taken it in. The center is
// relative to the object and is turned with it: at position (10, 0, 0) with no turn, a center of
// (0, 1, 0) is drawn at (10, 1, 0).
void MapBoxProjector::DrawDebug() {
    const SceneObject& object = Owner();
    const Quat rotation = object.Rotation();
    const Vec3 center = _boxCollider ? _boxCollider->Center() : _center;
    const Vec3 size = _boxCollider ? _boxCollider->Size() : _size;
    Engine::DebugDraw::Box(object.Position() + rotation * center, size, rotation, Color{0.2f, 0.9f, 1, 1});
}

void MapBoxProjector::Describe(Schema& schema) {
    schema("_index", _index)("_transformChangedManager", _transformChangedManager)("_boxCollider", _boxCollider)(
        "_center", _center)("_size", _size);
}

void MapAreaProjector::SetArea(int32_t index, const AreaSetting& areaSetting) {
    _index = index;
    Owner().SetPosition(areaSetting.Center);
    _radius = areaSetting.Radius;
    _color = areaSetting.Color;
    if (_transformChangedManager)
        _transformChangedManager->SetIndex(index);
}

// The circle is drawn around the vertical axis, whatever the object's own rotation.
void MapAreaProjector::DrawDebug() {
    Engine::DebugDraw::Circle(Owner().Position(), kUp, _radius, _color);
}

void MapAreaProjector::Describe(Schema& schema) {
    schema("_index", _index)("_transformChangedManager", _transformChangedManager)("_radius", _radius)("_color",
                                                                                                       _color);
}

SceneObject* ResurrectTemplate::ResurrectModel() const {
    return _resurrectModel ? &_resurrectModel->Owner() : nullptr;
}

SceneObject* ResurrectTemplate::ActivationPosition() const {
    return _activationPosition ? &_activationPosition->Owner() : nullptr;
}

void ResurrectTemplate::SetData(int32_t index, const Gameplay::ZQ::GameData::EditorResurrectPoint& resurrectPoint) {
    _index = index;
    const Vec3 activation = VectorHelper::ToVector3(resurrectPoint.ActivationPoint.Position.Source());
    // Moved before the parts below are placed, so that any part parented to this object still ends
    // at its own position.
    Owner().SetPosition(activation);
    if (_activationPosition)
        _activationPosition->SetPoint(index, activation, false);
    if (_resurrectModel) {
        SceneObject& model = _resurrectModel->Owner();
        model.SetPosition(resurrectPoint.ClockPosition);
        model.SetRotation(resurrectPoint.ClockRotation);
        _resurrectModel->SetIndex(index);
    }

    const size_t positions = resurrectPoint.ResurrectPositions.size();
    const size_t rotations = resurrectPoint.ResurrectRotations.size();
    // The two lists may differ in length. With 3 positions and 2 rotations there are 3 markers,
    // and the third keeps the rotation it had.
    const size_t count = std::max(positions, rotations);
    // Markers whose objects are gone are dropped first, so that the list holds only live ones.
    std::erase_if(ResurrectPositions, [](const Ref<MapPointProjector>& marker) { return !marker; });
    for (size_t i = 0; i < count; ++i) {
        if (i >= ResurrectPositions.size()) {
            MapPointProjector* made =
                _resurrectPositionPool ? _resurrectPositionPool->Spawn<MapPointProjector>() : nullptr;
            // A lack of markers shortens the list quietly here, whereas the tool's own lists
            // throw.
            if (!made)
                break;
            ResurrectPositions.emplace_back(made);
        }
        MapPointProjector& marker = *ResurrectPositions[i];
        if (TransformChangedManager* reporter = marker.GetTransformChangedManager()) {
            // Set here too, because SetPoint is skipped for a marker that has only a rotation.
            reporter->SetIndex(static_cast<int32_t>(i));
            // Removing before adding keeps one subscription per marker, however often SetData
            // runs.
            reporter->OnTransformChangedEvent.Remove(this, &ResurrectTemplate::OnResurrectTransformChanged);
            reporter->OnTransformChangedEvent.Add(this, &ResurrectTemplate::OnResurrectTransformChanged);
        }
        if (i < positions)
            marker.SetPoint(static_cast<int32_t>(i),
                            VectorHelper::ToVector3(resurrectPoint.ResurrectPositions[i].Source()), false);
        if (i < rotations)
            marker.Rotate(static_cast<float>(resurrectPoint.ResurrectRotations[i].Source()));
    }
    // Surplus markers are unsubscribed and returned before the resize drops their references.
    for (size_t i = count; i < ResurrectPositions.size(); ++i)
        Release(*ResurrectPositions[i]);
    // The smaller number is used because the pool may have run short: with a count of 4 but 2
    // markers, resizing to 4 would add empty references.
    ResurrectPositions.resize(std::min(count, ResurrectPositions.size()));
}

void ResurrectTemplate::Release(MapPointProjector& marker) {
    if (TransformChangedManager* reporter = marker.GetTransformChangedManager())
        reporter->OnTransformChangedEvent.Remove(this, &ResurrectTemplate::OnResurrectTransformChanged);
    if (_resurrectPositionPool)
        _resurrectPositionPool->Despawn(marker);
}

// Adds to the events without clearing them, so each call needs an OnDespawn before the next. The
// index these handlers receive is set later by SetData.
void ResurrectTemplate::OnSpawn(Event<int32_t>::Handler onModelChangedEvent,
                                Event<int32_t>::Handler onActivationChangeEvent,
                                ResurrectChanged onResurrectTransformChangedEvent) {
    if (_resurrectModel)
        _resurrectModel->OnTransformChangedEvent.Add(std::move(onModelChangedEvent));
    if (_activationPosition && _activationPosition->GetTransformChangedManager())
        _activationPosition->GetTransformChangedManager()->OnTransformChangedEvent.Add(
            std::move(onActivationChangeEvent));
    _onResurrectTransformChangedEvent = std::move(onResurrectTransformChangedEvent);
}

// Clears the model's and activation marker's events entirely. The resurrect position markers stay
// in the list for a later SetData, and with the callback empty their reports go nowhere.
void ResurrectTemplate::OnDespawn() {
    if (_resurrectModel)
        _resurrectModel->ClearChangeEvent();
    if (_activationPosition && _activationPosition->GetTransformChangedManager())
        _activationPosition->GetTransformChangedManager()->ClearChangeEvent();
    _onResurrectTransformChangedEvent = nullptr;
}

// Adds the point's own index to that of the position: moving the third position of point 1 reports
// (1, 2).
void ResurrectTemplate::OnResurrectTransformChanged(int32_t index) {
    if (_onResurrectTransformChangedEvent)
        _onResurrectTransformChangedEvent(_index, index);
}

// ResurrectPositions and the callback are left out; SetData and OnSpawn fill them at run time.
void ResurrectTemplate::Describe(Schema& schema) {
    schema("_index", _index)("_resurrectModel", _resurrectModel)("_activationPosition", _activationPosition)(
        "_resurrectPositionPool", _resurrectPositionPool);
}

} // namespace Dravik::ZQ::MapEditor

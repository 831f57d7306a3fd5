/*
 * Keeps a table of tracked objects in step with the engine's culling group, so that one slot
 * number means the same object in both. Registering fills a slot, the group reports band and
 * visibility changes by slot, and OnStateChanged hands them to the object found there. DummyLOD is
 * such an object: it registers while enabled and refreshes its sphere when moved. The band
 * distances are read from the quality settings at Awake and later arrive through the settings
 * event. LayerCullDistances stands apart and writes distances straight into a camera.
 */
#include "client/settings/lod/CustomLODManager.h"

#include "client/settings/SystemSettingConfig.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/culling/CullingGroup.h"

namespace Dravik::ZQ {

const std::vector<float>& CustomLODManager::DefaultDistances() {
    static const std::vector<float> distances{15, 30, 45, 60};
    return distances;
}

CustomLODManager::CustomLODManager() = default;
// Defined here because the header only forward-declares CullingGroup, and the unique_ptr needs the
// complete type to delete it.
CustomLODManager::~CustomLODManager() = default;

void CustomLODManager::Describe(Schema& schema) {
    schema("TargetCamera", _targetCamera);
}

void CustomLODManager::Awake() {
    // The older manager clears the shared pointer in OnDestroyed only while it still points to
    // itself, so the new one stays in place whether that runs at once or later.
    if (CustomLODManager* previous = _instance.Get(); previous && previous != this)
        previous->Owner().Destroy();
    _instance = this;

    _lodDistances = DefaultDistances();
    if (const SystemSettingConfig* config = SystemSettingUtility::Config()) {
        const auto settings = SystemSettingManager::Instance();
        const std::vector<float>& fromQuality = config->GetQualitySettingSet(settings->QualityLevel()).LODDistance;
        // A shorter list, say three distances, is ignored and the defaults assigned above stay.
        if (fromQuality.size() >= 4)
            _lodDistances = fromQuality;
    }
    // The vector's size is the capacity, with null in the free slots; `_count` tells how many
    // slots at the front are in use.
    _trackedObjects.assign(InitialCapacity, nullptr);
    _count = 0;
    if (const auto settings = SystemSettingManager::Existing()) {
        _distancesHandler = settings->OnChangeLODDistances.Add(
            [this](const std::vector<float>& distances) { OnChangeLODDistances(distances); });
        // Remembered so that OnDestroyed removes a handler only if one was added.
        _isListening = true;
    }

    _cullingGroup = std::make_unique<Engine::CullingGroup>();
    _cullingGroup->Distances = _lodDistances;
    _cullingGroup->TargetCamera = _targetCamera;
    if (_targetCamera)
        _cullingGroup->DistanceReference = &_targetCamera->Owner();
    _cullingGroup->OnStateChanged.Add([this](int index, Engine::CullingState state) { OnStateChanged(index, state); });
}

void CustomLODManager::OnDestroyed() {
    if (_isListening) {
        if (const auto settings = SystemSettingManager::Existing())
            settings->OnChangeLODDistances.Remove(_distancesHandler);
    }
    // With the group gone, registering, unregistering and sphere updates all return early.
    _cullingGroup.reset();
    if (_instance.Get() == this)
        _instance = nullptr;
}

Engine::Camera* CustomLODManager::TargetCamera() const {
    return _targetCamera.Get();
}

void CustomLODManager::SetTargetCamera(Engine::Camera* camera) {
    // The distances are still measured from the point set when the manager was made.
    _targetCamera = camera;
    if (_cullingGroup)
        _cullingGroup->TargetCamera = camera;
}

// Doubles until the need is met: from 100 slots, a need of 101 gives 200. Starting from at least 1
// matters, as doubling zero would never end.
void CustomLODManager::EnsureCapacity(size_t needed) {
    if (_trackedObjects.size() >= needed)
        return;
    size_t capacity = std::max<size_t>(_trackedObjects.size(), 1);
    while (capacity < needed)
        capacity *= 2;
    _trackedObjects.resize(capacity, nullptr);
}

void CustomLODManager::RegisterObject(ITrackableObject& object) {
    if (!_cullingGroup)
        return;
    // Room is made first, because the slot the group returns is used directly as an index into the
    // table.
    EnsureCapacity(static_cast<size_t>(_count) + 1);
    const int slot = _cullingGroup->Add({object.Position(), object.BoundRadius()});
    _trackedObjects[static_cast<size_t>(slot)] = &object;
    object.SetIndex(slot);
    _count = _cullingGroup->Count();
}

void CustomLODManager::UnregisterObject(ITrackableObject& object) {
    if (!_cullingGroup)
        return;
    const int slot = object.Index();
    // Turns away an object that holds no slot, and one whose remembered slot now belongs to
    // another object.
    if (slot < 0 || slot >= _count || _trackedObjects[static_cast<size_t>(slot)] != &object)
        return;
    // Taken before the removal lowers the count. With five objects, removing slot 1 moves the
    // object of slot 4 into slot 1, empties slot 4 and leaves a count of 4.
    const int last = _count - 1;
    _cullingGroup->Remove(slot);
    _trackedObjects[static_cast<size_t>(slot)] = _trackedObjects[static_cast<size_t>(last)];
    _trackedObjects[static_cast<size_t>(last)] = nullptr;
    _count = _cullingGroup->Count();
    object.SetIndex(-1);
    // Removing the last object moves nothing, and its slot is now null, so the code below must not
    // read it.
    if (slot == last)
        return;
    ITrackableObject* moved = _trackedObjects[static_cast<size_t>(slot)];
    moved->SetIndex(slot);
    // The moved object takes over the state the group holds for its new slot, if there is one.
    if (const auto state = _cullingGroup->StateOf(slot)) {
        moved->SetDistanceBand(state->Band);
        moved->SetVisible(state->IsVisible);
    }
}

void CustomLODManager::UpdateBoundingSphere(ITrackableObject& object) {
    const int slot = object.Index();
    if (!_cullingGroup || slot < 0 || slot >= _count)
        return;
    // The group holds the position and radius as they were when last handed over, so an object
    // that moves must call this to be measured from its new place.
    _cullingGroup->Sphere(slot) = {object.Position(), object.BoundRadius()};
}

void CustomLODManager::OnStateChanged(int index, Engine::CullingState state) {
    // Slots from `_count` on hold null, so a report for one of them must not reach the table.
    if (index < 0 || index >= _count)
        return;
    ITrackableObject* object = _trackedObjects[static_cast<size_t>(index)];
    object->SetDistanceBand(state.Band);
    object->SetVisible(state.IsVisible);
}

void CustomLODManager::OnChangeLODDistances(const std::vector<float>& distances) {
    // A level without its own list falls back to the defaults; so does one that gives fewer than four.
    _lodDistances = distances.size() >= 4 ? distances : DefaultDistances();
    if (_cullingGroup)
        _cullingGroup->Distances = _lodDistances;
}

// ---- A proxy point ----

void DummyLOD::Describe(Schema& schema) {
    schema("BoundRadius", _boundRadius);
}

Vec3 DummyLOD::Position() const {
    return Owner().Position();
}

// Without a manager at this moment the point stays unregistered until it is next enabled.
void DummyLOD::OnEnabled() {
    if (CustomLODManager* manager = CustomLODManager::Instance()) {
        manager->RegisterObject(*this);
        _isRegistered = true;
    }
}

void DummyLOD::OnDisabled() {
    if (!_isRegistered)
        return;
    // Cleared even when the manager is already gone, so that the next enabling starts afresh.
    _isRegistered = false;
    if (CustomLODManager* manager = CustomLODManager::Instance())
        manager->UnregisterObject(*this);
}

void DummyLOD::UpdatePosition(const Vec3& position) {
    // The object moves first, since the sphere update reads the position back from it.
    Owner().SetPosition(position);
    if (CustomLODManager* manager = CustomLODManager::Instance(); manager && _isRegistered)
        manager->UpdateBoundingSphere(*this);
}

// ---- Per-layer culling distances ----

void LayerCullDistances::LayerCullData::Describe(Schema& schema) {
    schema("LayerName", LayerName)("Distance", Distance);
}

void LayerCullDistances::Describe(Schema& schema) {
    schema("Datas", _datas)("Target", _target);
}

void LayerCullDistances::SetLayerCullDistances(std::vector<LayerCullData> datas) {
    _datas = std::move(datas);
    Apply();
}

void LayerCullDistances::Apply() {
    if (!_target)
        _target = Owner().GetComponent<Engine::Camera>();
    if (!_target)
        return;
    // Works on a copy of the camera's present distances, so unlisted layers keep theirs. If a
    // layer is listed twice, the later entry wins; an empty name or one that gives a negative
    // layer is skipped.
    std::array<float, Engine::Layers::kCount> distances = _target->LayerCullDistances;
    for (const LayerCullData& data : _datas) {
        if (data.LayerName.empty())
            continue;
        const int layer = Engine::Layers::FromName(data.LayerName);
        if (layer >= 0)
            distances[static_cast<size_t>(layer)] = data.Distance;
    }
    _target->LayerCullDistances = distances;
}

} // namespace Dravik::ZQ

/*
 * Keeps a list of tracked objects in step with the spheres of a culling group and passes the
 * group's reports on to them. Slot i of the group, entry i of `_trackedObjects` and the `Index` of
 * that object must always agree, since a report carries nothing but the slot number. Registering
 * appends a slot, unregistering fills the gap with the last one. The distance boundaries come from
 * the system settings and follow their changes.
 */
#include "client/settings/CustomLODManager.h"

#include "client/settings/SystemSettingConfig.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/culling/CullingGroup.h"

namespace Dravik::ZQ {

namespace {

// Four boundaries make five bands: a distance of 20 lies in band 1, and one of 70 in band 4.
const std::vector<float> kDefaultDistances{15, 30, 45, 60};

} // namespace

CustomLODManager::CustomLODManager() : _cullingGroup(std::make_unique<Engine::CullingGroup>()) {
    _trackedObjects.reserve(kInitialCapacity);
}

CustomLODManager::~CustomLODManager() {
    // A newer manager may already have taken the place, and its pointer must not be cleared.
    if (_instance == this)
        _instance = nullptr;
}

// Fewer than four boundaries, including none when there is no config, are replaced as a whole:
// {10, 20} gives 15, 30, 45, 60. Longer lists pass unchanged.
std::vector<float> CustomLODManager::ValidDistances(const std::vector<float>& distances) {
    return distances.size() < 4 ? kDefaultDistances : distances;
}

void CustomLODManager::Awake() {
    // The older manager goes together with its scene object. The objects it tracked are not handed
    // over to this one.
    if (_instance && _instance != this)
        _instance->Owner().Destroy();
    _instance = this;
    std::vector<float> distances;
    if (const SystemSettingConfig* config = SystemSettingUtility::Config())
        distances = config->GetQualitySettingSet(SystemSettingManager::Instance()->QualityLevel()).LODDistance;
    _lodDistances = ValidDistances(distances);
    if (const auto settings = SystemSettingManager::Existing())
        settings->OnChangeLODDistances.Add(this, &CustomLODManager::OnChangeLODDistances);
    _cullingGroup->Distances = _lodDistances;
    _cullingGroup->TargetCamera = _targetCamera;
    if (_targetCamera)
        _cullingGroup->DistanceReference = &_targetCamera->Owner();
    _cullingGroup->OnStateChanged.Add(this, &CustomLODManager::OnStateChanged);
}

void CustomLODManager::OnDestroyed() {
    if (const auto settings = SystemSettingManager::Existing())
        settings->OnChangeLODDistances.Remove(this, &CustomLODManager::OnChangeLODDistances);
    // An index of -1 makes later calls to `UnregisterObject` or `UpdateBoundingSphere` return
    // early, instead of reaching into a slot that no longer exists.
    for (ITrackableObject* object : _trackedObjects)
        object->SetIndex(-1);
    _trackedObjects.clear();
    _cullingGroup->Clear();
    if (_instance == this)
        _instance = nullptr;
}

void CustomLODManager::Describe(Engine::Schema& schema) {
    schema("TargetCamera", _targetCamera);
}

// Keeps a plain pointer, so the object has to unregister before it is destroyed. It must not be
// registered already, as this is not checked and would take a second slot.
void CustomLODManager::RegisterObject(ITrackableObject& object) {
    const int index = _cullingGroup->Add({object.Position(), object.BoundRadius()});
    _trackedObjects.push_back(&object);
    object.SetIndex(index);
}

void CustomLODManager::UnregisterObject(ITrackableObject& object) {
    const int index = object.Index();
    // Comparing the pointer as well as the range rejects an index that now belongs to another
    // object.
    if (index < 0 || index >= Count() || _trackedObjects[static_cast<size_t>(index)] != &object)
        return;
    const int last = Count() - 1;
    _cullingGroup->Remove(index);
    // With five objects, removing slot 1 moves the object from slot 4 into it. This relies on the
    // group's `Remove` moving its last sphere the same way.
    _trackedObjects[static_cast<size_t>(index)] = _trackedObjects[static_cast<size_t>(last)];
    _trackedObjects.pop_back();
    object.SetIndex(-1);
    if (index == last)
        return;
    ITrackableObject& moved = *_trackedObjects[static_cast<size_t>(index)];
    moved.SetIndex(index);
    // The moved object takes over what the group holds for its new slot, so that its band and
    // visibility match that slot.
    if (const auto state = _cullingGroup->StateOf(index)) {
        moved.SetDistanceBand(state->Band);
        moved.SetVisible(state->IsVisible);
    }
}

// Spheres do not follow their objects; one that has moved or changed its radius must call this.
void CustomLODManager::UpdateBoundingSphere(ITrackableObject& object) {
    const int index = object.Index();
    if (index < 0 || index >= Count() || _trackedObjects[static_cast<size_t>(index)] != &object)
        return;
    _cullingGroup->Sphere(index) = {object.Position(), object.BoundRadius()};
}

Vec3 CustomLODManager::SphereCenter(int index) const {
    return _cullingGroup->Sphere(index).Center;
}

Engine::Camera* CustomLODManager::TargetCamera() const {
    return _targetCamera.Get();
}

void CustomLODManager::SetTargetCamera(Engine::Camera* camera) {
    _targetCamera = camera;
    _cullingGroup->TargetCamera = _targetCamera;
    if (!_cullingGroup->DistanceReference && camera)
        _cullingGroup->DistanceReference = &camera->Owner();
}

void CustomLODManager::OnStateChanged(int index, Engine::CullingState state) {
    if (index < 0 || index >= Count())
        return;
    ITrackableObject& object = *_trackedObjects[static_cast<size_t>(index)];
    object.SetDistanceBand(state.Band);
    object.SetVisible(state.IsVisible);
}

void CustomLODManager::OnChangeLODDistances(const std::vector<float>& distances) {
    _lodDistances = ValidDistances(distances);
    _cullingGroup->Distances = _lodDistances;
}

} // namespace Dravik::ZQ

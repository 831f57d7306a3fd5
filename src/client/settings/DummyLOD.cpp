/*
 * Registers a movable point with the current `CustomLODManager` while it is enabled, and refreshes
 * its sphere on each move made through `UpdatePosition`.
 */
#include "client/settings/DummyLOD.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void DummyLOD::Describe(Schema& schema) {
    schema("BoundRadius", _boundRadius);
}

Vec3 DummyLOD::Position() const {
    return Owner().Position();
}

void DummyLOD::OnEnabled() {
    if (CustomLODManager* manager = CustomLODManager::Instance()) {
        manager->RegisterObject(*this);
        _isRegistered = true;
    }
}

void DummyLOD::OnDisabled() {
    // If no manager existed on enabling, there is nothing to undo; registration is tried again on
    // the next enabling.
    if (!_isRegistered)
        return;
    _isRegistered = false;
    if (CustomLODManager* manager = CustomLODManager::Instance())
        manager->UnregisterObject(*this);
}

void DummyLOD::UpdatePosition(const Vec3& position) {
    Owner().SetPosition(position);
    if (CustomLODManager* manager = CustomLODManager::Instance(); manager && _isRegistered)
        manager->UpdateBoundingSphere(*this);
}

} // namespace Dravik::ZQ

/*
 * Applies a stored active flag to an object when a save event concerns it. OnEnabled points
 * _target at the component itself and marks it initialised; the save handlers compare the target's
 * scene or ancestors with what was saved, and closing that scene resets both fields through
 * Forget. EditorOnlyCleaner reuses this with the flag forced to false.
 */
#include "client/tools/authoring/EditorMarkers.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void OnSaveActiveHolder::Describe(Schema& schema) {
    schema("_isActiveOnSave", _isActiveOnSave);
}

void OnSaveActiveHolder::OnEnabled() {
    // Enabling again keeps the existing registration; after Forget it is made anew.
    if (_isInit)
        return;
    _target = this;
    AddSceneEvent();
}

void OnSaveActiveHolder::Forget() {
    _isInit = false;
    _target = nullptr;
}

void OnSaveActiveHolder::ApplyActive() {
    Owner().SetActive(_isActiveOnSave);
}

void OnSaveActiveHolder::OnSceneSaveEvent(const Engine::Scene& scene, std::string_view /*path*/) {
    if (!_target) {
        Forget();
        return;
    }
    if (_target->Owner().OwningScene() == &scene)
        ApplyActive();
}

void OnSaveActiveHolder::OnSceneCloseEvent(const Engine::Scene& scene, bool /*removingScene*/) {
    if (!_target || _target->Owner().OwningScene() == &scene)
        Forget();
}

void OnSaveActiveHolder::OnPrefabSaveEvent(const SceneObject& templateRoot) {
    if (!_target) {
        Forget();
        return;
    }
    // Only an ancestor counts: a template that is the holder's own object is not one above it.
    for (const SceneObject* above = _target->Owner().Parent(); above; above = above->Parent()) {
        if (above == &templateRoot) {
            ApplyActive();
            return;
        }
    }
}

void EditorOnlyCleaner::OnEnabled() {
    Owner().SetTag("EditorOnly");
    // Set at each enabling, so it replaces a value read through Describe.
    _isActiveOnSave = false;
    OnSaveActiveHolder::OnEnabled();
}

} // namespace Dravik::ZQ

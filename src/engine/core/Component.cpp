/*
 * Carries out what a component asks for itself, namely switching, destruction and routines,
 * largely by passing it to Lifecycle and RoutineRunner. The default pass bodies at the end only
 * set a bit in _unusedPasses, so a single call shows that a class does not override that pass.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/internal/Lifecycle.h"
#include "engine/core/internal/RoutineRunner.h"

#include <utility>

namespace Dravik::Engine {

const std::string& Component::ObjectName() const {
    return _owner->Name();
}

void Component::SetEnabled(bool enabled) {
    // Without an owner only the flag changes.
    if (std::exchange(_isEnabled, enabled) == enabled || !_owner)
        return;
    _owner->TouchSubtree();
    Lifecycle::Reconcile(*this);
}

void Component::Destroy() {
    DestroyAfter(0);
}

void Component::DestroyAfter(float seconds) {
    Lifecycle::DestroyLater(*this, seconds);
}

void Component::DestroyNow() {
    Lifecycle::Destroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_isDestroying)
        return {};
    if (!_owner->IsActive()) {
        EngineLog::Warning("A routine cannot start on an inactive object.", this);
        return {};
    }
    // Finished handles are dropped here, which keeps the list from growing with every routine
    // started.
    std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    return RoutineRunner::Start(std::move(routine), *this, _routines);
}

void Component::StopAllRoutines() {
    // The list is emptied first, so that nothing that happens during Stop can alter the one being
    // walked.
    for (const RoutineHandle& handle : std::exchange(_routines, {}))
        handle.Stop();
}

void Component::FixedStep() {
    _unusedPasses |= BitOf(Pass::FixedStep);
}

void Component::Update() {
    _unusedPasses |= BitOf(Pass::Update);
}

void Component::LateUpdate() {
    _unusedPasses |= BitOf(Pass::LateUpdate);
}

void Component::DrawGui() {
    _unusedPasses |= BitOf(Pass::Gui);
}

void Component::DrawDebug() {
    _unusedPasses |= BitOf(Pass::DebugDraw);
}

} // namespace Dravik::Engine

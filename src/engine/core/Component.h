#pragma once

#include "engine/core/Describable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class SceneObject;

/// One aspect of a scene object. The constructor only sets defaults: there is no owner yet, and templates are made of
/// components that never wake. Work begins in Awake.
///
/// An exception that leaves a callback is logged, and the frame goes on.
class Component : public Object, public Describable {
public:
    SceneObject& Owner() const { return *_owner; }
    /// The owner's name.
    const std::string& ObjectName() const;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    /// True from just before OnEnabled until just before OnDisabled.
    bool IsActiveAndEnabled() const { return _isRunning; }
    bool IsAwake() const { return _isAwake; }

    /// Removes this component, not its owner, at the end of the frame's updates.
    void Destroy();
    void DestroyAfter(float seconds);
    void DestroyNow();

    /// Runs the first step at once. The routine stops when the owner is deactivated or this component is destroyed,
    /// but not when it is merely disabled. On an inactive owner nothing starts, and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

protected:
    Component() = default;

    /// Once, when the owner is first active and all fields are filled; also for a disabled component.
    virtual void Awake() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    /// Once, before the first update.
    virtual void Start() {}
    /// Only if Awake was called.
    virtual void OnDestroyed() {}
    virtual void OnPaused(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Lower values come first in every pass, and among the components that wake together.
    virtual int ExecutionOrder() const { return 0; }

private:
    friend class SceneObject;
    friend class Lifecycle;

    // A pass learns that a component has no use for it by reaching these bodies, which is why overrides cannot call
    // them.
    virtual void FixedStep();
    virtual void Update();
    virtual void LateUpdate();
    virtual void DrawGui();
    virtual void DrawDebug();

    SceneObject* _owner = nullptr;
    std::vector<RoutineHandle> _routines;
    uint8_t _unusedPasses = 0;
    uint8_t _listedPasses = 0;
    bool _isEnabled = true;
    bool _isAwake = false;
    bool _isRunning = false;
    bool _hasStarted = false;
    bool _isDestroying = false;
};

} // namespace Dravik::Engine

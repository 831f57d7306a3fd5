#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Dravik::Engine {

enum class Pass : uint8_t { FixedStep, Update, LateUpdate, Gui, DebugDraw };
inline constexpr size_t kPassCount = 5;

constexpr uint8_t BitOf(Pass pass) {
    return static_cast<uint8_t>(1U << static_cast<unsigned>(pass));
}

/// Calls the components' callbacks and carries out destruction. Internal to the engine's core.
///
/// Any callback may change anything, so each operation first updates flags and then brings the components, one by
/// one, in line with whatever the flags say by then.
class Lifecycle {
public:
    /// Recomputes the inherited active flag at and below the objects.
    static void RefreshActivity(std::span<SceneObject* const> objects);
    static void RefreshActivity(SceneObject& object);
    /// Wakes, enables or disables the component as its flags demand.
    static void Reconcile(Component& component);

    /// Starts the components that are new, then visits those that take part in the pass.
    static void RunPass(Pass pass);
    static void NotifyPaused(bool paused);
    static void NotifyQuit();

    static void DestroyLater(Object& object, float seconds);
    static void DestroyDue();
    static void Destroy(Component& component);
    static void Destroy(std::vector<SceneObject*> objects);

    /// Keeps a destroyed object's memory until FreeBuried.
    static void Bury(std::unique_ptr<Object> object);
    static void FreeBuried();
    static void Reset();

private:
    static void UpdateFlags(SceneObject& object, std::vector<Component*>& affected);
    static void Wake(Component& component);
    static void SortByOrder(std::vector<Component*>& components);
    static void AdmitEnabled();
    static void Visit(Component& component, Pass pass);
    static void NotifyDestroyed(Component& component);
    static void MarkDestroyed(SceneObject& object);
    static std::vector<Component*> AwakeComponents();
};

} // namespace Dravik::Engine

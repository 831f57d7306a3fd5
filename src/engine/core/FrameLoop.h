#pragma once

#include <functional>

namespace Dravik::Engine {

/// The places in a frame where the engine's systems do their work, in order.
enum class Phase {
    /// Before anything else.
    Input,
    /// After the components' FixedStep, once per step.
    Physics,
    /// After Update and the routines: state machines, clips, tweens.
    Animation,
    /// After LateUpdate: camera rigs, constraints, particles, sound.
    AfterLateUpdate,
    /// After deferred destruction, in every frame.
    Layout,
    /// Only in frames that are drawn.
    Draw,
    /// After the end-of-frame routines, in every frame.
    EndOfFrame,
    /// Once, after all objects are destroyed; the hooks added last run first.
    Shutdown,
};

/// Runs the frames. It owns no window and no clock: the application says how much time has passed.
namespace FrameLoop {

/// Hooks of a phase run by ascending order, then as added. They stay until shutdown.
void AddHook(Phase phase, std::function<void()> hook, int order = 0);
/// Runs the action at the start of the next frame. The one operation here that any thread may call.
void Post(std::function<void()> action);

/// `draw` is a permission: the render interval may still skip the frame.
void RunFrame(double elapsedSeconds, bool draw = true);
/// Runs the Layout and Draw phases without advancing anything.
void Redraw();
/// Calls the components' DrawGui; for whoever has begun an immediate-mode GUI frame.
void RunGuiPass();
/// Calls the components' DrawDebug; for the renderer.
void RunDebugDrawPass();

void SetPaused(bool paused);
/// Asks the application to end after this frame.
void RequestQuit();
bool IsQuitRequested();

/// Tells components of the quit, destroys every object and runs the Shutdown hooks. The engine is then as new.
void Shutdown();

} // namespace FrameLoop

} // namespace Dravik::Engine

/*
 * Calls an operation by name on an object's components when play time passes an event. Each
 * component describes itself to a Schema made for the wanted name, and the operation found there,
 * if any, is run.
 */
#include "engine/anim/clip/ClipEvent.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"

namespace Dravik::Engine {
namespace {

void Send(const ClipEvent& event, SceneObject& receiver) {
    for (Component* component : receiver.GetComponents<Component>()) {
        Schema schema(event.Call);
        component->Describe(schema);
        if (const Schema::Call& operation = schema.FoundOperation(); operation && component->IsAlive())
            EngineLog::Guard([&] { operation(event.Argument ? &*event.Argument : nullptr, {}); }, component);
    }
}

} // namespace

void ClipEvent::Describe(Schema& schema) {
    schema("Time", Time)("Call", Call)("Argument", Argument);
}

void SendClipEvents(std::span<const ClipEvent> events, float from, float to, SceneObject& receiver) {
    for (const ClipEvent& event : events) {
        // Adjoining steps send an event once: one at 0.4 is left out of 0.2 to 0.4 and falls to
        // 0.4 to 0.6.
        if (event.Time >= from && event.Time < to)
            Send(event, receiver);
    }
}

} // namespace Dravik::Engine

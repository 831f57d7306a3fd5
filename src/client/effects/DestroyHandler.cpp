/*
 * Chooses at the call between destroying the object directly and leaving that to a callback of its
 * fade.
 */
#include "client/effects/DestroyHandler.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void DestroyHandler::Destroy() {
    FadeEffect* fade = _fadeEffect.Get();
    if (!fade) {
        Owner().Destroy();
        return;
    }
    // The callback holds a Ref, so an object already destroyed when it runs is left alone.
    fade->FadeOut([owner = Ref<SceneObject>(&Owner())] {
        if (SceneObject* object = owner.Get())
            object->Destroy();
    });
}

void DestroyHandler::Describe(Schema& schema) {
    Component::Describe(schema);
    schema("_fadeEffect", _fadeEffect);
    schema.Operation("Destroy", this, &DestroyHandler::Destroy);
}

} // namespace Dravik::ZQ

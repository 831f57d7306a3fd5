/*
 * Keeps one lazily made holder object; its Destoryer empties the reference when the object goes,
 * so that a later call makes a new one.
 */
#include "client/host/SceneSingleton.h"

namespace Dravik::ZQ {
namespace {

Ref<SceneObject> holder;

} // namespace

Ref<SceneObject> SceneSingleton<>::Instance() {
    if (!holder && !RefusesOnQuit("SceneSingleton", nullptr)) {
        holder = &SceneObject::Create("SceneSingleton");
        holder->AddComponent<Destoryer>();
    }
    return holder;
}

void SceneSingleton<>::Destoryer::OnDestroyed() {
    holder.Reset();
}

} // namespace Dravik::ZQ

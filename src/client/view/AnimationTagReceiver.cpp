/*
 * Receives events from an avatar's clips by operation name, loads the effect list that an event
 * addresses and plays it on the owner for the current skin.
 */
#include "client/view/AnimationTagReceiver.h"

#include "client/effects/FbxEffectObj.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

#include <memory>
#include <string>

namespace Dravik::ZQ {

void AnimationTagReceiver::Describe(Engine::Schema& schema) {
    schema("SkinID", SkinID);
    schema.Operation("EffectTag", this, &AnimationTagReceiver::EffectTag);
    schema.Operation("StepSound", this, &AnimationTagReceiver::StepSound);
}

void AnimationTagReceiver::EffectTag(std::string_view data) {
    std::shared_ptr<FbxEffectObj> effects;
    try {
        effects = Engine::Resources::Find<FbxEffectObj>(std::string(data));
    } catch (const std::exception&) {
        // A lookup that throws is treated like one that finds nothing, so a bad tag is logged and
        // does not break the clip's event.
        effects = nullptr;
    }
    if (!effects) {
        FuncError("Invalid data in EffectTag. name: {0}", Owner().Name());
        return;
    }
    effects->PlayEffect(Owner(), SkinID);
}

} // namespace Dravik::ZQ

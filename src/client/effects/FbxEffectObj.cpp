/*
 * Plays the effect packs listed for one skin on a given object. PlayEffect filters the list, looks
 * up each address as a resource and hands the pack to EffectHelper.
 */
#include "client/effects/FbxEffectObj.h"

#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void FbxEffectObj::FbxEffectInfo::Describe(Engine::Schema& schema) {
    schema("SkinID", SkinID)("EffectPackAddr", EffectPackAddr);
}

void FbxEffectObj::Describe(Engine::Schema& schema) {
    schema("FbxEffectData", FbxEffectData);
}

void FbxEffectObj::PlayEffect(Engine::SceneObject& refObj, int32_t skinID) const {
    for (const FbxEffectInfo& info : FbxEffectData) {
        if (info.SkinID != skinID || info.EffectPackAddr.empty())
            continue;
        // An address that yields no pack is passed over, and the entries after it still play.
        if (auto pack = Engine::Resources::Find<EffectPack>(info.EffectPackAddr))
            EffectHelper::PlayEffect(refObj, std::move(pack));
    }
}

} // namespace Dravik::ZQ

#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::ZQ {

/// Effects that an animation event plays, one list for all outfits, each entry for one outfit's skin.
class FbxEffectObj : public Engine::Asset {
public:
    struct FbxEffectInfo {
        int32_t SkinID = 0;
        /// The effect pack's address.
        std::string EffectPackAddr;

        void Describe(Engine::Schema& schema);
    };

    std::vector<FbxEffectInfo> FbxEffectData;

    /// Plays, attached to `refObj`, every pack of the list that belongs to `skinID`, in list order.
    void PlayEffect(Engine::SceneObject& refObj, int32_t skinID) const;

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ

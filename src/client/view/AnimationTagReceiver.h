#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ {

/// On an avatar: the target of its clips' events. An effect tag names the outfit-specific effects of a moment of a
/// clip.
class AnimationTagReceiver final : public Engine::Component {
public:
    /// The outfit's skin, whose entries of a tag's list play.
    int32_t SkinID = 0;

    /// `data` is the address of the tag's effect list.
    void EffectTag(std::string_view data);
    /// Step sounds come from the sound layer.
    void StepSound() {}

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/effects/FadeEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Dravik::ZQ {

/// Fades out an object that is not pooled, and destroys it once the fade has ended. Without a fade it goes at once.
class DestroyHandler final : public Component {
public:
    void Destroy();
    void Describe(Schema& schema) override;

private:
    Ref<FadeEffect> _fadeEffect;
};

} // namespace Dravik::ZQ

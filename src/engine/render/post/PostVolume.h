#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/post/PostEffect.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Dravik::Engine {

/// Post-processing for the cameras whose PostVolumeMask holds this object's layer. Volumes apply by ascending priority,
/// each moving the parameters it overrides towards its own values by its weight.
class PostVolume : public Component {
public:
    float Priority = 0;
    float Weight = 1;
    std::vector<std::shared_ptr<PostEffect>> Effects;

    /// The blended effects of the enabled volumes on these layers that would change the picture, in drawing order.
    static std::vector<std::shared_ptr<PostEffect>> ActiveEffects(LayerMask layers);
    /// Lets a quality setting rule a class of effect out, whatever the volumes say.
    static void SetEffectAllowed(std::type_index effect, bool allowed);
    static void AllowAllEffects();

    template <class T>
    T* FindEffect() const {
        for (const auto& effect : Effects) {
            if (auto* found = dynamic_cast<T*>(effect.get()))
                return found;
        }
        return nullptr;
    }

    template <class T>
    T& AddEffect() {
        return static_cast<T&>(*Effects.emplace_back(std::make_shared<T>()));
    }

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Dravik::Engine

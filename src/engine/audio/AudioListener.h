#pragma once

#include "engine/core/Component.h"

namespace Dravik::Engine {

class Schema;

/// The player's ears, usually on the camera. Of several, the one enabled last hears.
class AudioListener : public Component {
public:
    /// When set, loudness goes by the distance from this object, while direction still goes by the listener: a camera
    /// high above the arena hears what the character hears.
    Ref<SceneObject> AttenuationTarget;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Dravik::Engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"

namespace Dravik::Engine {

/// Sunlight along its object's Z axis. Each camera is lit by one light: the strongest that reaches a layer it sees.
class Light : public Component {
public:
    Color Tint = Color::White;
    float Intensity = 1;
    LayerMask LitLayers = LayerMask::All();
    /// Costs a second drawing of the scene, and happens only where the quality level allows it.
    bool CastsShadows = false;

    /// Null if no enabled light reaches any of the layers.
    static Light* StrongestFor(LayerMask layers);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Dravik::Engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "foundation/text/EnumNames.h"

#include <cstddef>
#include <vector>

namespace Dravik::Engine {

/// Sunlight shines along its object's Z axis from afar; a point light from its object's position in every direction;
/// a spot light from there in a cone around the Z axis.
enum class LightType { Directional, Point, Spot };
ZQ_ENUM_NAMES(LightType, Directional, Point, Spot);

/// Each camera is lit by one sun, the strongest that reaches a layer it sees, and by the brightest few point and spot
/// lights that do.
class Light : public Component {
public:
    /// How many point and spot lights light one camera's picture at once.
    static constexpr size_t kMaxLocalLights = 4;

    LightType Type = LightType::Directional;
    Color Tint = Color::White;
    float Intensity = 1;
    /// Point and spot lights: where their light has faded to nothing, in world units.
    float Range = 10;
    /// Spot lights: the full width of the cone, in degrees.
    float SpotAngle = 30;
    LayerMask LitLayers = LayerMask::All();
    /// Costs a second drawing of the scene, and happens only where the quality level allows it. Suns only.
    bool CastsShadows = false;

    /// The strongest enabled sun that reaches any of the layers, or null.
    static Light* StrongestFor(LayerMask layers);
    /// The enabled point and spot lights that reach any of the layers, brightest first, at most kMaxLocalLights.
    static std::vector<Light*> LocalFor(LayerMask layers);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Dravik::Engine

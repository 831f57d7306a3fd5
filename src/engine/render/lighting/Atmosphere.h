#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "foundation/text/EnumNames.h"

#include <memory>

namespace Dravik::Engine {

class Material;

/// Flat uses AmbientColor; Trilight the three colours by a surface's slope; Sky those three times AmbientIntensity.
enum class AmbientMode { Flat, Trilight, Sky };
ZQ_ENUM_NAMES(AmbientMode, Flat, Trilight, Sky);

enum class FogMode { Off, Linear, Exponential };
ZQ_ENUM_NAMES(FogMode, Off, Linear, Exponential);

struct AtmosphereSettings {
    AmbientMode Ambient = AmbientMode::Flat;
    Color AmbientColor{0.45f, 0.45f, 0.5f};
    Color SkyColor{0.55f, 0.58f, 0.66f};
    Color EquatorColor{0.45f, 0.45f, 0.5f};
    Color GroundColor{0.35f, 0.32f, 0.32f};
    float AmbientIntensity = 1;

    FogMode Fog = FogMode::Off;
    Color FogColor = Color::Gray;
    float FogStart = 30;
    float FogEnd = 60;
    float FogDensity = 0.005f;

    /// Drawn behind everything by the cameras that clear to the sky.
    std::shared_ptr<Material> SkyMaterial;

    /// Hands the values to the shaders.
    void Publish() const;
    void Describe(Schema& schema);
};

/// A scene's ambient light, fog and sky. The one enabled last is in force.
class Atmosphere : public Component {
public:
    AtmosphereSettings Settings;

    /// The settings in force, which may be changed; the defaults while no atmosphere is enabled.
    static AtmosphereSettings& Current();
    static void ResetDefaults();

    void Describe(Schema& schema) override { Settings.Describe(schema); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Dravik::Engine

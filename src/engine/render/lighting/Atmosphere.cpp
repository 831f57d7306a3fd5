/*
 * Keeps a list of enabled atmospheres and turns the settings in force into shader globals.
 * Enabling appends and disabling erases, so the last entry wins and the one before it returns when
 * it goes. Changes made through Current land in that component, or in the shared defaults, which
 * last until ResetDefaults.
 */
#include "engine/render/lighting/Atmosphere.h"

#include "engine/assets/Schema.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <vector>

namespace Dravik::Engine {
namespace {

std::vector<Atmosphere*> enabledAtmospheres;
AtmosphereSettings defaults;

} // namespace

void AtmosphereSettings::Publish() const {
    PropertyBlock& globals = Shader::Globals();
    const auto ambient = [this](const Color& banded) {
        return Ambient == AmbientMode::Flat ? AmbientColor
                                            : banded * (Ambient == AmbientMode::Sky ? AmbientIntensity : 1);
    };
    globals.SetColor("_AmbientSky", ambient(SkyColor));
    globals.SetColor("_AmbientEquator", ambient(EquatorColor));
    globals.SetColor("_AmbientGround", ambient(GroundColor));

    // The inverse length spares the shaders a division: 30 to 60 gives 1/30 per unit. The floor
    // caps it at 1000 when the end is not beyond the start. Outside its own mode each factor is
    // zero, so Off publishes both as zero.
    const float perUnit = Fog == FogMode::Linear ? 1 / std::max(FogEnd - FogStart, 0.001f) : 0;
    globals.SetColor("_FogColor", FogColor);
    globals.SetVector("_FogParams", Vec3(FogStart, perUnit, Fog == FogMode::Exponential ? FogDensity : 0));
}

void AtmosphereSettings::Describe(Schema& schema) {
    schema("Ambient", Ambient)("AmbientColor", AmbientColor)("AmbientIntensity", AmbientIntensity);
    schema("SkyColor", SkyColor)("EquatorColor", EquatorColor)("GroundColor", GroundColor)("SkyMaterial", SkyMaterial);
    schema("Fog", Fog)("FogColor", FogColor)("FogStart", FogStart)("FogEnd", FogEnd)("FogDensity", FogDensity);
}

AtmosphereSettings& Atmosphere::Current() {
    return enabledAtmospheres.empty() ? defaults : enabledAtmospheres.back()->Settings;
}

void Atmosphere::ResetDefaults() {
    defaults = {};
}

void Atmosphere::OnEnabled() {
    enabledAtmospheres.push_back(this);
}

void Atmosphere::OnDisabled() {
    std::erase(enabledAtmospheres, this);
}

} // namespace Dravik::Engine

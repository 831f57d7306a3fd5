/*
 * Lists the enabled lights and picks those that light a given set of layers. Both queries scan the
 * list afresh, so changes to type, intensity or layers count at the next call.
 */
#include "engine/render/lighting/Light.h"

#include "engine/assets/Schema.h"

#include <algorithm>
#include <vector>

namespace Dravik::Engine {
namespace {

std::vector<Light*> enabledLights;

// One shared layer is enough: masks 0110 and 0100 meet, 0110 and 1001 do not.
bool Reaches(const Light& light, LayerMask layers) {
    return (light.LitLayers.Bits & layers.Bits) != 0;
}

} // namespace

Light* Light::StrongestFor(LayerMask layers) {
    Light* strongest = nullptr;
    for (Light* light : enabledLights) {
        // Of equally strong suns the one enabled last wins.
        if (light->Type == LightType::Directional && Reaches(*light, layers) &&
            (!strongest || light->Intensity >= strongest->Intensity))
            strongest = light;
    }
    return strongest;
}

std::vector<Light*> Light::LocalFor(LayerMask layers) {
    std::vector<Light*> lights;
    for (Light* light : enabledLights) {
        if (light->Type != LightType::Directional && Reaches(*light, layers))
            lights.push_back(light);
    }
    // A stable sort keeps equally bright lights in the order they were enabled, so the cut below
    // doesn't pick differently among them from call to call.
    std::ranges::stable_sort(lights, [](const Light* a, const Light* b) { return a->Intensity > b->Intensity; });
    if (lights.size() > kMaxLocalLights)
        lights.resize(kMaxLocalLights);
    return lights;
}

void Light::Describe(Schema& schema) {
    schema("Type", Type)("Color", Tint)("Intensity", Intensity)("Range", Range)("SpotAngle", SpotAngle);
    schema("LitLayers", LitLayers)("CastsShadows", CastsShadows);
}

void Light::OnEnabled() {
    enabledLights.push_back(this);
}

void Light::OnDisabled() {
    std::erase(enabledLights, this);
}

} // namespace Dravik::Engine

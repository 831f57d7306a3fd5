#include "engine/render/lighting/Light.h"

#include "engine/assets/Schema.h"

#include <vector>

namespace Dravik::Engine {
namespace {

std::vector<Light*> enabledLights;

} // namespace

Light* Light::StrongestFor(LayerMask layers) {
    Light* strongest = nullptr;
    for (Light* light : enabledLights) {
        if ((light->LitLayers.Bits & layers.Bits) != 0 && (!strongest || light->Intensity >= strongest->Intensity))
            strongest = light;
    }
    return strongest;
}

void Light::Describe(Schema& schema) {
    schema("Color", Tint)("Intensity", Intensity)("LitLayers", LitLayers)("CastsShadows", CastsShadows);
}

void Light::OnEnabled() {
    enabledLights.push_back(this);
}

void Light::OnDisabled() {
    std::erase(enabledLights, this);
}

} // namespace Dravik::Engine

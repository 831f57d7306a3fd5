/*
 * Binds the fields of the start-up configuration and its quality tiers to the names under which a
 * Schema knows them.
 */
#include "client/rendering/ShaderPack.h"

#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

// Not an override: a tier is a plain struct stored by value in QualityGroup, not an asset.
void ShaderSwtich::Describe(Schema& schema) {
    schema("Name", Name)("UseFrameRate", UseFrameRate)("FrameRate", FrameRate);
    schema("UseScreenResolution", UseScreenResolution)("IsFullResolution", IsFullResolution);
    schema("ScreenShortEdge", ScreenShortEdge)("ShaderQuality", ShaderQuality)("EnvReflectCam", EnvReflectCam);
    schema("EffectDistort", EffectDistort)("EnvDepth", EnvDepth)("BillboardYonly", BillboardYonly);
}

void ShaderPack::Describe(Schema& schema) {
    schema("LightLinearIntensity", LightLinearIntensity)("LightColorTemperature", LightColorTemperature);
    schema("StartProfile", StartProfile)("QualityGroup", QualityGroup);
}

} // namespace Dravik::ZQ

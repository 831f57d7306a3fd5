#pragma once

#include "client/rendering/ShaderProfile.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// The value is the frame rate handed to the engine; -1 is no cap.
enum class FrameRateType {
    Unlitmit_Only_PC = -1,
    Max60fps = 60,
    Max50fps = 50,
    Max40fps = 40,
    Max30fps = 30,
    Max20fps = 20
};
ZQ_ENUM_NAMES(FrameRateType, Unlitmit_Only_PC, Max60fps, Max50fps, Max40fps, Max30fps, Max20fps);

/// The highest shader level of detail that is drawn.
enum class ShaderLod { Unlit_200 = 200, Diffuse_250 = 250, Specular_300 = 300, NrSpecular_350 = 350, Custom_400 = 400 };
ZQ_ENUM_NAMES(ShaderLod, Unlit_200, Diffuse_250, Specular_300, NrSpecular_350, Custom_400);

/// One quality tier: what the renderer may afford at one engine quality level.
struct ShaderSwtich {
    std::string Name;
    bool UseFrameRate = false;
    FrameRateType FrameRate = FrameRateType::Max60fps;
    bool UseScreenResolution = false;
    bool IsFullResolution = false;
    int ScreenShortEdge = 720;
    ShaderLod ShaderQuality = ShaderLod::Custom_400;
    bool EnvReflectCam = false;
    bool EffectDistort = false;
    bool EnvDepth = false;
    bool BillboardYonly = false;

    void Describe(Schema& schema);
};

/// config/Shader_Config: the look at start-up, and one tier per engine quality level, in level order.
class ShaderPack : public Asset {
public:
    bool LightLinearIntensity = true;
    bool LightColorTemperature = false;
    std::shared_ptr<ShaderProfile> StartProfile;
    std::vector<ShaderSwtich> QualityGroup;

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ

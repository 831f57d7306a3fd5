#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Shader;
class Texture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

enum class RaymarchQuality { High, Medium, Low };
ZQ_ENUM_NAMES(RaymarchQuality, High, Medium, Low);

enum class PostMapSize { Map_256 = 256, Map_512 = 512, Map_1024 = 1024, Map_2048 = 2048 };
ZQ_ENUM_NAMES(PostMapSize, Map_256, Map_512, Map_1024, Map_2048);

/// Which screen effects one quality level allows, and at what fraction of the screen they work.
struct PostSwitch {
    std::string Name;
    bool AdvanceFog = false;
    float AdvanceFogDownScale = 2;
    RaymarchQuality AdvFogQuality = RaymarchQuality::Low;
    bool AmbientOcclusion = false;
    float ScalableAoDownScale = 4;
    float AoBlurDownScale = 3;
    int AoSampleQuality = 0;
    bool AutoExposure = false;
    bool Bloom = false;
    float BloomDownScale = 4;
    bool BloomFastMode = true;
    bool ChromaticAberration = false;
    bool ChromaticFastMode = true;
    bool ColorGrading = false;
    bool DepthOfField = false;
    float DofDownScale = 4;
    float DofFilterDownScale = 4;
    int DofMaxBlurSize = 0;
    bool AffectOpaqueOnly = false;
    bool Grain = false;
    bool LensDistortion = false;
    bool MotionBlur = false;
    bool RadialBlur = false;
    float RadialDownScale = 2;
    bool SSReflection = false;
    PostMapSize ReflectMapSize = PostMapSize::Map_512;
    bool Vignette = false;

    void Describe(Schema& schema);
};

/// config/PostProcess_Config: a switch record per engine quality level, in level order.
class PostProcessQuality : public Asset {
public:
    /// Paths of the own effects' shaders and noise. A missing one turns its effect off.
    std::string AdvFogShader;
    std::string RadialBlurShader;
    std::string RadialRandomMap;
    std::string RaymarchRandomMap;
    std::string CloudNoise3d;
    std::vector<PostSwitch> QualityGroup;

    /// What the paths name, looked up at each refresh.
    struct Assets {
        std::shared_ptr<Engine::Shader> AdvFogShader;
        std::shared_ptr<Engine::Shader> RadialBlurShader;
        std::shared_ptr<Engine::Texture> RadialRandomMap;
        std::shared_ptr<Engine::Texture> RaymarchRandomMap;
        std::shared_ptr<Engine::Texture> CloudNoise3d;
    };
    Assets Loaded;

    void Describe(Schema& schema) override;
};

/// The screen effects that the quality level in force and this device allow. Colour grading, bloom and vignette are
/// drawn by the engine's stack, which skips them while they are not allowed; the height fog and the radial blur are
/// the game's own and test these flags themselves. The other switches are kept for effects this renderer does not
/// draw.
namespace PostUtility {

inline std::string _pathConfig = "config/PostProcess_Config";
inline std::shared_ptr<PostProcessQuality> postConfig;
inline PostSwitch qualitySwitch{};
inline int baseWidth = 1920;
inline bool isValid_AmbientOcclusion = false;
inline float downScale_Ao = 4, downScale_AoBlur = 3;
inline int sampleQuality_Ao = 0;
inline bool isValid_AutoExposure = false;
inline bool isValid_Bloom = false;
inline float downScale_Bloom = 4;
inline bool fastMode_Bloom = true;
inline bool isValid_ColorGrading = false;
inline bool isValid_ChromaticAberration = false;
inline bool fastMode_Chromatic = true;
inline bool isValid_DepthOfField = false;
inline float downScale_DepthOfField = 4, downScale_DofFilter = 4;
inline int sampleQuality_Dof = 0;
inline bool isOpaqueOnly_Dof = false;
inline bool isValid_Grain = false;
inline bool isValid_LensDistortion = false;
inline bool isValid_MotionBlur = false;
inline bool isValid_RadialBlur = false;
inline float downScale_RadialBlur = 2;
inline bool isValid_ScreenSpaceReflection = false;
inline int mapSize_Reflection = 512;
inline bool isValid_Vignette = false;
inline bool isValid_AdvFog = false;
inline float downScale_AdvFog = 2;
inline RaymarchQuality sampleQuality_AdvFog = RaymarchQuality::Low;
inline bool isRunning_AutoExposure = false;
inline int idQuality = 0;
inline bool isSupport_ComputeBuffer = false;

void RefreshConfig();
/// Hands the flags to the engine's stack; every effect stays off until a refresh allows it.
void ApplyToStack();

bool CheckSupport_ComputeShader();
bool Check_AdvFog(bool myOn);
bool IsValid_Texture3d(const std::shared_ptr<Engine::Texture>& myMap);
bool Check_AutoExposure(bool myOn);
bool Check_Dof(bool myOn);
bool Check_MotionBlur(bool myOn);
bool Check_RadialBlur(bool myOn);
bool Check_SSReflection(bool myOn);

} // namespace PostUtility

} // namespace Dravik::ZQ

/*
 * Connects the rendering code to the engine: it registers component and asset types together with
 * a loader for volume textures, and keeps the post effect switches up to date. StartRendering
 * refreshes the switches once and then again whenever a camera turns post-processing on, until the
 * shutdown hook ends this.
 */
#include "client/rendering/RenderingModule.h"

#include "client/rendering/FakeShadow.h"
#include "client/rendering/GlobalShaderCtrl.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/LightTags.h"
#include "client/rendering/ModelLight.h"
#include "client/rendering/Outline.h"
#include "client/rendering/PostUtility.h"
#include "client/rendering/Render3dToCanvas.h"
#include "client/rendering/ScreenEffects.h"
#include "client/rendering/ScreenPostEffects.h"
#include "client/rendering/ShaderPack.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace Dravik::ZQ {
namespace {

/// A 3D texture: "ZQV1", width, height and depth as little-endian 16-bit numbers, then RGBA slice by slice.
std::shared_ptr<Asset> LoadVolume(const Engine::AssetFile& file) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.Bytes.data());
    // Bytes 0x80 0x01 give 128 + 256 = 384. The unsigned type matters: as a signed char, 0x80
    // would be negative and spoil the result.
    const auto number = [bytes](size_t at) { return static_cast<int>(bytes[at] | bytes[at + 1] << 8); };
    // Four bytes of tag and three numbers of two bytes each. The size test below comes before any
    // number is read.
    constexpr size_t kHeader = 10;
    if (file.Bytes.size() < kHeader || file.Bytes.compare(0, 4, "ZQV1") != 0)
        throw std::runtime_error(file.Path + " is no volume");
    const int width = number(4), height = number(6), depth = number(8);
    // Widened before multiplying: three sides of 2048 already give 8,589,934,592, more than a
    // 32-bit int holds.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(depth) *
                        Engine::Texture::kBytesPerPixel;
    // Both a cut-off file and one with extra bytes are refused, so the pixel range copied below
    // ends exactly at the end of the file.
    if (file.Bytes.size() != kHeader + size)
        throw std::runtime_error(file.Path + " holds " + std::to_string(file.Bytes.size() - kHeader) +
                                 " bytes of pixels, not " + std::to_string(size));
    auto volume = Engine::Texture::CreateVolume(width, height, depth, {bytes + kHeader, bytes + kHeader + size});
    volume->SetSampling(Engine::TextureFilter::Bilinear, Engine::TextureWrap::Repeat);
    return volume;
}

/// A camera that begins to post-process draws by the switches of the quality in force.
void RefreshPostSwitches(Engine::Camera&) {
    // The camera is ignored because the switches are global, not kept per camera.
    PostUtility::RefreshConfig();
}

} // namespace

void RegisterRendering(Engine::TypeRegistry& types) {
    RegisterShaderElements(types);
    types.AddLoader<Engine::Texture>(".vol", LoadVolume);
    types.Add<AdvanceFog, RadialBlur, AnimeRadialBlur>();
    types
        .Add<ShaderPack, GlobalShaderManager, CameraShaderCtrl, GlobalShaderCtrl, GlobalShaderCopy, GlobalShaderTrigger,
             TagAdjustLight, TagAdjustReflection, MainLightTag, WeatherSwitch, PlanarReflectCamera, GrabScreenTex,
             EffectDistortLod, PostProcessQuality, FakeShadowConfig, FakeShadowDrawer, FakeShadowAnchor,
             OutlineCmdDrawer, OutlineCmdCam, OutlineCtrl, Canvas3dConfig, Render3dToCanvas, ModelLightCtrl,
             ModelLightTrigger, ModelLightReciever, ModelMainLight, UIModelLightViewer>();
}

void StartRendering() {
    PostUtility::RefreshConfig();
    // Removing first keeps a repeated start from subscribing the callback twice.
    Engine::Camera::OnPostProcessingEnabled.Remove(&RefreshPostSwitches);
    Engine::Camera::OnPostProcessingEnabled.Add(&RefreshPostSwitches);
    // The configuration belongs to the content, which goes at shutdown; a later start reads its own.
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        // If the callback stayed, a camera enabled later would make RefreshConfig look the config
        // up again.
        Engine::Camera::OnPostProcessingEnabled.Remove(&RefreshPostSwitches);
        PostUtility::postConfig = nullptr;
    });
}

} // namespace Dravik::ZQ

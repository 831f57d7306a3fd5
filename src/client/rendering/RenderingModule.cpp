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
#include "client/rendering/ShaderPack.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"

namespace Dravik::ZQ {

void RegisterRendering(Engine::TypeRegistry& types) {
    RegisterShaderElements(types);
    types.Add<ShaderPack, GlobalShaderManager, CameraShaderCtrl, GlobalShaderCtrl, GlobalShaderCopy,
              GlobalShaderTrigger, TagAdjustLight, MainLightTag, WeatherSwitch, PlanarReflectCamera, GrabScreenTex,
              EffectDistortLod, PostProcessQuality, FakeShadowConfig, FakeShadowDrawer, FakeShadowAnchor,
              OutlineCmdDrawer, OutlineCmdCam, OutlineCtrl, Canvas3dConfig, Render3dToCanvas, ModelLightCtrl,
              ModelLightTrigger, ModelLightReciever, ModelMainLight, UIModelLightViewer>();
}

void StartRendering() {
    PostUtility::RefreshConfig();
    // The configuration belongs to the content, which goes at shutdown; a later start reads its own.
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] { PostUtility::postConfig = nullptr; });
}

} // namespace Dravik::ZQ

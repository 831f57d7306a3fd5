#include "client/rendering/RenderingModule.h"

#include "client/rendering/GlobalShaderCtrl.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/LightTags.h"
#include "client/rendering/ScreenEffects.h"
#include "client/rendering/ShaderPack.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterRendering(Engine::TypeRegistry& types) {
    RegisterShaderElements(types);
    types
        .Add<ShaderPack, GlobalShaderManager, CameraShaderCtrl, GlobalShaderCtrl, GlobalShaderCopy, GlobalShaderTrigger,
             TagAdjustLight, MainLightTag, WeatherSwitch, PlanarReflectCamera, GrabScreenTex, EffectDistortLod>();
}

} // namespace Dravik::ZQ

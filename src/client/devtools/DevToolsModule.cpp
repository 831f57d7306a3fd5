/*
 * Adds the watermark and overlay components to the type registry; at start-up creates the
 * watermark, then fetches the ZQDebugInfo singleton.
 */
#include "client/devtools/DevToolsModule.h"

#include "client/devtools/WaterMark.h"
#include "client/devtools/ZQDebugInfo.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterDevTools(Engine::TypeRegistry& types) {
    types.Add<WaterMarkLabel, WaterMarkTexture, UIDebugShower, UIDebugShowObject>();
}

void StartDevTools() {
    CoreRuntimeInitializeUtility::Init();
    ZQDebugInfo::Instance();
}

} // namespace Dravik::ZQ

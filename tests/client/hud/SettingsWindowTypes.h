#pragma once

#include "client/assets/AssetsModule.h"
#include "client/devtools/DevToolsModule.h"
#include "client/input/InputModule.h"
#include "client/login/LoginModule.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/screens/store/StoreScreensModule.h"
#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"

namespace Dravik::ZQ {

/// The types of the in-battle settings scene, which the battle screen loads as it starts: its window, the header's
/// wallet through the store's item info, and the Developer tab with its menu of tool scenes.
inline void RegisterSettingsWindowTypes(Engine::TypeRegistry& types) {
    Engine::RegisterRender(types);
    Engine::RegisterAnimation(types);
    RegisterAssets(types);
    Engine::RegisterUI(types);
    Engine::RegisterAudio(types);
    UI::RegisterUIFramework(types);
    RegisterInput(types);
    RegisterSettingScreens(types);
    RegisterDevTools(types);
    RegisterTools(types);
    RegisterStoreScreens(types);
    RegisterLogin(types);
}

} // namespace Dravik::ZQ

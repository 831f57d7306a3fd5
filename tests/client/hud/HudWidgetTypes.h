#pragma once

#include "client/assets/AssetsModule.h"
#include "client/hud/HudModule.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"

namespace Dravik::ZQ {

/// The battle screen's widgets, with what they are drawn and animated with.
inline void RegisterHudWidgetTypes(Engine::TypeRegistry& types) {
    Engine::RegisterRender(types);
    Engine::RegisterAnimation(types);
    Engine::RegisterUI(types);
    RegisterAssets(types);
    UI::RegisterUIFramework(types);
    RegisterHud(types);
}

} // namespace Dravik::ZQ

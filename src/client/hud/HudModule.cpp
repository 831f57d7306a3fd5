#include "client/hud/HudModule.h"

#include "client/hud/BattleUIUpdateSystem.h"
#include "client/hud/MapUpdateSystem.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UIBattleInfo.h"
#include "client/hud/UIGameTime.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterHud(Engine::TypeRegistry& types) {
    types.Add<UIBattle, UIBattleInfo, UIGameTime, BattleUIUpdateSystem, MapUpdateSystem>();
}

} // namespace Dravik::ZQ

/*
 * Adds the types of the battle screen and its HUD widgets to the type registry through one call,
 * RegisterHud, which leaves the screen's own types to RegisterBattleScreen and then adds the
 * widgets group by group.
 */
#include "client/hud/HudModule.h"
#include "client/hud/KillFeed.h"

#include "client/hud/BattleScreenTypes.h"
#include "client/hud/BattleUIUpdateSystem.h"
#include "client/hud/ChargeBars.h"
#include "client/hud/Compass.h"
#include "client/hud/EnergyInfo.h"
#include "client/hud/MapUpdateSystem.h"
#include "client/hud/ObstacleHud.h"
#include "client/hud/PlayerHUD.h"
#include "client/hud/TargetWidgets.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UIBattleInfo.h"
#include "client/hud/UIBuffStateGroup.h"
#include "client/hud/UIFloatDamage.h"
#include "client/hud/UIFollowBase.h"
#include "client/hud/UIGameTime.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterHud(Engine::TypeRegistry& types) {
    RegisterBattleScreen(types);
    // These lists name the classes themselves, so a widget that is renamed or removed stops the
    // build here, while a new one that is left out of them builds without notice.
    types.Add<UIFollowBase, UIFloatItem, UIFloatDamage, PlayerInfo, PlayerHUD, PlayerHUDManager, UIBuffState,
              UIBuffStateGroup>();
    types.Add<KillLogItem, LeftInfoGroup, KillAnnounceItem, TopInfoGroup, InfoManager>();
    types.Add<CompassItem, CompassGroup, CompassGroupUpdateSystem, RingHintInfo>();
    types.Add<StunTimeItem, StunTimeItemManager, HitTargetTopInfo, UILockMark, UILockMarkManager>();
    types.Add<ObstacleHUDManager, ObstacleHintInfo>();
    types.Add<UIEnergyBar, EnergyInfo, UIBarWithPhase, UIActionChargeBar, UIInteractChargeBar>();
}

} // namespace Dravik::ZQ

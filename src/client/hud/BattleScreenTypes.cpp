/*
 * Adds the battle screen's types to the engine's type registry, in one function that keeps no
 * state. The calls are grouped roughly by panel, and a type is listed in just one of them. A new
 * battle screen type needs its header included above and its name in one of these lists.
 * AnimStateMachine, TweenAnimation and WaterMarkLabel, which the timing widgets look up on their
 * own objects, are not added here.
 */
#include "client/hud/BattleScreenTypes.h"

#include "client/hud/BattleButtons.h"
#include "client/hud/BattleTimingWidgets.h"
#include "client/hud/BattleUIUpdateSystem.h"
#include "client/hud/EndGameHUD.h"
#include "client/hud/EndGamePlayerCard.h"
#include "client/hud/EndGameRankScoreUI.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/GameOverUI.h"
#include "client/hud/GameViewMarks.h"
#include "client/hud/InteractEventHandler.h"
#include "client/hud/MapController.h"
#include "client/hud/MapMarks.h"
#include "client/hud/MapUpdateSystem.h"
#include "client/hud/MarkController.h"
#include "client/hud/PartyInfo.h"
#include "client/hud/PlayerActionChargeHandler.h"
#include "client/hud/ShopPanel.h"
#include "client/hud/ShopUIManager.h"
#include "client/hud/ShopUIUpdateSystem.h"
#include "client/hud/TreasurePanel.h"
#include "client/hud/TreasurePanelUpdateSystem.h"
#include "client/hud/TutorialDailog.h"
#include "client/hud/TutorialManager.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UIBattleInfo.h"
#include "client/hud/UIGameTime.h"
#include "client/hud/UISystemSettingInBattle.h"
#include "client/hud/UITimeLimitController.h"
#include "client/hud/WaitingInfo.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterBattleScreen(Engine::TypeRegistry& types) {
    types.Add<UIBattle, UIBattleInfo, UIGameTime, BattleUIUpdateSystem, MapUpdateSystem>();
    types.Add<GameOverUI, EndGameUI, EndGamePlayerCard, EndGameRankScoreUI, TutorialDailog, TutorialManager>();
    types.Add<TreasurePanel, TreasureUIListItem, TreasureUIShowItem, TreasurePanelUpdateSystem>();
    types.Add<ShopPanel, ShopItem, ShopButton, ShopEngery, ShopUIUpdateSystem, PlayerActionChargeHandler>();
    types.Add<InteractEventHandler>();
    types.Add<ShopUIManager, ShopCancelTrigger>();
    types.Add<PartyItem, PartyInfoManager, PartyInfoUpdateSystem, WaitingInfo>();
    types.Add<MarkController, MapController, MapMarkModule, MapIcon, FootprintController>();
    types.Add<GameViewMark, GameViewMarkController>();
    // These three share the header BattleTimingWidgets.h.
    types.Add<BattleOpenTween, ConnectWarning, DelayFrameShower>();
    // All but EndGameHUD come from BattleButtons.h. ZQSafeArea stands here under its own name,
    // apart from the engine's SafeArea that it derives from.
    types.Add<HandheldPlacement, ZQSafeArea, LockBtn, NextSpectatorButton, UIClickEffectInBattle, EndGameHUD>();
    types.Add<UITimeLimitController, UISystemSettingInBattle>();
}

} // namespace Dravik::ZQ

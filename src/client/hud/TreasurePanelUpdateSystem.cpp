/*
 * Compares the battle state with what was last shown and passes the differences on to the treasure
 * panel. PostUpdateClient first handles kills of the local player, then works out who holds what
 * and what lies in reach. The list is offered to the panel every frame, while the held treasures
 * are sent on change, using _shownTreasure and _localTreasure as memory.
 */
#include "client/hud/TreasurePanelUpdateSystem.h"

#include "battle/state/GameState.h"
#include "client/hud/TreasurePanel.h"
#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/LootItemViews.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

#include <vector>

namespace Dravik::ZQ {

// Null when there is no battle screen or it is of another type; looked up anew on each call, so no
// stale pointer is kept.
TreasurePanel* TreasurePanelUpdateSystem::Panel() {
    auto* screen = dynamic_cast<UIBattle*>(GetBattleManager().UIBattle());
    return screen ? screen->Treasure() : nullptr;
}

void TreasurePanelUpdateSystem::Reset(TreasurePanel& panel) {
    // The panel's start empties the badge and tells the overview that nothing is held.
    panel.Init();
    _shownTreasure = 0;
    _localTreasure = 0;
}

void TreasurePanelUpdateSystem::GameStartInitializeInternal() {
    // Cleared here too, because Reset is skipped when there is no panel yet.
    _shownTreasure = 0;
    _localTreasure = 0;
    if (TreasurePanel* panel = Panel())
        Reset(*panel);
}

void TreasurePanelUpdateSystem::PostUpdateClient() {
    TreasurePanel* panel = Panel();
    IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!panel || !session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t local = session->LocalPlayerIndex();
    if (!state.PlayerTransforms.HasIndex(local))
        return;
    // This runs before the scan below, so whatever the state still reports as held is compared
    // with 0 and shown again in the same frame.
    for (const KillEvent& kill : state.KillEventBuffer)
        if (kill.VictimPlayerIndex == local)
            Reset(*panel);

    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    int32_t localHeld = 0;
    int32_t watchedHeld = 0;
    for (const Entity entity : state.TreasureItemStore) {
        const auto treasure = state.TreasureItemStore.TryGetComponentData(entity);
        if (!treasure || treasure->Status != TreasureStatus::Occupied)
            continue;
        if (treasure->OccupiedPlayerIndex == local)
            localHeld = treasure->TreasureID;
        if (treasure->OccupiedPlayerIndex == watched)
            watchedHeld = treasure->TreasureID;
    }
    // Reach is measured from where the local player is seen, as the take-treasure button measures it.
    std::vector<TreasureItem> inReach;
    auto* controllers = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* controller = nullptr;
    if (controllers && controllers->TryGetPlayerController(local, controller) && controller)
        inReach = TreasureItemManager::GetTreasureInArea(controller->Owner().Position(), state.TreasureItemStore);
    // Without a controller the reach stays empty and the panel closes. A filled reach refreshes
    // the rows but does not open the panel.
    if (inReach.empty())
        panel->OpenClosePanel(false);
    else
        panel->SetTreasureUIList(inReach);
    // Sending on change keeps the badge's tween from restarting every frame: holdings of 0, 7, 7,
    // 0 give two calls, one with 7 and one with 0.
    if (watchedHeld != _shownTreasure) {
        _shownTreasure = watchedHeld;
        panel->SetCurrentTreasure(watchedHeld);
    }
    if (localHeld != _localTreasure) {
        _localTreasure = localHeld;
        MessageManager::Broadcast(TreasurePanel::ChangeSettingTreasure, localHeld);
    }
}

} // namespace Dravik::ZQ

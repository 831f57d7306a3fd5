/*
 * Copies battle state into the battle screen's shop, one way only. The start hook builds the
 * complete slot and energy setup for the local player; after that each client update pushes
 * changes for the spectated player, who may be someone else. Cooldowns and the recovery frame are
 * polled, while energy and item uses are driven by the state's event buffers. Both paths give up
 * quietly without a battle screen, a session or a currency entry for the player.
 */
#include "client/hud/ShopUIUpdateSystem.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/ItemData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "client/hud/ShopPanel.h"
#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"

namespace Dravik::ZQ {

namespace {

// Null when the battle's UI is of another type, which both callers check.
UIBattle* ScreenOf(BattleManager& battle) {
    return dynamic_cast<UIBattle*>(battle.UIBattle());
}

} // namespace

void ShopUIUpdateSystem::GameStartInitializeInternal() {
    BattleManager& battle = GetBattleManager();
    UIBattle* screen = ScreenOf(battle);
    IGameSession* session = battle.ActiveGameSession();
    if (!screen || !session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t local = session->LocalPlayerIndex();
    if (!state.PlayerCurrencies.HasIndex(local))
        return;
    ShopInitializeData data;
    for (int32_t slot = 0; slot < state.Setting->PlayerItemSlotCount; ++slot) {
        // The setting decides how many slots there are. A slot beyond the state's columns gets -1,
        // the mark of an empty slot.
        const int32_t id =
            slot < state.PlayerItemSlotStates.Columns() ? state.PlayerItemSlotStates(local, slot).ItemID : -1;
        data.ItemIDs.push_back(id);
        const ItemData* item = id >= 0 ? StaticDataManagerHelper::TryGetItemData(id) : nullptr;
        // Pushed even for an empty slot or an unknown id, so that ItemIDs and CooldownFrames keep
        // the same length and share the slot as index.
        data.CooldownFrames.push_back(item ? static_cast<int32_t>(item->Cooldown.LogicFrame()) : 0);
    }
    data.CurEnergy = state.PlayerCurrencies[local];
    data.MaxEnergy = state.Setting->MaximumCurrency;
    data.RecoveryFrame = static_cast<int32_t>(state.Setting->CurrencyRecoveryFrame.LogicFrame());
    screen->InitializeShop(data);
}

void ShopUIUpdateSystem::PostUpdateClient() {
    BattleManager& battle = GetBattleManager();
    UIBattle* screen = ScreenOf(battle);
    IGameSession* session = battle.ActiveGameSession();
    if (!screen || !session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t watched = battle.SpectatingPlayerIndex();
    if (!state.PlayerCurrencies.HasIndex(watched))
        return;
    const int32_t slots = state.Setting->PlayerItemSlotCount;
    for (int32_t slot = 0; slot < slots; ++slot) {
        // Cooldowns lie in one flat array, player after player. With 4 slots, slot 1 of player 2
        // is at 1 + 2 * 4 = 9.
        const int32_t at = slot + watched * slots;
        if (state.PlayerItemCoolDowns.HasIndex(at))
            screen->UpdateShopCoolDown(slot, state.PlayerItemCoolDowns[at]);
    }
    for (const CurrencyEvent& currency : state.CurrencyEventBuffer) {
        // The event only signals a change; the amount is read from the state, so several events in
        // one buffer all show the same current energy.
        if (currency.PlayerIndex == watched)
            screen->UpdateShopEnergy(state.PlayerCurrencies[watched]);
    }
    // A failed use is explained over the watched player, so a player without a view hears nothing. Why an item did
    // nothing is the player's own to hear: a spectator is not told the refusals of the player it watches.
    PlayerController* view = nullptr;
    auto* players = battle.TryGetUpdateSystem<PlayerControllerManager>();
    const bool watchesSelf = watched == battle.LocalPlayerIndex();
    for (const UseItemEvent& use : state.UseItemEventBuffer) {
        // Successful uses still pass for a spectator.
        if (use.UseResult != UseItemEvent::Result::Success && !watchesSelf)
            continue;
        if (use.PlayerIndex == watched && players && players->TryGetPlayerController(watched, view) && view)
            screen->UpdateShopItem(use, &view->TextAnchor());
    }
    if (state.PlayerCurrencyStates.HasIndex(watched))
        screen->UpdateEnergyFrame(state.PlayerCurrencyStates[watched].Frame);
}

} // namespace Dravik::ZQ

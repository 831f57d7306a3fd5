/*
 * Plays effects for two kinds of game state events: hits, at a point in the world, and loot, on
 * the player who picked it up. Both handlers copy the state's buffer into their queue and do the
 * playing in Process. A hit is decided in two steps, since the dummy has to be moved to the
 * contact point first and can only be asked about its visibility later. Loot is shown only for the
 * watched player, as a floating text, an effect or both.
 */
#include "client/view/EffectEventHandlers.h"

#include "client/battlescreen/FloatDamageInfo.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/VectorHelper.h"
#include "client/settings/DummyLOD.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/math/Rotation.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableHitData;
using Gameplay::ZQ::GameData::ScriptableLootItemData;

} // namespace

void HitEffectEventHandler::Describe(Engine::Schema& schema) {
    schema("Dummy", _dummy)("VisibleDistanceBand", _visibleDistanceBand);
}

void HitEffectEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::HitEffectEvent& hit : gameState.HitEffectEventBuffer)
        EnqueueEvent(hit);
}

void HitEffectEventHandler::Process(const GameCore::HitEffectEvent& hit) {
    ScriptableHitData* data = nullptr;
    // A hit without an effect ends here, before the dummy is woken or moved.
    if (!DataTable::TryGetData(hit.HitDataID, data) || data->EditorData.OnHitEffect.IsNullOrEmpty() || !_dummy)
        return;
    auto pack = Engine::Resources::Find<EffectPack>(data->EditorData.OnHitEffect.Address);
    if (!pack)
        return;
    if (!_dummy->Owner().IsActive())
        _dummy->Owner().SetActive(true);
    const Vec3 contact = VectorHelper::ToVector3(hit.ContactPos);
    _dummy->UpdatePosition(contact);
    // Every hit of this update is judged with the dummy where the last one put it.
    const Quat rotation = LookRotation(VectorHelper::ToVector3(hit.HitDirection));
    // Everything is captured by value because the action runs after Process has returned. The
    // dummy is checked again for the same reason.
    DelayDoHelper::DelayDoAction(
        [dummy = _dummy, band = _visibleDistanceBand, pack = std::move(pack), contact, rotation] {
            // Bands count upward with distance, and the limit itself still plays: with a limit of
            // 2, band 2 passes and band 3 does not.
            if (dummy && dummy->DistanceBand() <= band && dummy->IsVisible())
                EffectHelper::PlayEffect(contact, rotation, pack);
        });
}

void LootItemLootedEffectEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::LootItemEvent& loot : gameState.LootItemEventBuffer)
        EnqueueEvent(loot);
}

void LootItemLootedEffectEventHandler::Rollback(int64_t /*rollbackFrame*/) {
    // Reads the loot buffer of the session's current state again, so that its events are offered
    // to the queue once more.
    if (IGameSession* session = Session())
        FetchEventFromGameState(session->GameState());
}

// The buffer holds other loot events as well; those are turned away here, so Process can assume a
// pick-up.
bool LootItemLootedEffectEventHandler::CanEventEnqueue(const GameCore::LootItemEvent& loot) {
    return loot.Type == GameCore::LootEventType::Looted;
}

void LootItemLootedEffectEventHandler::Process(const GameCore::LootItemEvent& loot) {
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    // Other players' loot is dropped at this point and not when it is enqueued, so the check uses
    // the player who is watched when the event is processed.
    if (loot.PlayerIndex != GetBattleManager().SpectatingPlayerIndex() || !players)
        return;
    PlayerController* view = nullptr;
    ScriptableLootItemData* data = nullptr;
    if (!players->TryGetPlayerController(loot.PlayerIndex, view) || !DataTable::TryGetData(loot.LootItemDataID, data))
        return;
    const auto& editor = data->EditorData;
    std::string text;
    // A text that cannot be localized drops only the message; the effect below does not depend on
    // it.
    if (editor.ShowFloatDamage && UI::LocalizeUtility::TryGetLocalize(editor.FloatDamageLocalizeID, text)) {
        auto info = std::make_shared<UIFloatDamageInfo>();
        info->Message = std::move(text);
        info->MessageColor = Gameplay::ZQ::GameData::ToColor(editor.FloatDamageColor);
        // The message points at the anchor of the player's view, not at a fixed position.
        info->StartTransform = &view->TextAnchor();
        info->DamageType = FloatDamageType::LootItem;
        MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
    }
    if (editor.LootItemOnGetFXPack.IsNullOrEmpty())
        return;
    if (auto pack = Engine::Resources::Find<EffectPack>(data->EditorData.LootItemOnGetFXPack.Address))
        EffectHelper::PlayEffect(view->Owner(), std::move(pack), {.Speed = view->EffectPlaybackSpeed()});
}

} // namespace Dravik::ZQ

/*
 * Turns two kinds of battle event, item charging and refused interactions, into messages for the
 * battle screen. Both handlers hand the events of the game state to their base through
 * EnqueueEvent and act on them in Process, where those of players other than the watched one are
 * dropped. Charging also keeps a callback that reports progress on every PostUpdateClient until
 * the charge ends or the watched player changes.
 */
#include "client/view/ItemEventHandlers.h"

#include "client/battlescreen/FloatDamageInfo.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Schema.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

// ---- ItemChargingEventHandler ----

void ItemChargingEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::ItemChargingEvent& charging : gameState.ChargingEvent)
        EnqueueEvent(charging);
}

void ItemChargingEventHandler::Process(const GameCore::ItemChargingEvent& gameEvent) {
    if (gameEvent.PlayerIndex == GetBattleManager().SpectatingPlayerIndex())
        OnItemChargingEvent(gameEvent.State);
}

void ItemChargingEventHandler::OnItemChargingEvent(GameCore::ItemChargingEvent::ChargingState state) {
    using State = GameCore::ItemChargingEvent::ChargingState;
    // The slot and the needed frames are read from the watched player's state at the moment of
    // processing. If there is no session or the index is out of range, no start is announced and
    // no callback is set.
    if (state == State::StartCharging) {
        const IGameSession* session = Session();
        const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
        if (!session || watched < 0 || watched >= session->GameState().PlayerItemChargingStates.Length())
            return;
        const GameCore::ItemChargingState& charging = session->GameState().PlayerItemChargingStates[watched];
        ShopMessages::StartItemCharging(charging.UsingSlotIndex, charging.RequiredFrames);
        // A set callback doubles as the mark that a charge is on show, which is what
        // IsShowingCharge reads.
        _updateChargingUI = [this] { ItemCharging(); };
        return;
    }
    // Every state other than StartCharging ends the display; the flag is true only for
    // FailedCharging.
    ShopMessages::EndItemCharging(state == State::FailedCharging);
    _updateChargingUI = nullptr;
}

void ItemChargingEventHandler::ItemCharging() {
    const IGameSession* session = Session();
    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    // Checked anew on each call, since the session and the watched player are fetched again and
    // may differ from those at the start.
    if (!session || watched < 0 || watched >= session->GameState().PlayerItemChargingStates.Length())
        return;
    ShopMessages::ItemCharging(session->GameState().PlayerItemChargingStates[watched].ChargedFrames);
}

void ItemChargingEventHandler::PostUpdateClient() {
    GameEventHandlerBase::PostUpdateClient();
    // A start processed just now shows its first progress in the same frame.
    if (_updateChargingUI)
        _updateChargingUI();
}

void ItemChargingEventHandler::UpdateSpectatingPlayerChange(int32_t /*spectatingPlayerindex*/,
                                                            const GameCore::GameState& /*gameState*/) {
    // Sent whether or not a charge was on show. False means the bar closes without counting as a
    // failed charge.
    ShopMessages::EndItemCharging(false);
    _updateChargingUI = nullptr;
}

// ---- NotInteractableEventHandler ----

void NotInteractableEventHandler::Describe(Engine::Schema& schema) {
    // The ids can be set from asset data. With the defaults, closed, cooling and missing soul
    // share one text and only occupied has its own.
    schema("ClosedMessageID", _closedMessageID)("CoolingMessageID", _coolingMessageID);
    schema("DoesNotHaveSoulMessageID", _doesNotHaveSoulMessageID)("OccupiedMessageID", _occupiedMessageID);
}

void NotInteractableEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::NotInteractableEvent& refused : gameState.NotInteractableEventBuffer)
        EnqueueEvent(refused);
}

int32_t NotInteractableEventHandler::MessageID(GameCore::NotInteractableReason reason) const {
    switch (reason) {
    case GameCore::NotInteractableReason::Closed: return _closedMessageID;
    case GameCore::NotInteractableReason::Occupied: return _occupiedMessageID;
    case GameCore::NotInteractableReason::DoesNotHaveSoul: return _doesNotHaveSoulMessageID;
    case GameCore::NotInteractableReason::Cooling: return _coolingMessageID;
    // Reasons without a text, such as OK, give 0, which the caller takes as nothing to look up.
    default: return 0;
    }
}

void NotInteractableEventHandler::HandleInteractPlay(const GameCore::NotInteractableEvent& gameEvent) {
    // Why a point refused is the player's own to hear: a spectator is not told the refusals of the player it watches.
    const BattleManager& battle = GetBattleManager();
    // With local player 2 watching player 4, an event for 4 passes the first test and fails the
    // second, while one for 2 already fails the first.
    if (gameEvent.PlayerIndex != battle.SpectatingPlayerIndex() || gameEvent.PlayerIndex != battle.LocalPlayerIndex())
        return;
    std::string text;
    // Both an id of 0 and a failed lookup leave the text empty.
    if (const int32_t id = MessageID(gameEvent.Reason); id != 0 && !UI::LocalizeUtility::TryGetLocalize(id, text))
        text.clear();
    // The hint starts at the player's text anchor, so without a view for that player none is sent.
    const auto* players = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* view = nullptr;
    if (!players || !players->TryGetPlayerController(gameEvent.PlayerIndex, view) || !view)
        return;
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Message = text;
    info->StartTransform = &view->TextAnchor();
    info->ShowImmediately = false;
    info->DamageType = FloatDamageType::APHint;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
}

} // namespace Dravik::ZQ

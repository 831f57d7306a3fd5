#pragma once

#include "battle/state/events/ItemEvents.h"
#include "battle/state/events/WorldEvents.h"
#include "client/view/GameEventHandlerBase.h"

#include <functional>

namespace Dravik::ZQ {

/// Drives the shop panel's charging bar while the watched player charges a battle item: from the start event, once an
/// engine frame from the state, until the end event or a change of the watched player.
class ItemChargingEventHandler final : public GameEventHandlerBase<GameCore::ItemChargingEvent> {
public:
    void PostUpdateClient() override;
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerindex, const GameCore::GameState& gameState) override;
    bool IsShowingCharge() const { return static_cast<bool>(_updateChargingUI); }

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::ItemChargingEvent& gameEvent) override;

private:
    void OnItemChargingEvent(GameCore::ItemChargingEvent::ChargingState state);
    void ItemCharging();

    std::function<void()> _updateChargingUI;
};

/// Tells the player in a floating hint why an interact point refused them, while they watch themselves.
class NotInteractableEventHandler final : public GameEventHandlerBase<GameCore::NotInteractableEvent> {
public:
    /// The hint's text id for a reason; 0 for a reason that has none.
    int32_t MessageID(GameCore::NotInteractableReason reason) const;

    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::NotInteractableEvent& gameEvent) override { HandleInteractPlay(gameEvent); }

private:
    void HandleInteractPlay(const GameCore::NotInteractableEvent& gameEvent);

    int32_t _closedMessageID = 89916000;
    int32_t _coolingMessageID = 89916000;
    int32_t _doesNotHaveSoulMessageID = 89916000;
    int32_t _occupiedMessageID = 89916001;
};

} // namespace Dravik::ZQ

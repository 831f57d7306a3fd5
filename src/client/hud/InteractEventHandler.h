#pragma once

#include "battle/state/events/WorldEvents.h"
#include "client/view/GameEventHandlerBase.h"

#include <functional>
#include <string>

namespace Dravik::ZQ {

class InteractPointManager;
class SoulManager;

/// Plays interact events on the points, on the souls being brought back and on the charge bar, keeps the points'
/// triggers in step, and shows the interact button for the point the local player stands at.
class InteractEventHandler final : public GameEventHandlerBase<GameCore::InteractEvent> {
public:
    void PostUpdateClient() override;
    /// A charge of the player watched before ends on the bar as if it had been completed; the bar of the player
    /// watched still goes on.
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, const GameCore::GameState& gameState) override;
    /// Whether the charge bar follows the watched player's charge frame by frame.
    bool IsShowingCharge() const { return static_cast<bool>(_updateChargingUI); }
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::InteractEvent& gameEvent) override;

private:
    void HandleInteractPlay(const GameCore::InteractEvent& gameEvent);
    void OnInteractChargingEvent(const GameCore::InteractEvent& gameEvent);
    void InteractCharging();
    /// The charge bar's title for this event: for a resurrection, the names of the players it brings back.
    std::string ChargeTitle(const GameCore::InteractEvent& gameEvent);
    void UpdateInteractButton(const GameCore::GameState& state);

    Engine::Ref<InteractPointManager> _interactPointManager;
    Engine::Ref<SoulManager> _soulManager;
    std::function<void()> _updateChargingUI;
    /// The watched player whose charge the bar follows while `_updateChargingUI` is set.
    int32_t _chargingPlayerIndex = -1;
};

} // namespace Dravik::ZQ

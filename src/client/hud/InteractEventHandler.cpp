/*
 * Turns the game state's interact events into what the player sees. Events are queued from the
 * state's buffer, and Process plays each one on the interact points, the charge bar and, for a
 * resurrect point, on the shader, avatar and soul of every target. PostUpdateClient then refreshes
 * the running charge, the points and the interact button from the current state. _updateChargingUI
 * ties the two paths together: it is set while a charge of the watched player is on show and empty
 * otherwise.
 */
#include "client/hud/InteractEventHandler.h"

#include "battle/data/MapData.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/VectorHelper.h"
#include "client/hud/ChargeBars.h"
#include "client/hud/GameOverUI.h"
#include "client/hud/UIBattle.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/view/InteractViews.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerFadeEffects.h"
#include "client/view/PlayerShaderStack.h"
#include "client/view/SoulViews.h"
#include "engine/assets/Schema.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Dravik::ZQ {

void InteractEventHandler::Describe(Engine::Schema& schema) {
    schema("InteractPointManager", _interactPointManager)("SoulManager", _soulManager);
}

void InteractEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::InteractEvent& interactEvent : gameState.InteractEventBuffer)
        EnqueueEvent(interactEvent);
}

void InteractEventHandler::Process(const GameCore::InteractEvent& gameEvent) {
    HandleInteractPlay(gameEvent);
}

void InteractEventHandler::HandleInteractPlay(const GameCore::InteractEvent& gameEvent) {
    if (_interactPointManager)
        _interactPointManager->PlayInteractEvent(gameEvent);
    // The charging code takes every type but Start as the end of a charge, so a Reopen must not
    // reach it. It changes nothing on the targets below either.
    if (gameEvent.Type != GameCore::InteractEventType::Reopen)
        OnInteractChargingEvent(gameEvent);
    if (gameEvent.InteractTargetType != GameCore::InteractTargetType::ResurrectPoint)
        return;
    IGameSession* session = Session();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    auto* players = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    int32_t slot = 0;
    for (const int32_t owner : gameEvent.ResurrectingTarget) {
        // Counted at the top of the loop, so that a target skipped further down still uses up its
        // slot: with targets 4 and 7, player 7 gets position 1 whatever happens to player 4.
        const int32_t i = slot++;
        PlayerController* view = nullptr;
        PlayerDeathFadeEffectController* fade = nullptr;
        ResurrectShaderController* look = nullptr;
        if (players && players->TryGetPlayerController(owner, view) && view && view->TryGetPlayerComponent(look) &&
            look) {
            if (gameEvent.Type == GameCore::InteractEventType::Start)
                look->SetResurrectStart(gameEvent.Frame, gameEvent.EndFrame, true);
            else if (gameEvent.Type != GameCore::InteractEventType::Reopen)
                look->SetResurrectEnd(gameEvent.Frame, gameEvent.Type == GameCore::InteractEventType::Success);
        }
        if (players && players->TryGetPlayerController(owner, view) && view && view->TryGetPlayerComponent(fade) &&
            fade) {
            // The avatar shows from the start of the charge and stays after a success; only a
            // failure hides it again.
            if (gameEvent.Type == GameCore::InteractEventType::Fail)
                fade->HideAvatar(false);
            else if (gameEvent.Type != GameCore::InteractEventType::Reopen)
                fade->ShowAvatar();
        }
        if (!_soulManager)
            continue;
        if (gameEvent.Type == GameCore::InteractEventType::Start) {
            // Here the target's map data is an index into the map's resurrect points. An index out
            // of range, or more targets than the point has positions, starts no soul for that
            // target.
            const int32_t point = gameEvent.InteractTargetMapData;
            if (point < 0 || point >= state.Map->ResurrectPoints.Length())
                continue;
            const auto& positions = state.Map->ResurrectPoints[point].ResurrectPositions;
            if (i < positions.Length())
                _soulManager->StartResurrectSoul(owner, VectorHelper::ToVector3(positions[i]));
        } else if (gameEvent.Type != GameCore::InteractEventType::Reopen) {
            _soulManager->StopResurrectSoul(owner);
        }
    }
}

std::string InteractEventHandler::ChargeTitle(const GameCore::InteractEvent& gameEvent) {
    std::string title = UIInteractChargeBar::GetTitleLocalization(gameEvent.InteractTargetType);
    if (gameEvent.InteractTargetType != GameCore::InteractTargetType::ResurrectPoint)
        return title;
    std::vector<std::string> names;
    IGameSession* session = Session();
    for (const int32_t target : gameEvent.ResurrectingTarget) {
        // A target without player data, or without a name, adds an empty string, so the list keeps
        // one entry per target in the order of the event.
        if (session && target >= 0 && static_cast<size_t>(target) < session->PlayerCustomDatas().size())
            names.push_back(session->PlayerCustomDatas()[static_cast<size_t>(target)].Name.value_or(""));
        else
            names.emplace_back();
    }
    // A player's name is an argument of the pattern, never a part of it.
    return FormatText(title, UI::LocalizeUtility::JoinList(names));
}

void InteractEventHandler::OnInteractChargingEvent(const GameCore::InteractEvent& gameEvent) {
    BattleManager& battle = GetBattleManager();
    const bool started = gameEvent.Type == GameCore::InteractEventType::Start;
    // The charge bar belongs to the player being watched, who need not be the local one.
    if (gameEvent.PlayerIndex == battle.SpectatingPlayerIndex()) {
        if (started) {
            // Frames 100 to 190 give a charge of 90. An end before the start gives 0, and the
            // upper bound keeps the cast to 32 bits from changing the value.
            const int64_t frames =
                std::clamp<int64_t>(gameEvent.EndFrame - gameEvent.Frame, 0, std::numeric_limits<int32_t>::max());
            UIInteractChargeBar::StartInteractCharging(ChargeTitle(gameEvent), static_cast<int32_t>(frames));
            if (!_updateChargingUI)
                _updateChargingUI = [this] { InteractCharging(); };
            _chargingPlayerIndex = gameEvent.PlayerIndex;
        } else {
            UIInteractChargeBar::EndInteractCharging(gameEvent.Type == GameCore::InteractEventType::Fail);
            // Stops the updates from PostUpdateClient, which would otherwise go on feeding a bar
            // that has ended.
            _updateChargingUI = nullptr;
        }
    }
    const auto& targets = gameEvent.ResurrectingTarget;
    // The game-over screen follows the local player as a target of the resurrection, whoever is
    // charging and whoever is being watched.
    if (std::find(targets.begin(), targets.end(), battle.LocalPlayerIndex()) == targets.end())
        return;
    if (started)
        GameOverUI::ResurrectStart();
    else
        GameOverUI::ResurrectEnd();
}

void InteractEventHandler::InteractCharging() {
    IGameSession* session = Session();
    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    // The watched player may have no charging state, and then the bar keeps its last value.
    if (!session || !session->GameState().PlayerInteractChargingStates.HasIndex(watched))
        return;
    UIInteractChargeBar::InteractCharging(session->GameState().PlayerInteractChargingStates[watched].ChargedFrames);
}

void InteractEventHandler::UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex,
                                                        const GameCore::GameState& /*gameState*/) {
    // A switch that lands on the player already watched, the only teammate left to watch, changes nothing.
    if (_updateChargingUI && spectatingPlayerIndex == _chargingPlayerIndex)
        return;
    // The charge on show belonged to another player, so the bar ends without counting as failed.
    // _chargingPlayerIndex can keep its old value, as it is read only while _updateChargingUI is
    // set.
    UIInteractChargeBar::EndInteractCharging(false);
    _updateChargingUI = nullptr;
}

void InteractEventHandler::UpdateInteractButton(const GameCore::GameState& state) {
    // Needs _interactPointManager, which PostUpdateClient checks before it calls this.
    IUIBattle* ui = GetBattleManager().UIBattle();
    if (!ui)
        return;
    const int32_t local = GetBattleManager().LocalPlayerIndex();
    // The first point in store order that has the local player in range; one without its trigger yet is not shown.
    std::optional<GameCore::Entity> found;
    for (const GameCore::Entity entity : state.InteractPointStore) {
        const auto point = state.InteractPointStore.TryGetComponentData(entity);
        if (point && _interactPointManager->Find(entity) && point->CheckPlayerInRange(local)) {
            found = entity;
            break;
        }
    }
    ui->SetButtonShown(UIBattle::MobileInteractButtonIndex, found.has_value());
    if (!found)
        return;
    GameCore::InteractTargetType type{};
    GameCore::NotInteractableReason reason{};
    int32_t cooldownFrame = 0;
    // Being in range is enough to show the button. Whether the point can be used now is settled
    // here, and the reason and cooldown go to the button's message.
    _interactPointManager->CheckInteractable(local, state, *found, type, reason, cooldownFrame);
    ui->SetInteractButtonMessage(type, reason, cooldownFrame);
}

void InteractEventHandler::PostUpdateClient() {
    GameEventHandlerBase::PostUpdateClient();
    if (_updateChargingUI)
        _updateChargingUI();
    IGameSession* session = Session();
    if (!session || !_interactPointManager)
        return;
    const GameCore::GameState& state = session->GameState();
    // A negative id means that the map is not set yet; it is taken from the state once, before the
    // first update of the points.
    if (_interactPointManager->MapID < 0)
        _interactPointManager->MapID = state.Map->MapID;
    // Runs before the button's update, which shows only points that the manager can already find.
    _interactPointManager->UpdateInteractPoint(state.InteractPointStore);
    UpdateInteractButton(state);
}

} // namespace Dravik::ZQ

/*
 * Passes the watched player's current action to the charge bar after each client update: its
 * charge phases, how far the action has run and whether the bar is to show. It keeps no state of
 * its own, and leaves the bar untouched when there is no session, no action state for the watched
 * player or no data for the action.
 */
#include "client/hud/PlayerActionChargeHandler.h"

#include "battle/state/GameState.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/hud/ChargeBars.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "foundation/logging/Log.h"

#include <vector>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableActionData;

void PlayerActionChargeHandler::PostUpdateClient() {
    BattleManager& battle = GetBattleManager();
    IGameSession* session = battle.ActiveGameSession();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t watched = battle.SpectatingPlayerIndex();
    if (!state.PlayerActionStates.HasIndex(watched))
        return;
    const GameCore::ActionState& action = state.PlayerActionStates[watched];
    ScriptableActionData* data = nullptr;
    if (!DataTable::TryGetData(action.ActionDataID, data))
        return;
    // An action that asks for the bar but names no phase to fill it is authored wrong.
    if (data->EditorData.ShowChargeBar && data->EditorData.ChargePhases.empty()) {
        FuncError("ChargePhases is Null in ActionData. ActionDataID: {0}", action.ActionDataID);
        return;
    }
    // An action that neither shows the bar nor has phases still gets this far, so UpdateBar is
    // called with an empty list and a false show flag.
    std::vector<int32_t> phases;
    phases.reserve(data->EditorData.ChargePhases.size());
    for (const auto& phase : data->EditorData.ChargePhases)
        phases.push_back(static_cast<int32_t>(phase.LogicFrame()));
    UIActionChargeBar::UpdateBar(phases, action.FrameInAction, data->EditorData.ShowChargeBar);
}

} // namespace Dravik::ZQ

#include "client/hud/TreasurePanelUpdateSystem.h"

#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "client/hud/TreasurePanel.h"
#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"

#include <vector>

namespace Dravik::ZQ {

TreasurePanel* TreasurePanelUpdateSystem::Panel() {
    auto* screen = dynamic_cast<UIBattle*>(GetBattleManager().UIBattle());
    return screen ? screen->Treasure() : nullptr;
}

void TreasurePanelUpdateSystem::GameStartInitializeInternal() {
    _heldTreasure = 0;
    if (TreasurePanel* panel = Panel())
        panel->Init();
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
    for (const KillEvent& kill : state.KillEventBuffer) {
        if (kill.VictimPlayerIndex == local) {
            _heldTreasure = 0;
            panel->Init();
        }
    }

    const FixVec3 position = state.PlayerTransforms[local].Position;
    std::vector<TreasureItem> inReach;
    int32_t held = 0;
    for (const Entity entity : state.TreasureItemStore) {
        const auto treasure = state.TreasureItemStore.TryGetComponentData(entity);
        if (!treasure)
            continue;
        if (treasure->Status == TreasureStatus::Occupied && treasure->OccupiedPlayerIndex == local)
            held = treasure->TreasureID;
        const TreasureData* data = StaticDataManagerHelper::TryGetTreasureData(treasure->TreasureID);
        if (treasure->Status != TreasureStatus::Opened || !data)
            continue;
        const float dx = static_cast<float>(treasure->Position.X - position.X);
        const float dz = static_cast<float>(treasure->Position.Z - position.Z);
        if (dx * dx + dz * dz <= data->Radius * data->Radius)
            inReach.push_back(*treasure);
    }
    if (inReach.empty())
        panel->OpenClosePanel(false);
    else
        panel->SetTreasureUIList(inReach);
    if (held != _heldTreasure) {
        _heldTreasure = held;
        panel->SetCurrentTreasure(held);
    }
}

} // namespace Dravik::ZQ

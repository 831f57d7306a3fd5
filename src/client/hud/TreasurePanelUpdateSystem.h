#pragma once

#include "client/session/ClientUpdateSystem.h"

#include <cstdint>

namespace Dravik::ZQ {

class TreasurePanel;

/// Feeds the treasure panel from the shown battle every frame: the treasures lying within reach of the local player,
/// or a closed panel when there are none; the treasure the watched player holds in the held badge, which empties as
/// soon as its carrier drops it or falls, and after a rollback or a resync took the taking back; the local player's
/// held treasure to the settings overview; and a reset at the start and when the local player is killed.
class TreasurePanelUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;

protected:
    void GameStartInitializeInternal() override;

private:
    TreasurePanel* Panel();
    void Reset(TreasurePanel& panel);

    /// What the held badge shows, and what the overview was last told the local player holds; 0 is none.
    int32_t _shownTreasure = 0;
    int32_t _localTreasure = 0;
};

} // namespace Dravik::ZQ

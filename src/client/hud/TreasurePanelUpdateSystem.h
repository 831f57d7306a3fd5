#pragma once

#include "client/session/ClientUpdateSystem.h"

#include <cstdint>

namespace Dravik::ZQ {

class TreasurePanel;

/// Feeds the treasure panel from the shown battle: the treasures lying within reach of the local player, or a closed
/// panel when there are none; the treasure the player holds; and a reset at the start and when the player is killed.
class TreasurePanelUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;

protected:
    void GameStartInitializeInternal() override;

private:
    TreasurePanel* Panel();

    int32_t _heldTreasure = 0;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/session/ClientUpdateSystem.h"

namespace Dravik::ZQ {

/// Feeds the charge bar from the watched player's action: its charge phases and how far into the action it is.
class PlayerActionChargeHandler final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;
    // The bar follows the watched player on the next post-update.
    void UpdateSpectatingPlayerChange(int32_t, const GameCore::GameState&) override {}
};

} // namespace Dravik::ZQ

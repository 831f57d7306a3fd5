#pragma once

#include "client/session/ClientUpdateSystem.h"

namespace Dravik::ZQ {

/// Feeds the in-battle shop from the shown battle: the local player's slots at the start, and every frame the watched
/// player's cooldowns, energy, item uses and energy recovery.
class ShopUIUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;

protected:
    void GameStartInitializeInternal() override;
};

} // namespace Dravik::ZQ

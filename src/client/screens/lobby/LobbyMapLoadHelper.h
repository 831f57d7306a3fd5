#pragma once

#include "client/flow/GameStateEvent.h"

#include <string>

namespace Dravik::ZQ {

/// The lobby's loading step: loads the salon map on top of the lobby's scenes, makes it the active scene, settles the
/// lobby's character and asks the lobby's feature systems for the player's battle items, outfits and unlocks. The
/// requests go out even when the map is missing.
class LobbyMapLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

    const std::string& MapName() const { return _mapName; }

private:
    std::string _mapName = "SalonMap";
    /// Must already be loaded, as one of the state's scenes.
    std::string _characterShowName = "CharacterShowcase";
};

} // namespace Dravik::ZQ

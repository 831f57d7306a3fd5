#pragma once

#include "battle/game/DefaultGameStateCreateParameter.h"
#include "battle/state/GameState.h"

#include <memory>

namespace Dravik::ZQ::GameCore {

/// Makes the state that a battle starts from. The same parameter and design data give every participant the same bits.
class DefaultGameStateGenerator {
public:
    /// Entries without an item list receive their character's default one, so that a match record stores what was
    /// played. An unknown map or setting, or a parameter that the map cannot seat, fails with `ArgumentError`.
    std::unique_ptr<GameState> Create(DefaultGameStateCreateParameter& parameter) const;
};

} // namespace Dravik::ZQ::GameCore

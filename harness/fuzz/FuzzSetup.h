#pragma once

#include "battle/state/GameState.h"

#include <memory>

namespace Dravik::Fuzz {

/// Quiets the log, which would otherwise print a line for most broken inputs.
void QuietLog();

/// The first state of a four-player battle on the test arena, on the fixture data, which the first call installs.
std::unique_ptr<ZQ::GameCore::GameState> FixtureState();

} // namespace Dravik::Fuzz

#pragma once

#include "battle/state/input/InputEvent.h"

#include <cstdint>

namespace Dravik::Testing {

class TestBattle;

/// Bot data for the fixture's fighters: brain `kBrawlerBrain` finds the nearest living enemy, walks there round
/// whatever is in the way and punches once close.
inline constexpr int32_t kBrawlerBrain = 1;

/// Installs the brain, its tree and its punch.
void InstallBrawler();

/// Sends what a bot decided as its player's input for the next frame.
void Submit(TestBattle& battle, const ZQ::GameCore::InputEvent& event);

} // namespace Dravik::Testing

/*
 * Silences the shared logger and makes battle states on fixture data for fuzz targets.
 */
#include "harness/fuzz/FuzzSetup.h"

#include "foundation/logging/ShareLogger.h"
#include "harness/arena/TestBattle.h"

namespace Dravik::Fuzz {

void QuietLog() {
    ShareLogger::SetInstance(nullptr);
}

std::unique_ptr<ZQ::GameCore::GameState> FixtureState() {
    // A static local is initialised once, even with concurrent callers; later calls only make a
    // new state.
    static const bool installed = [] {
        QuietLog();
        Testing::FixtureData().Install();
        return true;
    }();
    (void)installed;
    return Testing::MakeState({.Players = 4, .TeamSize = 2, .MapID = Testing::Ids::FullArena, .Seed = 7});
}

} // namespace Dravik::Fuzz

// A state snapshot, as a room sends it to resynchronise a client and as a replay keeps it.
#include "battle/game/GameStateHash.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/StateComparison.h"
#include "foundation/bytes/BinaryReader.h"
#include "foundation/bytes/BinaryWriter.h"
#include "foundation/common/Errors.h"
#include "harness/arena/TestBattle.h"
#include "harness/fuzz/FuzzInput.h"
#include "harness/fuzz/FuzzSetup.h"
#include "math/XorshiftRandom.h"

namespace {

using namespace Dravik;
using namespace Dravik::ZQ::GameCore;

struct States {
    std::unique_ptr<GameState> Fresh = Fuzz::FixtureState();
    std::unique_ptr<GameState> Loaded = Fuzz::FixtureState();
    std::unique_ptr<GameState> Reloaded = Fuzz::FixtureState();
};

/// Loads into a state that is first made the fresh one again, as a client's copy is before a resync. A state that took
/// a snapshot of another shape (player count, ring, loot) cannot be copied into, and is made anew.
bool Load(const States& states, std::span<const uint8_t> bytes, std::unique_ptr<GameState>& target) {
    try {
        GameStateExtension::CopyTo(*states.Fresh, *target);
    } catch (const ArgumentError&) {
        target = Fuzz::FixtureState();
    }
    BinaryReader reader(bytes);
    try {
        GameStateExtension::ReadBinary(*target, reader);
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::vector<uint8_t> Save(const GameState& state) {
    BinaryWriter writer;
    GameStateExtension::WriteBinary(state, writer);
    return writer.TakeBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static States states;
    if (!Load(states, {data, size}, states.Loaded))
        return 0;
    // The client hashes a loaded state before it compares it with the room's.
    const int32_t hash = GameStateHashCodeGenerator::GetHashCode(*states.Loaded);

    // The bytes need not repeat: a tree writes its capacity, which a state that held more keeps.
    const std::vector<uint8_t> saved = Save(*states.Loaded);
    Fuzz::Require(Load(states, saved, states.Reloaded), "a saved snapshot loads");
    Fuzz::Require(!FindFirstDifference(*states.Loaded, *states.Reloaded), "a saved snapshot loads the same state");
    Fuzz::Require(GameStateHashCodeGenerator::GetHashCode(*states.Reloaded) == hash,
                  "a saved snapshot loads a state of the same hash");
    return 0;
}

void WriteFuzzSeeds(const std::filesystem::path& folder) {
    // A battle of mashed controls, saved as it goes: opening, fights, deaths.
    Testing::TestBattle battle({.Players = 4, .TeamSize = 2, .MapID = Testing::Ids::FullArena, .Seed = 7});
    XorshiftRandom random(11);
    size_t index = 0;
    for (const int64_t frame : {0, 1, 40, 120, 300, 600}) {
        while (battle.Frame() < frame) {
            for (int32_t player = 0; player < 4; ++player)
                battle.Input(player, InputEventType::None) = Testing::RandomInput(random, battle.Frame() + 1, player);
            battle.Step();
            battle.ClearEvents();
        }
        Fuzz::WriteSeed(folder, index++, Save(battle.State()));
    }
}

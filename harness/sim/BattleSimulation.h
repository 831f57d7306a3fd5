#pragma once

#include "battle/game/Game.h"
#include "foundation/bytes/BinaryWriter.h"
#include "harness/arena/TestBattle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Dravik::ZQ::Sim {

/// What `zq-sim` is asked to play.
struct SimOptions {
    int32_t Players = 12;
    int32_t TeamSize = 3;
    uint32_t Seed = 7;
    /// Five minutes, in which the ring ends every battle. The battle stops earlier once it has been decided and its
    /// lingering frames are over.
    int64_t Frames = 6000;
    /// 0 for none; otherwise the depth of the rollback that the copy check repeats in every frame.
    int32_t SyncTestDepth = 0;
    /// Bots that seek out the nearest enemy and punch play instead of random inputs.
    bool Bots = false;
    /// When set, the game data shipped in this content folder, on the arena and setting of the bot match, with each
    /// character's own bot; otherwise the test arena.
    std::string Content;
    /// When positive, the state hash is also taken after every frame that is a multiple of it.
    int64_t HashInterval = 0;
};

/// Where the command line finds the shipped game data unless `--content` says otherwise: the content folder of the
/// checkout it is run from.
inline constexpr std::string_view kShippedContent = "content";

/// The options, or the reason why they cannot be played. The command line plays the shipped bot match unless told
/// otherwise: `--test-arena` plays the test arena instead, and `--random` seeded random inputs instead of bots.
std::variant<SimOptions, std::string> ParseOptions(std::span<const std::string_view> arguments);

struct SimResult {
    int64_t Frames = 0;
    /// -1 for none.
    int32_t Winner = -1;
    int64_t Hits = 0;
    int64_t Kills = 0;
    /// The kills that a player made; the others are the ring's, a trap's or a fall's.
    int64_t PlayerKills = 0;
    /// The state hash after the last frame.
    int32_t Hash = 0;
    int64_t Mismatches = 0;
    /// The time the battle itself took, without the copies of the check.
    double MicrosecondsPerFrame = 0;
    /// The first difference that the copy check found: frame, copy and member.
    std::optional<std::string> Mismatch;
    /// Frame and state hash, every `SimOptions::HashInterval` frames.
    std::vector<std::pair<int64_t, int32_t>> FrameHashes;
};

/// Looks at the battle after each of its frames, before the frame's output events are cleared.
using FrameWatcher = std::function<void(const GameCore::GameState&)>;

/// Plays a battle on the test arena with seeded random inputs. The same options give the same result but the time.
SimResult RunSimulation(const SimOptions& options, const FrameWatcher& watch = {});

/// The copies that check a battle against itself: one that is rolled back in every frame, one that first plays the
/// window on guessed inputs and is then rolled back over them, as a client does that guessed a far player wrongly, one
/// that a snapshot restores now and then, and the delayed copy that the rollbacks start from. They read the battle's
/// input windows.
class SyncCheck {
public:
    /// Makes each copy's first state, the same as the battle's.
    using StateFactory = std::function<std::unique_ptr<GameCore::GameState>()>;

    SyncCheck(int32_t depth, const Testing::BattleSetup& setup,
              GameCore::InputEventManager<GameCore::InputEvent>& inputs,
              GameCore::InputEventManager<GameCore::PlayerSystemCommand>& commands);
    SyncCheck(int32_t depth, const StateFactory& makeState, GameCore::InputEventManager<GameCore::InputEvent>& inputs,
              GameCore::InputEventManager<GameCore::PlayerSystemCommand>& commands);

    /// Brings the copies to logic frame `frame`, which `main` has just simulated, and names the first difference.
    std::optional<std::string> Step(int64_t frame, const GameCore::Game& main);
    void ClearOutputEvents();

    GameCore::Game& Delayed() { return *_delayed; }
    GameCore::Game& Restored() { return *_restored; }

private:
    static std::unique_ptr<GameCore::Game>
    MakeCopy(const StateFactory& makeState, GameCore::InputEventManager<GameCore::InputEvent>& inputs,
             GameCore::InputEventManager<GameCore::PlayerSystemCommand>& commands);
    void Restore(const GameCore::Game& main);
    void Mispredict(int64_t frame);

    std::unique_ptr<GameCore::Game> _delayed;
    std::unique_ptr<GameCore::Game> _rolledBack;
    std::unique_ptr<GameCore::Game> _restored;
    std::unique_ptr<GameCore::Game> _mispredicted;
    GameCore::InputEventManager<GameCore::InputEvent>& _inputs;
    GameCore::InputEventManager<GameCore::PlayerSystemCommand>& _commands;
    StateFactory _makeState;
    /// What the mispredicting copy plays before it learns the real inputs.
    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> _guesses;
    XorshiftRandom _guessRandom;
    int32_t _depth;
    BinaryWriter _snapshot;
    bool _restorePending = false;
};

/// One line: `{"frames":…,"winner":…,"hits":…,"kills":…,"player_kills":…,"hash":…,"mismatches":…,"us_per_frame":…}`.
std::string ToJson(const SimResult& result);

} // namespace Dravik::ZQ::Sim

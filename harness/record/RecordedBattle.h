#pragma once

#include "battle/game/DefaultGameStateCreateParameter.h"
#include "battle/game/GameDispatcher.h"
#include "battle/state/input/InputEventManager.h"
#include "bots/agents/ZQAIManager.h"
#include "math/XorshiftRandom.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {
class ClientRecorder;
}

namespace Dravik::Testing {

/// An online client without a network: copies with input delays, the player's own inputs placed at once, everyone's
/// inputs relayed back a few frames late, rollbacks where a late input needs one, and a full-state load now and then.
/// It reports all of it to a recorder just as the online session does, and notes the shown copy's hash after each
/// update, which a replay of the record must meet.
class RecordedBattle {
public:
    struct Options {
        std::vector<int32_t> Delays{0, 3, 6};
        int64_t Frames = 300;
        /// A relayed input arrives up to this many frames after the frame it is for; less than the largest delay.
        int32_t MaxLateness = 4;
        /// Frames at which the room sends the state of the most delayed copy, as after a mismatch.
        std::vector<int64_t> SyncFrames;
        uint32_t Seed = 11;
        /// The bots of these players decide; everyone else mashes random controls.
        std::vector<ZQ::AI::ZQAgentParameter> Bots;
        /// Each player fights like its bot; the recorder is told nothing else.
        std::vector<std::string> Names;
        /// When set, the room names this team the winner `WinnerLead` frames before the last, and ends the battle
        /// after the last frame, as a room does.
        std::optional<int32_t> WinnerTeam;
        int64_t WinnerLead = 60;
    };

    RecordedBattle(ZQ::GameCore::DefaultGameStateCreateParameter parameter, Options options,
                   ZQ::ClientRecorder& recorder);
    ~RecordedBattle();

    /// Plays every frame, or up to the end of the battle.
    void Run();

    /// The shown copy's hash right after each update, by the frame it was brought to.
    const std::map<int64_t, int32_t>& MainHashes() const { return _mainHashes; }
    /// The most delayed copy's hash, which no late input ever changes, by its frame.
    const std::map<int64_t, int32_t>& LastHashes() const { return _lastHashes; }
    int64_t Rollbacks() const { return _rollbacks; }
    int64_t Hits() const { return _hits; }
    int64_t Syncs() const { return _syncs; }
    const ZQ::GameCore::GameState& MainState() const { return _dispatcher->MainGame().GameState(); }

private:
    struct InFlight {
        int64_t ArrivesAt;
        ZQ::GameCore::InputEvent Input;
    };

    void Step(int64_t frame);
    void Deliver(int64_t mainFrame, std::optional<int64_t>& rollbackFrom);
    void Submit(ZQ::GameCore::InputEvent input, int64_t mainFrame);
    void Resync(int64_t mainFrame);
    void UpdateTo(int64_t frame);

    ZQ::GameCore::DefaultGameStateCreateParameter _parameter;
    Options _options;
    ZQ::ClientRecorder& _recorder;
    int32_t _players;
    std::unique_ptr<ZQ::GameCore::InputEventManager<ZQ::GameCore::InputEvent>> _window;
    std::unique_ptr<ZQ::GameCore::InputEventManager<ZQ::GameCore::InputEvent>> _cache;
    std::unique_ptr<ZQ::GameCore::InputEventManager<ZQ::GameCore::PlayerSystemCommand>> _commands;
    std::unique_ptr<ZQ::GameCore::GameDispatcher> _dispatcher;
    std::unique_ptr<ZQ::AI::ZQAIManager> _bots;
    std::vector<ZQ::GameCore::InputEvent> _decided;
    std::vector<InFlight> _inFlight;
    XorshiftRandom _random;
    int64_t _serial = 0;
    std::map<int64_t, int32_t> _mainHashes;
    std::map<int64_t, int32_t> _lastHashes;
    int64_t _rollbacks = 0;
    int64_t _hits = 0;
    int64_t _syncs = 0;
};

} // namespace Dravik::Testing

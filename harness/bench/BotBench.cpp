/*
 * Times bots in battles of twelve, once on the test fixture and once on the shipped data, either
 * their thinking alone or a whole battle with its simulation. Each frame the bots are updated for
 * the frame after the last simulated one, read the current state through a callback and send their
 * inputs through an event handler. Only then does the battle step, so that it finds those inputs.
 * Reversing the two would leave the bots thinking about a frame that is already over.
 */
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "bots/agents/ZQAIManager.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/TestBattle.h"
#include "harness/bench/ShippedData.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace Dravik::ZQ::AI {
namespace {

using namespace Testing;

/// Twelve bots in teams of three on the full arena, each deciding every third logic frame as in a battle.
struct BotBattle {
    // The battle member installs the fixture data while it is constructed, and the brawler is
    // installed on top of it before any bot asks for its brain.
    BotBattle() : Battle({.Players = 12, .TeamSize = 3, .MapID = Ids::FullArena}) {
        InstallBrawler();
        // The callback fetches the state anew at each call. It and the event handler capture this
        // object's address, so the object must stay where it was built.
        Bots = ZQAIManagerGenerator::Generate([this] { return &Battle.State(); });
        for (int32_t player = 0; player < 12; ++player)
            Bots->AddAI({player, kBrawlerBrain}, true);
        Bots->OnSendInputEvent.Add([this](const GameCore::InputEvent& event) { Submit(Battle, event); });
    }

    // Declared before the bots and so destroyed after them, which keeps the state alive as long as
    // they can ask for it.
    TestBattle Battle;
    std::unique_ptr<ZQAIManager> Bots;
};

/// The bots' own work per logic frame, averaged over their passes and the frames between them.
void BM_TwelveBotsThink(benchmark::State& state) {
    // One battle serves all iterations, so they time successive frames of a fight that develops.
    // Another iteration count would average over a different stretch of it.
    BotBattle battle;
    for (auto _ : state) {
        battle.Bots->Update(battle.Battle.Frame() + 1);
        // Simulation and clearing of events run with the timer stopped, which leaves only the
        // bots' update in the result.
        state.PauseTiming();
        battle.Battle.ClearEvents();
        battle.Battle.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwelveBotsThink)->Iterations(600)->Unit(benchmark::kMicrosecond);

/// A whole battle of bots, simulation included, until a team stands alone or the ring ends it.
void BM_WholeBotBattle(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        BotBattle battle;
        // At twenty logic frames a second the limit is five minutes. It also ends the loop if no
        // team is ever left alone. Building the battle lies inside the timed loop and counts
        // towards the result.
        while (!GameCore::LastTeamStanding(battle.Battle.State()).has_value() && battle.Battle.Frame() < 6000) {
            battle.Bots->Update(battle.Battle.Frame() + 1);
            battle.Battle.ClearEvents();
            battle.Battle.Step();
        }
        frames = battle.Battle.Frame();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeBotBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int32_t kBotMatchPreset = 4;

/// The bot match of the shipped data: twelve of its bots, the three characters in turn, each with its own brain.
class ShippedBotMatch {
public:
    /// The shipped data must be loaded.
    ShippedBotMatch() {
        using namespace GameCore;
        // Player count, team size, map and setting all come from the preset, so a change to the
        // shipped data changes what is measured.
        const GamePreset& preset = *StaticDataManagerHelper::TryGetGamePreset(kBotMatchPreset);
        const AIModeData& mode = *StaticDataManager<AIModeData>::Instance().TryGetData(preset.AIModeID);
        DefaultGameStateCreateParameter parameter{
            .RandomSeed = 7, .SettingID = preset.SettingID, .MapID = preset.MapID, .TeamSize = preset.TeamSize};
        std::vector<ZQAgentParameter> bots;
        for (int32_t player = 0; player < preset.PlayerCount; ++player) {
            // Player 4 gets character 1 + 4 % 3 = 2, and the brain is looked up by that character,
            // not by the player.
            const int32_t character = 1 + player % 3;
            parameter.PlayerBattleEntryDatas.push_back({.CharacterID = character, .TeamID = player / preset.TeamSize});
            bots.push_back({player, mode.BrainIDByCharacter.at(character)});
        }
        // The managers are optional members because their size is known only once the preset has
        // been read. Sixteen frames suffice since Step keeps moving their lower bound forward.
        _inputs.emplace(preset.PlayerCount, 16);
        _commands.emplace(preset.PlayerCount, 16);
        _game = std::make_unique<Game>(DefaultGameStateGenerator().Create(parameter), GameCore::LastTeamStanding);
        _game->SetInputManager(*_inputs);
        _game->SetPlayerSystemCommandManager(*_commands);
        Bots = ZQAIManagerGenerator::Generate([this] { return &_game->GameState(); });
        Bots->AddAI(bots, true);
        Bots->OnSendInputEvent.Add([this](const GameCore::InputEvent& event) {
            GameCore::InputEvent next = event;
            // The copy is stamped with the next frame to be simulated, whatever frame the bot's
            // event carried, so the following Step applies it.
            next.Frame = Frame() + 1;
            _inputs->TryAddInputEvent(event.PlayerIndex, next);
        });
    }

    int64_t Frame() const { return _game->LastUpdateFrame.Frame(); }
    bool IsDecided() const { return GameCore::LastTeamStanding(_game->GameState()).has_value(); }

    void Step() {
        // Taken before the update, which changes what Frame() returns. After frame 40 is simulated
        // the lower bound becomes 41, the very frame the bots write next.
        const int64_t frame = Frame() + 1;
        _game->ClearOutputEventBuffer();
        _game->Update({frame, 0});
        _inputs->SetLowerBound(frame + 1);
        _commands->SetLowerBound(frame + 1);
    }

    std::unique_ptr<ZQAIManager> Bots;

private:
    std::optional<GameCore::InputEventManager<GameCore::InputEvent>> _inputs;
    std::optional<GameCore::InputEventManager<GameCore::PlayerSystemCommand>> _commands;
    // Declared after the two managers it was given, so it is destroyed before them.
    std::unique_ptr<Game> _game;
};

void BM_TwelveShippedBotsThink(benchmark::State& state) {
    Bench::MountShippedContent();
    Bench::LoadShippedData();
    ShippedBotMatch match;
    // The loop does not ask whether the match is decided, so it covers 600 frames in any case.
    for (auto _ : state) {
        match.Bots->Update(match.Frame() + 1);
        state.PauseTiming();
        match.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwelveShippedBotsThink)->Iterations(600)->Unit(benchmark::kMicrosecond);

/// The shipped bot match played to its end, as `zq-sim` plays it without its copies.
void BM_WholeShippedBotBattle(benchmark::State& state) {
    Bench::MountShippedContent();
    Bench::LoadShippedData();
    int64_t frames = 0;
    for (auto _ : state) {
        // Loading the data stays outside the timed loop, but creating the match is inside it.
        ShippedBotMatch match;
        while (!match.IsDecided() && match.Frame() < 6000) {
            match.Bots->Update(match.Frame() + 1);
            match.Step();
        }
        frames = match.Frame();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeShippedBotBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravik::ZQ::AI

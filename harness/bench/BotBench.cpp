#include "bots/agents/ZQAIManager.h"
#include "tests/support/battle/TestBattle.h"
#include "tests/support/bots/BotFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace Dravik::ZQ::AI {
namespace {

using namespace Testing;

/// Twelve bots in teams of three on the full arena, each deciding every third logic frame as in a battle.
struct BotBattle {
    BotBattle() : Battle({.Players = 12, .TeamSize = 3, .MapID = Ids::FullArena}) {
        InstallBrawler();
        Bots = ZQAIManagerGenerator::Generate([this] { return &Battle.State(); });
        for (int32_t player = 0; player < 12; ++player)
            Bots->AddAI({player, kBrawlerBrain}, true);
        Bots->OnSendInputEvent.Add([this](const GameCore::InputEvent& event) { Submit(Battle, event); });
    }

    TestBattle Battle;
    std::unique_ptr<ZQAIManager> Bots;
};

/// The bots' own work per logic frame, averaged over their passes and the frames between them.
void BM_TwelveBotsThink(benchmark::State& state) {
    BotBattle battle;
    for (auto _ : state) {
        battle.Bots->Update(battle.Battle.Frame() + 1);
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
        while (!LastTeamStanding(battle.Battle.State()).has_value() && battle.Battle.Frame() < 6000) {
            battle.Bots->Update(battle.Battle.Frame() + 1);
            battle.Battle.ClearEvents();
            battle.Battle.Step();
        }
        frames = battle.Battle.Frame();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeBotBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravik::ZQ::AI

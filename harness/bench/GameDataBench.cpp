#include "battle/data/CriticalDataHash.h"
#include "client/gamedata/DataController.h"
#include "engine/assets/Resources.h"
#include "harness/bench/ShippedData.h"

#include <benchmark/benchmark.h>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

/// Reads every shipped game data file and builds the battle's tables from them, as the data loading step does.
void LoadShippedData(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Bench::MountShippedContent();
        state.ResumeTiming();
        Bench::LoadShippedData();
    }
    // All sixteen entries folded into one number, to compare runs by.
    const auto& hash = *DataController::DataHash();
    state.counters["fingerprint"] =
        static_cast<double>(::Dravik::ZQ::GameCore::CriticalDataHash::CombineFNV1A32(2166136261u, hash));
    Engine::Resources::Clear();
}
BENCHMARK(LoadShippedData)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData

#include "battle/data/BotData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/session/replay/RecordReplay.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppFolders.h"
#include "harness/bench/ShippedData.h"
#include "harness/record/RecordedBattle.h"
#include "math/XorshiftRandom.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace Dravik::ZQ {
namespace {

constexpr int64_t kFiveMinutes = 20 * 60 * 5;

/// Five minutes of the shipped bot match with twelve players, recorded as an online client with three copies would
/// record it: late inputs, a rollback in most frames and a resync.
std::filesystem::path RecordFiveMinutes(int64_t& hits) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq-bench-replay";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::AppFolders::UseRoot(folder);
    Bench::MountShippedContent();
    Bench::LoadShippedData();

    const GameCore::GamePreset* preset = GameCore::StaticDataManagerHelper::TryGetGamePreset(4);
    const auto* mode = GameCore::StaticDataManager<GameCore::AIModeData>::Instance().TryGetData(preset->AIModeID);
    GameCore::DefaultGameStateCreateParameter parameter{
        .RandomSeed = 5, .SettingID = preset->SettingID, .MapID = preset->MapID, .TeamSize = 3};
    Testing::RecordedBattle::Options options;
    options.Frames = kFiveMinutes;
    options.SyncFrames = {2500};
    for (int32_t player = 0; player < 12; ++player) {
        const int32_t character = 1 + player % 3;
        parameter.PlayerBattleEntryDatas.push_back({.CharacterID = character, .TeamID = player / 3});
        options.Bots.push_back({player, mode->BrainIDByCharacter.at(character)});
    }
    ClientRecorder& recorder = Engine::SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
    recorder.SetRecord(std::make_shared<ClientRecord>());
    Testing::RecordedBattle battle(parameter, options, recorder);
    battle.Run();
    hits = battle.Hits();
    recorder.Save();
    recorder.IsEnable = false;
    return recorder.Record()->FilePath();
}

/// A jump to a frame drawn at random from the whole of a five-minute replay that has been played through once, so
/// that every save point exists. "worst_ms" is the slowest jump, "entries" the recorded entries and "hits" the hits of
/// the recorded fight.
void SeekToAVisitedFrameOfFiveMinutes(benchmark::State& state) {
    ClientReplay replay;
    replay.Record = std::make_shared<ClientRecord>();
    int64_t hits = 0;
    replay.Record->SourceFile = RecordFiveMinutes(hits);
    replay.Initialize();
    replay.UpdateTo({replay.MaxFrame(), 0});

    XorshiftRandom random(17);
    double worst = 0;
    for (auto _ : state) {
        const int64_t frame = random.NextInt(static_cast<int32_t>(replay.MaxFrame() + 1));
        const auto start = std::chrono::steady_clock::now();
        replay.JumpTo({frame, 0});
        replay.ClearOutputEventBuffer();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds * 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["entries"] = static_cast<double>(replay.Record->ClientRecordData().ClientEventRecord.List.size());
    state.counters["frames"] = static_cast<double>(replay.MaxFrame() + 1);
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(SeekToAVisitedFrameOfFiveMinutes)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravik::ZQ

#include "app/Application.h"
#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/foundation/ManualClock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>

namespace Dravik::ZQ {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int32_t kPlayers = 12;

double ProcessCpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// The training course with eleven bots instead of three: the whole client as the player runs it, offscreen, with
/// twelve avatars fighting.
class TwelvePlayerTraining {
public:
    TwelvePlayerTraining() {
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        AppOptions options;
        options.ContentDir = ZQ_CONTENT_DIR;
        options.DataDir = _data;
        options.Offscreen = true;
        options.IsTraining = true;
        _application.emplace(options);
        RunUntil([] { return Session() != nullptr; });

        // The three sparring partners of the course, four times over, less the player.
        OfflineAIGameData bots;
        const auto course = Engine::Resources::Load<OfflineAIGameData>("gamedata/bots/TrainingBots");
        std::vector<LocalGameSession::GamePlayerData> others;
        for (int32_t bot = 1; bot < kPlayers; ++bot) {
            OfflineAIData data = course->AIDatas[static_cast<size_t>(bot - 1) % course->AIDatas.size()];
            data.Name = fmt::format("ZQ{:02}", bot);
            data.TeamID = bot;
            data.ColorIndex = bot;
            others.push_back(
                {OfflineAIData::IdOf(data.CharacterID), data.TeamID, data.ColorIndex, data.Name, std::nullopt});
            bots.AIDatas.push_back(std::move(data));
        }
        BattleManager* battle = Engine::Scenes::FindComponent<BattleManager>();
        battle->StartTraining(std::move(others));
        Engine::Scenes::FindComponent<AIManager>()->Initialize(battle->ActiveGameSession(), bots);
        const auto* players = Engine::Scenes::FindComponent<PlayerControllerManager>();
        RunUntil([players] {
            for (int32_t player = 0; player < kPlayers; ++player) {
                PlayerController* controller = nullptr;
                if (!players->TryGetPlayerController(player, controller) || !controller->ComponentAvailable())
                    return false;
            }
            return true;
        });
        // Let them meet.
        for (int frame = 0; frame < 600; ++frame)
            Frame(false);
    }

    static IGameSession* Session() {
        const BattleManager* battle = Engine::Scenes::FindComponent<BattleManager>();
        return battle ? battle->ActiveGameSession() : nullptr;
    }

    void Frame(bool draw) {
        _clock.Advance(TimeSpan::FromSeconds(kFrameSeconds));
        _application->RunFrame(kFrameSeconds, draw);
    }

    int32_t PlayerCount() const { return Session()->GameState().PlayerTransforms.Length(); }

private:
    void RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 3600 && !condition(); ++frame)
            Frame(false);
    }

    Testing::ManualClock _clock;
    std::filesystem::path _data = std::filesystem::temp_directory_path() / "zq-bench-training";
    std::optional<Application> _application;

public:
    ~TwelvePlayerTraining() {
        _application.reset();
        std::filesystem::remove_all(_data);
    }
};

/// One frame of the client with twelve players fighting, the simulation included and nothing drawn: the client's own
/// work. The counter "drawn_ms" is the same frame drawn at 1280x720 on the software rasteriser and read back, so that
/// the rasteriser has finished it; "drawn_cpu_ms" is the processor time of that frame over all threads, which a loaded
/// machine inflates less than the wall time; "draws" counts the draw calls of the last frame. "hits" counts the hits of
/// the measured frames, to show that they fight. One application per process, so all are measured in one run.
void TwelvePlayersFighting(benchmark::State& state) {
    TwelvePlayerTraining training;
    int64_t hits = 0;
    IGameSession& session = *TwelvePlayerTraining::Session();
    session.OnUpdateGame.Add([&] { hits += session.GameState().HitEventBuffer.Count(); });
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        training.Frame(false);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    constexpr int kDrawnFrames = 120;
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ProcessCpuMilliseconds();
    for (int frame = 0; frame < kDrawnFrames; ++frame) {
        // The screenshot draws the frame itself: a frame drawn here as well would be paid twice.
        training.Frame(false);
        Engine::RenderSystem::Screenshot();
    }
    const double drawn = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["drawn_ms"] = drawn / kDrawnFrames;
    state.counters["drawn_cpu_ms"] = (ProcessCpuMilliseconds() - startCpu) / kDrawnFrames;
    state.counters["draws"] = Engine::RenderSystem::Statistics().Draws;
    state.counters["players"] = training.PlayerCount();
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(TwelvePlayersFighting)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravik::ZQ

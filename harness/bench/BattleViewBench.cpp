#include "app/Application.h"
#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "foundation/time/ManualClock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

    Dravik::ManualClock _clock;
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

constexpr const char* kStartTimeFile = "ZQ_BENCH_START_TIME_FILE";

/// From the program's start to the first frame of the training in which the player's avatar stands ready, on the road
/// of
/// `./play.sh --training`: window, logo, loading steps and the battle's load, paced by the real clock and drawn
/// offscreen at 1280x720. Seconds, or a negative number when the training never became playable.
double SecondsToPlayableTraining(const std::filesystem::path& data) {
    const auto start = std::chrono::steady_clock::now();
    AppOptions options;
    options.ContentDir = ZQ_CONTENT_DIR;
    options.DataDir = data;
    options.Offscreen = true;
    options.IsTraining = true;
    Application application(options);
    const auto isPlayable = [] {
        const IGameSession* session = TwelvePlayerTraining::Session();
        const auto* players = Engine::Scenes::FindComponent<PlayerControllerManager>();
        PlayerController* self = nullptr;
        return session && session->IsRunning() && players &&
               players->TryGetPlayerController(session->LocalPlayerIndex(), self) && self->ComponentAvailable();
    };
    for (auto previous = start; !isPlayable();) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start > std::chrono::minutes(1))
            return -1;
        application.RunFrame(std::chrono::duration<double>(now - previous).count(), true);
        previous = now;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The start is measured in a process of its own, as a real one is, since a process holds one application in its life:
/// this benchmark runs itself again, alone, and that run reports through a file.
void StartToPlayableTraining(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq-bench-start";
    if (const char* report = std::getenv(kStartTimeFile)) {
        for (auto _ : state) {
            std::filesystem::remove_all(folder / "data");
            std::filesystem::create_directories(folder / "data");
            std::ofstream(report) << SecondsToPlayableTraining(folder / "data");
        }
        return;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string report = (folder / "seconds").string();
    for (auto _ : state) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string filter = "--benchmark_filter=^StartToPlayableTraining";
        const std::string variable = std::string(kStartTimeFile) + "=" + report;
        std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        std::vector<char*> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.push_back(*entry);
        environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int status = 0;
        const bool ran =
            posix_spawn(&child, self.c_str(), &quiet, nullptr, arguments.data(), environment.data()) == 0 &&
            waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        double seconds = -1;
        std::ifstream(report) >> seconds;
        if (!ran || seconds < 0) {
            state.SkipWithError("The training did not become playable within a minute");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StartToPlayableTraining)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravik::ZQ

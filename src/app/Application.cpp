#include "app/Application.h"

#include "app/FailureNotice.h"
#include "app/Modules.h"
#include "client/host/ClientNames.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/text/Font.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <chrono>
#include <climits>
#include <thread>

namespace Dravik::ZQ {
namespace {

constexpr int kFallbackFrameRate = 60;

} // namespace

Application::EngineScope::EngineScope(const AppOptions& options) {
    if (!std::filesystem::is_directory(options.ContentDir))
        throw IoError("There is no content folder at \"" + options.ContentDir.string() +
                      "\"; name one with --content.");

    EngineLog::SetDevelopmentBuild(options.IsDevelopment);
    Engine::DeviceInfo::DeclareHandheld(options.Handheld);
    AppFolders::UseRoot(options.DataDir);
    const std::filesystem::path data = AppFolders::Data();
    try {
        DataLock.emplace(data);
    } catch (const Engine::FolderInUseError& error) {
        throw Engine::FolderInUseError(std::string(error.what()) +
                                       " Close that game first, or give this one a folder of its own with --data-dir.");
    } catch (const IoError& error) {
        // A folder that takes no file takes no preferences or records either, which the game tells on its own.
        FuncWarn("{0}; another game on this folder is not kept out.", error.what());
    }
    Preferences::Get().Open(data / "preferences.json");
    Resources::Mount(std::make_shared<FolderSource>(options.ContentDir));
    // Assets go first, while the systems that back them still run.
    FrameLoop::AddHook(Phase::Shutdown, Resources::Clear, INT_MAX);
}

Application::EngineScope::~EngineScope() {
    FrameLoop::Shutdown();
    Preferences::Get().Close();
    Engine::DeviceInfo::DeclareHandheld(false);
}

Application::Application(const AppOptions& options) try
    : _window({.Size = options.WindowSize, .Offscreen = options.Offscreen}), _engine(options) {
    // Every text is drawn in it: a game without it would show no word, nor say why.
    Engine::Font::Default();
    Resources::LoadLayerNames();
    RegisterModules(TypeRegistry::Instance());
    StartModules(options);
    FailureNotice::Start(options.Offscreen);
    if (!options.FirstScene.empty())
        SceneLoader::Load(options.FirstScene);
    StartModulesAfterFirstScene();
} catch (const std::exception& error) {
    // The window has closed with the engine, and the player would see only that it is gone.
    FailureNotice::TellWithoutWindow(options.Offscreen, error.what());
}

void Application::Run() {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;

    auto previous = Clock::now();
    while (!IsQuitRequested()) {
        const auto start = Clock::now();
        RunFrame(Seconds(start - previous).count(), !_window.IsMinimized());
        previous = start;
        std::this_thread::sleep_until(start + Seconds(1.0 / FramesPerSecond()));
    }
}

void Application::RunFrame(double elapsedSeconds, bool draw) {
    _window.PollEvents();
    Devices::Get().BeginFrame();
    FrameLoop::SetPaused(_window.IsMinimized());
    FrameLoop::RunFrame(elapsedSeconds, draw);
}

bool Application::IsQuitRequested() const {
    return _window.IsQuitRequested() || FrameLoop::IsQuitRequested();
}

int Application::FramesPerSecond() const {
    if (Time::FrameCap() > 0)
        return Time::FrameCap();
    // A little above the display's rate, so that vertical sync sets the pace where it works.
    return std::max(_window.DisplayRefreshRate(), kFallbackFrameRate) + 2;
}

} // namespace Dravik::ZQ

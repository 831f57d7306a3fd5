#pragma once

#include "app/AppOptions.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Window.h"

#include <optional>

namespace Dravik::ZQ {

/// The running game: its window, its content and its modules. There is one at a time.
class Application {
public:
    /// Throws if the content, the window or the first scene cannot be had.
    explicit Application(const AppOptions& options);

    /// Runs frames by the real clock until the player or the game asks to quit.
    void Run();
    /// One frame, for a caller that keeps its own clock.
    void RunFrame(double elapsedSeconds, bool draw = true);
    bool IsQuitRequested() const;

private:
    /// Shuts the engine down while the window is still open, also when start-up fails halfway.
    struct EngineScope {
        explicit EngineScope(const AppOptions& options);
        EngineScope(const EngineScope&) = delete;
        ~EngineScope();

        /// The data folder is this game's alone while it runs: two games on one folder would write over each
        /// other's preferences and match records.
        std::optional<Engine::FolderLock> DataLock;
    };

    int FramesPerSecond() const;

    Engine::Window _window;
    EngineScope _engine;
};

} // namespace Dravik::ZQ

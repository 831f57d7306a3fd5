#pragma once

#include <functional>

/// Ends the process-wide services in order, while everything they use is still alive.
namespace Dravik::Shutdown {

/// Each stage may still rely on the stages after it.
enum class Stage { Services, Timer, ThreadPool, LogFiles, Logging };

/// Within a stage, the step registered last runs first.
void Register(Stage stage, std::function<void()> step);

/// Runs and forgets every registered step. `main` calls it last; for a program that does not, it runs at exit.
void Run();

} // namespace Dravik::Shutdown

#pragma once

#include <optional>
#include <string>

namespace Dravik::Engine {
class TypeRegistry;
}

// The one place that knows every module. Nothing registers itself: a linker drops what nobody refers to.

namespace Dravik::ZQ {

struct AppOptions;

/// Makes every component, asset type and loader known to the content.
void RegisterModules(Engine::TypeRegistry& types);
/// Starts the systems and installs the seams between modules. The window is open and the content mounted, but no scene
/// is loaded yet.
void StartModules(const AppOptions& options);
/// What must wait until the first scene has loaded.
void StartModulesAfterFirstScene();
/// "zh", "en" or "cn" makes that the language of every text, and keeps it for later runs; anything else does nothing.
void ApplyLanguage(const std::string& language);
/// Why the replay of the command line's record could not start; empty when it did.
std::optional<std::string> ReplayFailure();

} // namespace Dravik::ZQ

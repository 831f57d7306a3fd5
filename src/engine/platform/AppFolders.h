#pragma once

#include <filesystem>

/// Where the game may write. Each folder exists once it has been asked for, open to its owner only.
namespace Dravik::Engine::AppFolders {

/// Without $XDG_DATA_HOME or $XDG_CACHE_HOME, the folders lie below the home: $HOME, or the home of the system's
/// account when HOME is unset or not absolute. Without either, asking for a folder throws `IoError`.

/// What cannot be fetched again, such as preferences and match records: $XDG_DATA_HOME/zq.
std::filesystem::path Data();

/// Downloads: $XDG_CACHE_HOME/zq.
std::filesystem::path Cache();

/// Keeps the data in `root` and the cache in its subfolder "cache". An empty path goes back to the usual places.
void UseRoot(const std::filesystem::path& root);

} // namespace Dravik::Engine::AppFolders

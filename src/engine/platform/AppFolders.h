#pragma once

#include <filesystem>

/// Where the game may write. Each folder exists once it has been asked for, open to its owner only.
namespace Dravik::Engine::AppFolders {

/// What cannot be fetched again, such as preferences and match records: $XDG_DATA_HOME/zq.
std::filesystem::path Data();

/// Downloads: $XDG_CACHE_HOME/zq.
std::filesystem::path Cache();

/// Keeps the data in `root` and the cache in its subfolder "cache". An empty path goes back to the usual places.
void UseRoot(const std::filesystem::path& root);

} // namespace Dravik::Engine::AppFolders

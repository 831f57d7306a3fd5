#include "engine/platform/AppFolders.h"

#include <cstdlib>

namespace Dravik::Engine::AppFolders {
namespace {

namespace fs = std::filesystem;

fs::path customRoot;

fs::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

fs::path XdgFolder(const char* variable, const char* belowHome) {
    const fs::path base = FromEnvironment(variable);
    return (base.is_absolute() ? base : FromEnvironment("HOME") / belowHome) / "zq";
}

// A folder that cannot be made is reported by whoever then fails to write into it.
fs::path Made(const fs::path& folder) {
    std::error_code ignored;
    if (fs::create_directories(folder, ignored))
        fs::permissions(folder, fs::perms::owner_all, ignored);
    return folder;
}

} // namespace

fs::path Data() {
    return Made(customRoot.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : customRoot);
}

fs::path Cache() {
    return Made(customRoot.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : Data() / "cache");
}

void UseRoot(const fs::path& root) {
    customRoot = root;
}

} // namespace Dravik::Engine::AppFolders

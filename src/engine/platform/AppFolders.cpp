#include "engine/platform/AppFolders.h"

#include "foundation/common/Errors.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace Dravik::Engine::AppFolders {
namespace {

namespace fs = std::filesystem;

fs::path customRoot;

fs::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

/// $HOME, or else the home of the system's account: a relative one would put the data under whatever folder the game
/// was started from, and a start from elsewhere would find none of it.
fs::path Home() {
    if (fs::path home = FromEnvironment("HOME"); home.is_absolute())
        return home;
    std::vector<char> buffer(16384);
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        if (fs::path home = found->pw_dir; home.is_absolute())
            return home;
    }
    throw IoError("There is no home folder to keep the game's data in: set HOME, or give a folder with --data-dir.");
}

fs::path XdgFolder(const char* variable, const char* belowHome) {
    const fs::path base = FromEnvironment(variable);
    return (base.is_absolute() ? base : Home() / belowHome) / "zq";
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

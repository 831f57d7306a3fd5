/*
 * Locates, loads and holds the single asset behind each Config class. The first request registers
 * the type and loads the asset, later ones return the held pointer, and shutdown hooks release it.
 */
#include "client/host/Config.h"

#include "client/host/SingleInstance.h"
#include "engine/core/FrameLoop.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/ShareLogger.h"

#include <climits>

namespace Dravik::ZQ {

std::string ConfigSlot::PathOf(std::string_view folder, const std::type_info& type) {
    // Folders "Core/Config" and "Core/Config/" give the same path; an empty folder gives the type
    // name alone.
    const bool needsSeparator = !folder.empty() && !folder.ends_with('/');
    return std::string(folder) + (needsSeparator ? "/" : "") + ShortTypeName(type);
}

Asset* ConfigSlot::FindOrLoad(std::string (*getPath)(), AssetType type, void (*registerType)()) {
    const std::lock_guard lock(_lock);
    if (_instance)
        return _instance.get();
    if (_applicationIsQuitting) {
        WarnDestroyedOnQuit("Singleton", type.Id);
        return nullptr;
    }

    registerType();
    const std::string path = getPath();
    _instance = Resources::FindAsset("config/" + path, type);
    // A failed load isn't remembered, so each later call tries again and logs again.
    if (!_instance) {
        ShareLogger::Instance()->Error(path + " is not exists");
        return nullptr;
    }

    // Released before the systems whose resources it may hold; loadable again only by an engine that runs anew.
    const auto release = [this] {
        const std::lock_guard releaseLock(_lock);
        // Keeps a request made later in the shutdown from loading the asset again; the second hook
        // lifts the block.
        _applicationIsQuitting = true;
        _instance.reset();
    };
    FrameLoop::AddHook(Phase::Shutdown, release, INT_MAX);
    FrameLoop::AddHook(
        Phase::Shutdown, [this] { _applicationIsQuitting = false; }, INT_MIN);
    return _instance.get();
}

} // namespace Dravik::ZQ

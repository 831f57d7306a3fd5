/*
 * Routes scene and text requests to installable callbacks, so that the flow does not depend on the
 * UI framework. Scene requests have a fallback that uses a loaded scene or loads it through the
 * catalogue; text requests without a lookup yield no text.
 */
#include "client/flow/ui/UISeams.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/host/Singleton.h"

namespace Dravik::ZQ {
namespace {

LoadUISceneHelper::SceneProvider& Provider() {
    static auto* provider = new LoadUISceneHelper::SceneProvider;
    return *provider;
}

LocalizeUtility::Lookup& TextLookup() {
    static auto* lookup = new LocalizeUtility::Lookup;
    return *lookup;
}

Routine LoadThenCall(std::string sceneName, std::function<void(Scene*)> callback) {
    co_yield CatalogLoadManager::LoadSceneAsync(sceneName, true);
    // Looked up again after the load, so the callback receives null when the scene is still not
    // there.
    callback(Scenes::Find(sceneName));
}

} // namespace

void LoadUISceneHelper::Install(SceneProvider provider) {
    Provider() = std::move(provider);
}

bool LoadUISceneHelper::IsInstalled() {
    return static_cast<bool>(Provider());
}

void LoadUISceneHelper::FindScene(const std::string& sceneName, std::function<void(Scene*)> callback) {
    // An installed provider takes over completely, even for a scene that is already loaded.
    if (Provider())
        return Provider()(sceneName, std::move(callback));
    if (Scene* loaded = Scenes::Find(sceneName))
        return callback(loaded);
    if (const auto helper = Singleton<>::Helper())
        helper->StartRoutine(LoadThenCall(sceneName, std::move(callback)));
}

void LocalizeUtility::Install(Lookup lookup) {
    TextLookup() = std::move(lookup);
}

bool LocalizeUtility::IsInstalled() {
    return static_cast<bool>(TextLookup());
}

bool LocalizeUtility::TryGetLocalize(int id, std::string& text) {
    // Calling an empty std::function throws, hence the test.
    const std::optional<std::string> found = TextLookup() ? TextLookup()(id) : std::nullopt;
    // Overwritten even when nothing is found, so a default placed in `text` beforehand is lost.
    text = found.value_or("");
    return found.has_value();
}

std::string LocalizeUtility::GetLocalize(int id) {
    std::string text;
    TryGetLocalize(id, text);
    return text;
}

} // namespace Dravik::ZQ

#include "client/ui/scenes/LoadUISceneHelper.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/host/Singleton.h"
#include "engine/core/Scene.h"
#include "foundation/logging/ShareLogger.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>
#include <list>
#include <memory>

namespace Dravik::ZQ::UI {
namespace {

using RootKey = MessageKey<IUIScene*>;

std::string ReKey(const std::string& sceneName) {
    return sceneName + std::string(LoadUISceneHelper::ReBroadcastKeyword);
}

/// The requests waiting for a root. The bus holds each handler through its copy; the handle lives here, not in the
/// handler itself, so that a bus emptied at the end of a run with requests still waiting leaves no cycle of handlers
/// owning themselves behind.
std::list<RootKey::Handler>& WaitingRequests() {
    static std::list<RootKey::Handler> waiting;
    return waiting;
}

/// Listens under the scene's name for the next root, once. A scene change empties the bus while the scene may still
/// be on its way (its load is not called off), so the waiting keys are kept through it: a screen asked for just before
/// a change is handed over after it, and whoever asked, such as a screen stack holding the input lock until then,
/// hears it. The key goes as usual once its last request has been answered.
void AddInstanceCallbackListener(const std::string& sceneName, std::function<void(IUIScene*)> callback) {
    MessageManager::MarkAsPermanent(std::string_view(sceneName));
    auto& waiting = WaitingRequests();
    const auto handler = waiting.emplace(waiting.end());
    *handler = [sceneName, callback = std::move(callback), handler](IUIScene* const& root) mutable {
        MessageManager::TryRemoveListener(RootKey{sceneName}, *handler);
        // The broadcast's own copy of the bus's handlers keeps this one alive until it returns.
        const auto finish = std::move(callback);
        WaitingRequests().erase(handler);
        if (finish)
            finish(root);
    };
    MessageManager::AddListener(RootKey{sceneName}, *handler);
}

Routine LoadAdditive(std::string sceneName) {
    co_yield CatalogLoadManager::LoadSceneAsync(sceneName, true);
    // A scene that failed to load announces no root: its requests hear null, as from a scene without one, so that
    // they can say so instead of waiting for ever.
    if (!Engine::Scenes::Find(sceneName) && MessageManager::HaveListener(std::string_view(sceneName)))
        MessageManager::Broadcast(RootKey{sceneName}, nullptr);
}

void OpenUIScene(const std::string& sceneName) {
    if (const auto host = Singleton<>::Helper())
        host->StartRoutine(LoadAdditive(sceneName));
}

} // namespace

bool LoadUISceneHelper::IsAlive(const std::string& sceneName) {
    return MessageManager::HaveListener(std::string_view(ReKey(sceneName)));
}

void LoadUISceneHelper::GetUISceneInstance(const std::string& sceneName, std::function<void(IUIScene*)> callback) {
    if (IsAlive(sceneName)) {
        AddInstanceCallbackListener(sceneName, std::move(callback));
        MessageManager::Broadcast(MessageKey<>{ReKey(sceneName)});
        return;
    }
    const bool isLoading = MessageManager::HaveListener(std::string_view(sceneName));
    AddInstanceCallbackListener(sceneName, std::move(callback));
    if (!isLoading)
        OpenUIScene(sceneName);
}

void LoadUISceneHelper::TryGetUISceneInstance(const std::string& sceneName, std::function<void(IUIScene*)> callback) {
    if (!IsAlive(sceneName)) {
        if (callback)
            callback(nullptr);
        return;
    }
    AddInstanceCallbackListener(sceneName, std::move(callback));
    MessageManager::Broadcast(MessageKey<>{ReKey(sceneName)});
}

void LoadUISceneHelper::LogConversionError(const IUIScene& root, std::string_view wantedType) {
    ShareLogger::Instance()->Error(
        fmt::format("[LoadSceneHelper.AddInstanceCallbackListener] Can't convert {0} to ({1})",
                    ShortTypeName(typeid(root)), wantedType));
}

void LoadUISceneHelper::Announce(IUIScene& root) {
    if (MessageManager::HaveListener(std::string_view(root.SceneName())))
        MessageManager::Broadcast(RootKey{root.SceneName()}, &root);
}

void LoadUISceneHelper::SetSceneActive(const std::string& sceneName, bool isActive) {
    Engine::Scene* scene = Engine::Scenes::Find(sceneName);
    if (!scene) {
        ShareLogger::Instance()->Warn(
            fmt::format("[LoadSceneAdditiveUtility.SetSceneActive]Scene is not Loaded. sceneName: {0}, value: {1}",
                        sceneName, isActive));
        return;
    }
    for (Engine::SceneObject* root : scene->Roots())
        root->SetActive(isActive);
}

} // namespace Dravik::ZQ::UI

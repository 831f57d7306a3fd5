/*
 * Connects a scene's root to those who ask for it by name, from waking to unloading, and lets
 * queued popups take turns. Awake announces the root and then listens for repeat requests until
 * the root unloads or is destroyed.
 */
#include "client/ui/scenes/UIScene.h"

#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ::UI {

void UIScene::Awake() {
    const Engine::Scene* scene = Owner().OwningScene();
    _listenerSceneName = scene ? scene->Name() : std::string();
    _reBroadcastKey = _listenerSceneName + std::string(LoadUISceneHelper::ReBroadcastKeyword);
    LoadUISceneHelper::Announce(*this);
    _reBroadcast.Listen(MessageKey<>{_reBroadcastKey}, this, [this] { LoadUISceneHelper::Announce(*this); });
}

void UIScene::OnDestroyed() {
    // Comes before the destroy actions, so that one of them asking for this scene is not handed
    // the dying root.
    StopAnswering();
    _onDestroy();
}

void UIScene::StopAnswering() {
    _reBroadcast.Reset();
}

void UIScene::SetSceneActive(bool isActive) {
    LoadUISceneHelper::SetSceneActive(_listenerSceneName, isActive);
}

void UIScene::UnloadSceneAsync() {
    StopAnswering();
    // The persistent scene must outlive its screens, so there only the root's own object tree is
    // destroyed.
    if (Engine::Scene* scene = Owner().OwningScene(); scene && scene != &Engine::Scenes::Persistent())
        Engine::SceneLoader::UnloadAsync(*scene);
    else
        Owner().Root().Destroy();
}

void UIPopup::Awake() {
    UIScene::Awake();
    _popupQueue.push_back(this);
    if (_popupQueue.size() <= 1)
        Play();
}

void UIPopup::OnDestroyed() {
    UIScene::OnDestroyed();
    const auto found = std::find(_popupQueue.begin(), _popupQueue.end(), this);
    if (found == _popupQueue.end())
        return;
    _popupQueue.erase(found);
    if (!_popupQueue.empty())
        _popupQueue.front()->Play();
}

} // namespace Dravik::ZQ::UI

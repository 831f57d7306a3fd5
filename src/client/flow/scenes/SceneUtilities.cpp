/*
 * Adds, removes and switches scenes outside a full scene change, by direct call or from a
 * component's list of entries. Loads run as a routine on the singleton helper, while unloads are
 * handed to MultiSceneManager. The component sorts its entries by action and direction, starts the
 * loads, and leaves unloading, showing and hiding to the callback that follows the last load.
 */
#include "client/flow/scenes/SceneUtilities.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/host/Singleton.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {
namespace {

// The names and the callback are taken by value because the routine outlives the call that starts
// it. An empty list goes straight to the callback.
Routine LoadEach(std::vector<std::string> names, std::function<void()> onFinish) {
    for (const std::string& name : names)
        co_yield CatalogLoadManager::LoadSceneAsync(name, true);
    if (onFinish)
        onFinish();
}

} // namespace

void LoadSceneHelper::LoadSceneAdditive(std::vector<std::string> sceneNameList,
                                        std::function<void()> onFinishCallback) {
    if (const auto helper = Singleton<>::Helper())
        helper->StartRoutine(LoadEach(std::move(sceneNameList), std::move(onFinishCallback)));
}

void LoadSceneHelper::LoadSceneAdditive(std::string sceneName, std::function<void()> onFinishCallback) {
    LoadSceneAdditive(std::vector{std::move(sceneName)}, std::move(onFinishCallback));
}

void LoadSceneHelper::SetSceneActive(const std::string& sceneName, bool value) {
    Scene* scene = Scenes::Find(sceneName);
    if (!scene) {
        FuncWarn("[LoadSceneAdditiveUtility.SetSceneActive]Scene is not Loaded. sceneName: {0}, value: {1}", sceneName,
                 value);
        return;
    }
    FuncInfo("SetActive: {0} To {1}", sceneName, value);
    // Walks a copy of the root list, so that code which runs when an object is switched may change
    // the scene's roots without upsetting the loop.
    for (SceneObject* root : std::vector(scene->Roots()))
        root->SetActive(value);
}

void LoadSceneHelper::SetSceneActive(const std::vector<std::string>& sceneNames, bool value) {
    for (const std::string& name : sceneNames)
        SetSceneActive(name, value);
}

void LoadSceneHelper::UnloadScenes(std::vector<std::string> sceneNames) {
    MultiSceneManager::Instance()->UnloadScenes(std::move(sceneNames));
}

void LoadSceneHelper::UnloadScene(std::string sceneName) {
    UnloadScenes({std::move(sceneName)});
}

void SceneAdditiveData::Describe(Schema& schema) {
    schema("SceneAction", SceneAction)("SceneName", SceneName);
}

void SceneAdditiveHelper::Describe(Schema& schema) {
    schema("OnStartAction", OnStartAction)("OnEnableAction", OnEnableAction)("OnDisableAction", OnDisableAction);
    schema("OnDestroyAction", OnDestroyAction)("SceneAdditiveDatas", SceneAdditiveDatas);
    schema.Operation("DoForward", this, &SceneAdditiveHelper::DoForward);
    schema.Operation("DoBackward", this, &SceneAdditiveHelper::DoBackward);
}

void SceneAdditiveHelper::Run(ComponentActionType action) {
    if (action == ComponentActionType::DoForward)
        DoForward();
    else if (action == ComponentActionType::DoBackward)
        DoBackward();
}

// An entry that loads "A" puts it in toLoad going forward and in toUnload going backward. Order is
// kept within each list but not between kinds of action: a scene that is both loaded and shown may
// be listed either way round.
void SceneAdditiveHelper::DoHelper(bool forward) {
    std::vector<std::string> toLoad, toUnload, toShow, toHide;
    for (const SceneAdditiveData& entry : SceneAdditiveDatas) {
        switch (entry.SceneAction) {
        case SceneActionType::LoadScene: (forward ? toLoad : toUnload).push_back(entry.SceneName); break;
        case SceneActionType::UnloadScene: (forward ? toUnload : toLoad).push_back(entry.SceneName); break;
        case SceneActionType::ActiveScene: (forward ? toShow : toHide).push_back(entry.SceneName); break;
        case SceneActionType::DeactivateScene: (forward ? toHide : toShow).push_back(entry.SceneName); break;
        }
    }
    // The callback holds copies of the lists and not the component, which may be gone by then, as
    // when this runs from OnDestroyed. With nothing to load it still runs. A scene listed to be
    // both shown and hidden ends up hidden.
    LoadSceneHelper::LoadSceneAdditive(std::move(toLoad), [toUnload, toShow, toHide] {
        LoadSceneHelper::UnloadScenes(toUnload);
        LoadSceneHelper::SetSceneActive(toShow, true);
        LoadSceneHelper::SetSceneActive(toHide, false);
    });
}

} // namespace Dravik::ZQ

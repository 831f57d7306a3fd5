#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/text/EnumNames.h"

#include <functional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Adds, removes and switches on or off named scenes outside a scene change.
namespace LoadSceneHelper {

/// Each in turn, additively, through the content catalogue; then the callback.
void LoadSceneAdditive(std::vector<std::string> sceneNameList, std::function<void()> onFinishCallback = {});
void LoadSceneAdditive(std::string sceneName, std::function<void()> onFinishCallback = {});
/// Switches every root object of a loaded scene; a scene that is not loaded is only warned of.
void SetSceneActive(const std::string& sceneName, bool value);
void SetSceneActive(const std::vector<std::string>& sceneNames, bool value);
void UnloadScenes(std::vector<std::string> sceneNames);
void UnloadScene(std::string sceneName);

} // namespace LoadSceneHelper

enum class ComponentActionType { None = 0, DoForward = 1, DoBackward = 2 };
ZQ_ENUM_NAMES(ComponentActionType, None, DoForward, DoBackward);
enum class SceneActionType { LoadScene = 0, UnloadScene = 1, ActiveScene = 2, DeactivateScene = 3 };
ZQ_ENUM_NAMES(SceneActionType, LoadScene, UnloadScene, ActiveScene, DeactivateScene);

struct SceneAdditiveData {
    SceneActionType SceneAction = SceneActionType::LoadScene;
    std::string SceneName;

    void Describe(Schema& schema);
};

/// Loads, unloads, shows or hides its list of scenes at its own start, enable, disable or destruction; backward does
/// each entry's opposite.
class SceneAdditiveHelper final : public Component {
public:
    ComponentActionType OnStartAction = ComponentActionType::None;
    ComponentActionType OnEnableAction = ComponentActionType::None;
    ComponentActionType OnDisableAction = ComponentActionType::None;
    ComponentActionType OnDestroyAction = ComponentActionType::None;
    std::vector<SceneAdditiveData> SceneAdditiveDatas;

    void DoForward() { DoHelper(true); }
    void DoBackward() { DoHelper(false); }

    void Describe(Schema& schema) override;

private:
    void Start() override { Run(OnStartAction); }
    void OnEnabled() override { Run(OnEnableAction); }
    void OnDisabled() override { Run(OnDisableAction); }
    void OnDestroyed() override { Run(OnDestroyAction); }
    void Run(ComponentActionType action);
    void DoHelper(bool forward);
};

} // namespace Dravik::ZQ

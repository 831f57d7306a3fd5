#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Dravik::Engine {
class Scene;
}

namespace Dravik::ZQ {

/// Gives its object a chosen active state whenever the scene that holds it, or a template above it, is saved by the
/// authoring tool. A running game raises no save events, so in the game it only holds its setting.
class OnSaveActiveHolder : public Component {
public:
    /// The active state the object is given when saved.
    bool _isActiveOnSave = true;

    void AddSceneEvent() { _isInit = true; }
    void RemoveSceneEvent() { Forget(); }
    void OnSceneSaveEvent(const Engine::Scene& scene, std::string_view path);
    void OnSceneCloseEvent(const Engine::Scene& scene, bool removingScene);
    /// `templateRoot` is the root object of the saved template.
    void OnPrefabSaveEvent(const SceneObject& templateRoot);
    void ApplyActive();

    bool IsInit() const { return _isInit; }

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;

private:
    void Forget();

    Ref<OnSaveActiveHolder> _target;
    bool _isInit = false;
};

/// Marks its object as authoring-only: tagged "EditorOnly" and saved inactive, so that builds leave it out.
class EditorOnlyCleaner final : public OnSaveActiveHolder {
protected:
    void OnEnabled() override;
};

/// Its presence marks an object as authoring-only.
class EditorOnly final : public Component {};

} // namespace Dravik::ZQ

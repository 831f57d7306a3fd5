#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"

#include <functional>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

/// The root of a UI scene, as those who ask for it see it.
class IUIScene {
public:
    virtual ~IUIScene() = default;
    virtual const std::string& SceneName() const = 0;
    /// Null once the scene is gone.
    virtual Engine::Scene* Scene() const = 0;
    virtual void UnloadSceneAsync() = 0;
    virtual void RigistOnDestroyEvent(const Delegate<>& action) = 0;
    virtual void UnRigistOnDestroyEvent(const Delegate<>& action) = 0;
    virtual void ClearOnDestroyEvent() = 0;
    virtual void SetSceneActive(bool isActive) = 0;
};

/// Base of the root component of every screen, popup and loading screen. The root announces itself on the bus under
/// the name of the scene it woke in, and answers a request under that name plus "Re" for as long as it lives and has
/// not asked to be unloaded; so nobody needs to hold a screen across scene loads.
class UIScene : public Engine::Component, public IUIScene {
public:
    const std::string& SceneName() const override { return _listenerSceneName; }
    Engine::Scene* Scene() const override { return Owner().OwningScene(); }
    void RigistOnDestroyEvent(const Delegate<>& action) override { _onDestroy.Add(action); }
    void UnRigistOnDestroyEvent(const Delegate<>& action) override { _onDestroy.Remove(action); }
    void ClearOnDestroyEvent() override { _onDestroy.Clear(); }
    /// Shows or hides every root object of the scene of that name.
    void SetSceneActive(bool isActive) override;
    /// Stops answering requests and unloads the scene that holds the root.
    void UnloadSceneAsync() override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void StopAnswering();

    std::string _listenerSceneName;
    std::string _reBroadcastKey;
    Subscription _reBroadcast;
    Event<> _onDestroy;
};

/// A root that waits its turn: popups show one at a time, in the order they woke.
class UIPopup : public UIScene {
public:
    /// Shows the popup; nothing in the base.
    virtual void Play() {}

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    static inline std::vector<UIPopup*> _popupQueue;
};

} // namespace Dravik::ZQ::UI

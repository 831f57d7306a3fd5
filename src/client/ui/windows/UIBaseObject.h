#pragma once

#include "client/ui/widgets/UIButton.h"
#include "client/ui/windows/UIReturnHandlerSystem.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

class SceneTweenManager;

/// Makes a panel a window: it opens and closes with its animations, holds the player's input while they run, raises
/// events around both, switches its controlled objects, and takes its place in the back-button order while open.
class UIBaseObject : public Engine::Component, public IUIReturnableUnit {
public:
    Event<> OnBeginOpeningUI;
    /// Runs, after the open delay, the subscribers it had when the window began to open.
    Event<> OnFinishOpeningUI;
    Event<> OnBeginClosingUI;
    /// Runs, after the close delay, whoever is subscribed then, if someone was when the window began to close.
    Event<> OnFinishClosingUI;

    bool IsOpen() const { return _isOpen; }
    /// The authored key, or else the class name, kept once asked for.
    const std::string& LockName();
    void SetLockName(std::string name) { _lockName = std::move(name); }
    float OpenDelayTime() const { return _openDelayTime; }
    float CloseDelayTime() const { return _closeDelayTime; }

    virtual void OpenUI();
    virtual void CloseUI();
    virtual void InvokeBeginOpenEvent() { OnBeginOpeningUI(); }
    virtual void InvokeFinishedOpenEvent() { OnFinishOpeningUI(); }
    virtual void InvokeBeginClosingEvent() { OnBeginClosingUI(); }
    virtual void InvokeFinishedClosingEvent() { OnFinishClosingUI(); }
    /// Runs the overriding action when there is one, or else closes.
    void OnReturnBtnHandler() override;

    void OverrideReturnableAction(std::function<void()> action) { _onReturnAction = std::move(action); }
    void ClearReturnableAction() { _onReturnAction = {}; }
    /// Selects no tweens of the manager for the next open and close.
    void ResetData();

    void Describe(Engine::Schema& schema) override;

private:
    void PlayOpeningAnimation();
    void PlayClosingAnimation();
    void SetControlledActive(bool active);

    std::string _lockName;
    bool _useSceneTweenManager = true;
    Engine::Ref<SceneTweenManager> _sceneTweenManager;
    int32_t _openAnimation = 0;
    int32_t _closeAnimation = 0;
    std::vector<Engine::Ref<Engine::TweenAnimation>> _tweenAnimation;
    float _openDelayTime = 0;
    float _closeDelayTime = 0;
    bool _controlSelfActive = false;
    std::vector<Engine::Ref<Engine::SceneObject>> _controllingObjects;
    bool _useReturnableSystem = true;
    UIReturnHandlerSystem::WindowType _windowType = UIReturnHandlerSystem::WindowType::Common;
    int32_t _windowPrority = 0;
    std::function<void()> _onReturnAction;
    bool _isOpen = false;
};

/// The smallest window of the kit: opening shows its object, closing hides it.
class UIBase : public Engine::Component, public IUIBase {
public:
    void OpenUI() override { Owner().SetActive(true); }
    void CloseUI() override { Owner().SetActive(false); }
};

} // namespace Dravik::ZQ::UI

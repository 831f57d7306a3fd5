#pragma once

#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/scenes/UIScene.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/ui/controls/Button.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"

#include <any>
#include <functional>

namespace Dravik::ZQ::UI {

/// Base of every screen on the stack. The screen asks to be closed or to go home; the stack decides what that means.
class StackableUIBase : public UIScene {
public:
    /// The stack listens to both.
    Event<> CloseUIEvent;
    Event<> OnHomeBtnEvent;

    virtual void OpenUI(const std::any& openData);
    /// Asks the stack to close this screen.
    virtual void CloseUI() { CloseUIEvent(); }
    /// Forgets what the screen showed; also drops the stack's subscriptions.
    virtual void ClearData() { ClearBtnEvent(); }
    void ClearBtnEvent();
    virtual void OnReturnBtn() { CloseUI(); }
    virtual void OnHomeBtn() { OnHomeBtnEvent(); }

    /// Nothing when already so; hiding forgets the screen's data first.
    void SetHiding(bool isHiding);
    bool IsHiding() { return HidingHelperOf().IsHiding(); }
    /// The authored one, the one on this object, or one added on first use.
    HidingHelper& HidingHelperOf();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Button> _returnBtn;
    Engine::Ref<Engine::Button> _homeBtn;
    Engine::Ref<HidingHelper> _hidingHelper;
};

/// Which camera set of the lobby a screen wants behind it.
enum class SalonCameraSet : int32_t { Lobby = 0, FullUI = 1, CharacterShowcase = 2 };
ZQ_ENUM_NAMES(SalonCameraSet, Lobby, FullUI, CharacterShowcase);

/// A full-screen screen of the lobby, opened and closed through its window.
class UIZQBaseScene : public StackableUIBase {
public:
    /// The lobby installs what switches its cameras; without it the set is only remembered.
    static inline std::function<void(SalonCameraSet)> ChangeCameraSet;

    void OpenUI(const std::any& openData) override;
    /// Runs once after each opening has finished; the hook for filling the screen.
    virtual void InitSceneData();
    virtual void OnReturnableBtnHandler() { OnReturnBtn(); }

    void CloseUIAnimation();
    float CloseDelayTime();
    void ResetData();
    /// The window on this object; null when it has none.
    UIBaseObject* UIBaseObjectOf();
    SalonCameraSet CameraSet() const { return _salonCameraSet; }

    void Describe(Engine::Schema& schema) override;

private:
    SalonCameraSet _salonCameraSet = SalonCameraSet::FullUI;
    Engine::Ref<UIBaseObject> _uiBaseObject;
    bool _hasAddEvent = false;
};

} // namespace Dravik::ZQ::UI

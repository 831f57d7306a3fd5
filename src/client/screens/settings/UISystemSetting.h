#pragma once

#include "client/screens/settings/UISystemSettingPanels.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

/// The settings window: one page at a time, chosen by a row of tabs. Opening it always starts on the first page, the
/// overview where there is one. On
/// a desktop the touch controls' tab is hidden and the hot-key tab shown; on a handheld the reverse.
class UISystemSettingTemplate final : public Component {
public:
    Event<> ReturnEvent;

    void OpenPanel(UISystemSettingBasePanel* panel);
    UISystemSettingBasePanel* DebugPanel() const { return _debugPanel.Get(); }
    void OnReturnClick() { ReturnEvent(); }

    /// The tab switches' handlers: each opens its panel when its switch turns on.
    void OpenOverviewPanel(bool isOn) { OpenIfOn(isOn, _overviewPanel.Get()); }
    void OpenBasicSetting(bool isOn) { OpenIfOn(isOn, _basicPanel.Get()); }
    void OpenScreenSetting(bool isOn) { OpenIfOn(isOn, _screenPanel.Get()); }
    void OpenVoiceSetting(bool isOn);
    void OpenOperatingSetting(bool isOn);
    void OpenHotKeySetting(bool isOn);
    void OpenDebugSetting(bool isOn) { OpenIfOn(isOn, _debugPanel.Get()); }

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void OnFinishOpening();
    void OnFinishClosing() { OpenPanel(nullptr); }
    void OpenIfOn(bool isOn, UISystemSettingBasePanel* panel) {
        if (isOn && panel)
            OpenPanel(panel);
    }
    std::vector<UISystemSettingBasePanel*> Panels() const;

    void OnMobileOpenTemplate();
    void OnMobileCloseTemplate();

    Ref<UI::UIBaseObject> _window;
    Ref<Engine::ToggleGroup> _switchGroup;
    Ref<UISystemSettingBasePanel> _overviewPanel;
    Ref<UISystemSettingBasePanel> _basicPanel;
    Ref<UISystemSettingBasePanel> _screenPanel;
    Ref<UIVoiceSettingPanel> _voicePanel;
    Ref<UIOperatingSettingPanel> _operatingPanel;
    Ref<UIHotkeySettingPanel> _hotKeyPanel;
    Ref<UISystemSettingBasePanel> _debugPanel;
    Ref<Engine::Button> _returnButton;
    Ref<UISystemSettingBasePanel> _currentPanel;
    std::vector<std::pair<Ref<Engine::Toggle>, Event<bool>::Handler>> _tabHandlers;
};

namespace UI {
class StackableUISystem;
}

/// The type under which the screen stack opens the settings screen.
inline constexpr std::string_view SystemSettingScreen = "UISystemSetting";

/// Adds the settings screens' components, and puts the settings screen on the screen stack.
void RegisterSettingScreens(Engine::TypeRegistry& types);
void RegisterSettingScreensWithStack(UI::StackableUISystem& stack);

} // namespace Dravik::ZQ

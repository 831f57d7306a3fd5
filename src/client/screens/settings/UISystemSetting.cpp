/*
 * Runs the settings window by turning window, tab and button events into calls that show one page
 * at a time. Start hooks the events, and a tab that turns on leads through its Open handler and
 * OpenIfOn to OpenPanel, which closes the page held in _currentPanel before opening the next. When
 * the window finishes opening, the first present page is chosen; when it finishes closing, a null
 * page is opened so that the last one closes. OnDestroyed takes the handlers off again. The two
 * functions at the end register the component types and the two screens that the stack can open.
 */
#include "client/screens/settings/UISystemSetting.h"

#include "client/screens/settings/ScreenResolutionUI.h"
#include "client/screens/settings/UICustomize.h"
#include "client/screens/settings/UIDebugSettingPanel.h"
#include "client/screens/settings/UIGridChecker.h"
#include "client/screens/settings/UIGridPool.h"
#include "client/screens/settings/UIGridRenderer.h"
#include "client/screens/settings/UIHotKey.h"
#include "client/screens/settings/UIOverviewPanel.h"

#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"

namespace Dravik::ZQ {

void UISystemSettingTemplate::Describe(Schema& schema) {
    schema("Window", _window)("SwitchGroup", _switchGroup)("OverviewPanel", _overviewPanel)("BasicPanel", _basicPanel)(
        "ScreenPanel", _screenPanel)("VoicePanel", _voicePanel)("OperatingPanel", _operatingPanel)(
        "HotKeyPanel", _hotKeyPanel)("DebugPanel", _debugPanel)("ReturnButton", _returnButton);
}

// Lists the assigned pages in tab order and leaves out empty references, so callers need no null
// test. The order matters because OnFinishOpening takes the front entry: without an overview page,
// the basic page comes first.
std::vector<UISystemSettingBasePanel*> UISystemSettingTemplate::Panels() const {
    std::vector<UISystemSettingBasePanel*> panels;
    for (UISystemSettingBasePanel* panel :
         {_overviewPanel.Get(), _basicPanel.Get(), _screenPanel.Get(),
          static_cast<UISystemSettingBasePanel*>(_voicePanel.Get()),
          static_cast<UISystemSettingBasePanel*>(_operatingPanel.Get()),
          static_cast<UISystemSettingBasePanel*>(_hotKeyPanel.Get()), _debugPanel.Get()})
        if (panel)
            panels.push_back(panel);
    return panels;
}

void UISystemSettingTemplate::Start() {
    // An assigned window wins; otherwise the one on the same object is used, and with neither the
    // window events are simply not hooked.
    if (!_window)
        _window = Owner().GetComponent<UI::UIBaseObject>();
    if (_window) {
        _window->OnFinishOpeningUI.Add(this, &UISystemSettingTemplate::OnFinishOpening);
        _window->OnFinishClosingUI.Add(this, &UISystemSettingTemplate::OnFinishClosing);
    }
    if (_returnButton)
        _returnButton->OnClick.Add(this, &UISystemSettingTemplate::OnReturnClick);
    // Hides the pages before any is opened, since OpenPanel closes only the page it opened last
    // and would leave the others showing.
    for (UISystemSettingBasePanel* panel : Panels())
        panel->Owner().SetActive(false);
    using Handler = void (UISystemSettingTemplate::*)(bool);
    // Built directly from the fields and not from Panels(), so that each page stays paired with
    // its own handler even when another page is missing.
    const std::pair<UISystemSettingBasePanel*, Handler> tabs[] = {
        {_overviewPanel.Get(), &UISystemSettingTemplate::OpenOverviewPanel},
        {_basicPanel.Get(), &UISystemSettingTemplate::OpenBasicSetting},
        {_screenPanel.Get(), &UISystemSettingTemplate::OpenScreenSetting},
        {_voicePanel.Get(), &UISystemSettingTemplate::OpenVoiceSetting},
        {_operatingPanel.Get(), &UISystemSettingTemplate::OpenOperatingSetting},
        {_hotKeyPanel.Get(), &UISystemSettingTemplate::OpenHotKeySetting},
        {_debugPanel.Get(), &UISystemSettingTemplate::OpenDebugSetting},
    };
    for (const auto& [panel, open] : tabs) {
        Engine::Toggle* tab = panel ? panel->Switch() : nullptr;
        if (!tab)
            continue;
        // Add returns a handler for the lambda, which is kept beside its switch because
        // OnDestroyed has no method pointer to remove it by.
        auto handler = tab->OnValueChanged.Add(this, [this, open](bool isOn) { (this->*open)(isOn); });
        _tabHandlers.emplace_back(tab, handler);
    }
    if (_operatingPanel && _operatingPanel->MobileSetting()) {
        _operatingPanel->MobileSetting()->OnOpenTemplateEvent.Add(this, &UISystemSettingTemplate::OnMobileOpenTemplate);
        _operatingPanel->MobileSetting()->OnCloseTemplateEvent.Add(this,
                                                                   &UISystemSettingTemplate::OnMobileCloseTemplate);
    }
    // The two tabs are opposites: a handheld shows the operating tab and hides the hot-key tab,
    // and other devices do the reverse. Only the switches are toggled here, not the pages.
    const bool isHandheld = Engine::DeviceInfo::Query().IsHandheld;
    if (_hotKeyPanel && _hotKeyPanel->Switch())
        _hotKeyPanel->Switch()->Owner().SetActive(!isHandheld);
    if (_operatingPanel && _operatingPanel->Switch())
        _operatingPanel->Switch()->Owner().SetActive(isHandheld);
    // Shown already when it starts: the window of a screen that opens at once finishes opening before this runs.
    OnFinishOpening();
}

void UISystemSettingTemplate::OnDestroyed() {
    if (_window) {
        _window->OnFinishOpeningUI.Remove(this, &UISystemSettingTemplate::OnFinishOpening);
        _window->OnFinishClosingUI.Remove(this, &UISystemSettingTemplate::OnFinishClosing);
    }
    if (_returnButton)
        _returnButton->OnClick.Remove(this, &UISystemSettingTemplate::OnReturnClick);
    for (auto& [tab, handler] : _tabHandlers) {
        if (tab)
            tab->OnValueChanged.Remove(handler);
    }
    if (_operatingPanel && _operatingPanel->MobileSetting()) {
        _operatingPanel->MobileSetting()->OnOpenTemplateEvent.Remove(this,
                                                                     &UISystemSettingTemplate::OnMobileOpenTemplate);
        _operatingPanel->MobileSetting()->OnCloseTemplateEvent.Remove(this,
                                                                      &UISystemSettingTemplate::OnMobileCloseTemplate);
    }
}

// Together with OnMobileCloseTemplate this lets the mobile controls page hide the whole window
// while the battle layout editor is in use and bring it back afterwards.
void UISystemSettingTemplate::OnMobileOpenTemplate() {
    if (_window)
        _window->OpenUI();
}

void UISystemSettingTemplate::OnMobileCloseTemplate() {
    if (_window)
        _window->CloseUI();
}

// Runs from the window's event and once directly from Start, so it must bear being called twice in
// a row.
void UISystemSettingTemplate::OnFinishOpening() {
    // With the switches off first, turning on the first tab is a change from off to on even if
    // that tab was the last one used.
    if (_switchGroup)
        _switchGroup->SwitchAllOff();
    const auto panels = Panels();
    // Setting the switch lets the tab's handler open the page, which keeps tab and page in step. A
    // page without a switch is opened directly.
    if (!panels.empty() && panels.front()->Switch())
        panels.front()->Switch()->SetOn(true);
    else if (!panels.empty())
        OpenPanel(panels.front());
}

// A switch turning off does nothing here; the old page is closed by OpenPanel when the next one
// opens.
void UISystemSettingTemplate::OpenVoiceSetting(bool isOn) {
    OpenIfOn(isOn, _voicePanel.Get());
}

void UISystemSettingTemplate::OpenOperatingSetting(bool isOn) {
    OpenIfOn(isOn, _operatingPanel.Get());
}

void UISystemSettingTemplate::OpenHotKeySetting(bool isOn) {
    OpenIfOn(isOn, _hotKeyPanel.Get());
}

// Closes the old page before opening the new one, even when both are the same. Null leaves no page
// open. Closing matters beyond hiding: the voice page saves its volumes then, and the hot-key page
// cancels a waiting rebind.
void UISystemSettingTemplate::OpenPanel(UISystemSettingBasePanel* panel) {
    if (_currentPanel)
        _currentPanel->Close();
    _currentPanel = panel;
    if (panel)
        panel->Open();
}

void RegisterSettingScreens(Engine::TypeRegistry& types) {
    types.Add<UIGridChecker, UIGridRenderer, UIDragHandler, UICustomizeUnit, UIJoystickCustomize, UICustomizeTemplate,
              UICustomize, UICustomizeInBattle, UIMobileControlSetting, UIMouseSimulate, UIPadSizeUnit, UIPadTypeUnit,
              UICharacterItemInfoUnit, UIOverviewPanel, UILanguageSettingUnit, UIBasicSettingPanel, UIBtnSetUnit,
              UIInputFieldBtnSet, UIDebugSettingPanel, UIHotKey, UIGridUnit, UIGridPool, ScreenResolutionUI>();
    types.Add<UISystemSettingTemplate, UISystemSettingBaseUnit, UIQualitySettingUnit, UIResolutionSettingUnit,
              UIToggleSwitch, UISliderSettingUnit, UIScreenSettingPanel, UIVoiceSettingPanel, UIVCAControlUnit,
              UIInputRebindUnit, UIInputRebinder, UIHotkeySettingPanel, UIOperatingSettingPanel>();
}

// The keys must match those used elsewhere: UIMobileControlSetting opens the layout editor by
// CustomizeScreen and compares the stack's current type with SystemSettingScreen.
void RegisterSettingScreensWithStack(UI::StackableUISystem& stack) {
    stack.Register(std::string(SystemSettingScreen), "UI_SystemSetting", 99);
    stack.Register(std::string(CustomizeScreen), "UI_UICustomize", 99);
}

} // namespace Dravik::ZQ

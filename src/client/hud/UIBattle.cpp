/*
 * Passes calls from the battle, the input and the update systems on to the widgets of the battle
 * screen; where a widget is missing from the layout, the call mostly falls away quietly. Widgets
 * known by interface are looked up in their slot at each use, the others are references bound by
 * name in Describe. What shows is worked out from stored flags (spectating, gameplay hidden,
 * border open) together with the end-game screen's present page. The flag setters and the
 * page-change callback handed over in InitializeGameEndUI both rerun the Apply methods, which read
 * those flags. Start hooks up the end-game events and the settings window, and OnDestroyed unhooks
 * them.
 */
#include "client/hud/UIBattle.h"
#include "client/tools/UIGMCommand.h"

#include "battle/state/events/ItemEvents.h"
#include "battle/state/records/CharacterRecords.h"
#include "client/devsettings/DebugSettings.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/SceneObjectExtension.h"
#include "client/hud/BattleTimingWidgets.h"
#include "client/hud/EndGameHUD.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/GameOverUI.h"
#include "client/hud/GameViewMarks.h"
#include "client/hud/HudWidgets.h"
#include "client/hud/MarkController.h"
#include "client/hud/PlayerHUD.h"
#include "client/hud/ShopPanel.h"
#include "client/hud/ShopUIManager.h"
#include "client/hud/TreasurePanel.h"
#include "client/hud/TutorialDailog.h"
#include "client/hud/UIBattleInfo.h"
#include "client/hud/UIGameTime.h"
#include "client/hud/UISystemSettingInBattle.h"
#include "client/input/touch/JoyStick.h"
#include "client/input/touch/Joystick.h"
#include "client/input/touch/MobileController.h"
#include "client/screens/settings/UIDebugSettingPanel.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

using ComponentBehaviourExtension::SetActive;

/// The widget of that kind among the components of a slot; none for an empty or missing slot.
template <typename T>
T* WidgetIn(const Ref<SceneObject>& slot) {
    if (!slot)
        return nullptr;
    // A slot refers to a plain scene object, so the widget is found by casting its components in
    // turn; with two that fit, the first in component order wins.
    for (const auto& component : slot->Components()) {
        if (auto* widget = dynamic_cast<T*>(component.get()))
            return widget;
    }
    return nullptr;
}

} // namespace

UIBattleInfo* UIBattle::BattleInfo() const {
    return _battleInfo.Get();
}

// Nothing is cached here or in the other slot getters, so each use has to test for null.
IHudInfoManager* UIBattle::InfoManager() {
    return WidgetIn<IHudInfoManager>(_infoManagerSlot);
}

UI::HidingHelper* UIBattle::HidingHelper() {
    // Searched for on the screen's own object at first use and then kept; while none is found,
    // each call searches again.
    if (!_hidingHelper)
        _hidingHelper = Owner().GetComponent<UI::HidingHelper>();
    return _hidingHelper.Get();
}

IHudPlayerInfo* UIBattle::PlayerInfo() {
    return WidgetIn<IHudPlayerInfo>(_playerInfoSlot);
}

IHudTopInfo* UIBattle::TopInfo() {
    return WidgetIn<IHudTopInfo>(_topInfoSlot);
}

IHudMarkController* UIBattle::MarkController() {
    return WidgetIn<IHudMarkController>(_markControllerSlot);
}

void UIBattle::SetLastHitIndex(int32_t index) {
    _lastHitIndex = index;
    if (IHudTopInfo* top = TopInfo())
        top->ResetShowTimer();
}

// ---- Set-up ----

void UIBattle::AssignUICamera(Camera* camera) {
    if (_uiCanvas)
        _uiCanvas->SetRenderCamera(camera);
}

// Null for a missing window, for a window without a debug panel and for a panel of another type,
// which leaves callers a single test.
UIDebugSettingPanel* UIBattle::DebugPanelOf(UISystemSettingTemplate* window) {
    return window ? dynamic_cast<UIDebugSettingPanel*>(window->DebugPanel()) : nullptr;
}

void UIBattle::SetUISystemSetting(UISystemSettingTemplate* window) {
    // The old window is unsubscribed before the new one takes its place; otherwise a replaced
    // window would still toggle the options, and setting the same window twice would make each
    // return event toggle them twice.
    if (_optionUI) {
        _optionUI->ReturnEvent.Remove({this, &UIBattle::OnOptionsReturn});
        if (UIDebugSettingPanel* panel = DebugPanelOf(_optionUI.Get()))
            panel->OnBtnSetChangeEvent.Remove({this, &UIBattle::SetActiveMobileController});
    }
    // Null is a valid argument: it only detaches the old window, which is how OnDestroyed uses it.
    _optionUI = window;
    if (!window)
        return;
    window->ReturnEvent.Add({this, &UIBattle::OnOptionsReturn});
    // The developers' page picks the touch layout from the one in use.
    if (UIDebugSettingPanel* panel = DebugPanelOf(window)) {
        panel->InitBtnSet(_currentActiveMobileControllerID);
        panel->OnBtnSetChangeEvent.Add({this, &UIBattle::SetActiveMobileController});
    }
}

// ---- The spectated player and the hit target ----

void UIBattle::UpdatePlayerInfo(int32_t hp, int32_t hpMax, float ap, float apMax, float en,
                                PlayerController* controller) {
    if (IHudPlayerInfo* info = PlayerInfo()) {
        info->SetHP(hp, hpMax);
        info->SetAP(ap, apMax);
        info->SetEN(en, controller);
    }
    // The warning covers the last fifth of health but not zero. With hpMax 1000 it is on from 200
    // down to 1, and off at 201 and at 0, where the player is no longer merely low.
    if (_lowHealthWarning)
        _lowHealthWarning->SetActive(static_cast<float>(hpMax) * 0.2F >= static_cast<float>(hp) && hp > 0);
}

void UIBattle::SkipPlayerInfoTween() {
    if (IHudPlayerInfo* info = PlayerInfo())
        info->SkipNextBarTween();
}

void UIBattle::UpdateTopInfo(int32_t hp, int32_t hpMax, float ap, float apMax, const std::string& playerName,
                             const Engine::Color& color, bool resetTime, bool immediately) {
    IHudTopInfo* top = TopInfo();
    if (!top)
        return;
    top->SetName(playerName);
    top->SetNameColor(color);
    top->SetHP(hp, hpMax, immediately);
    top->SetAP(ap, apMax, immediately);
    // Names and bars are refreshed either way; without resetTime the remaining show time runs on
    // untouched, which suits updates that are not a new hit.
    if (resetTime)
        top->ResetShowTimer();
}

Engine::Color UIBattle::GetContinueKillPlayerNameColor(int32_t killCount) {
    if (IHudInfoManager* info = InfoManager())
        return info->GetContinueKillPlayerNameColor(killCount);
    return Engine::Color::Magenta;
}

void UIBattle::UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) {
    if (IHudPlayerInfo* info = PlayerInfo())
        info->UpdateBuffStates(buffs);
}

void UIBattle::UpdateBuffStack(bool topInfo, int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                               int64_t endFrame, bool playAnimation) {
    // The braces bind the else to topInfo. Without them it would pair with the inner test, and an
    // update meant for a missing top info would land in the player's own row.
    if (topInfo) {
        if (IHudTopInfo* top = TopInfo())
            top->UpdateBuffStack(buffID, sourceID, totalStack, startFrame, endFrame, playAnimation);
    } else if (IHudPlayerInfo* info = PlayerInfo()) {
        info->UpdateBuffStack(buffID, sourceID, totalStack, startFrame, endFrame, playAnimation);
    }
}

void UIBattle::SetTreasure(int32_t treasureID) {
    if (IHudPlayerInfo* info = PlayerInfo())
        info->SetTreasure(treasureID);
}

void UIBattle::SetTopInfoBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) {
    if (IHudTopInfo* top = TopInfo())
        top->UpdateBuffStates(buffs);
}

void UIBattle::TickBuffRows(int64_t currentFrame, int32_t framesPerSecond, bool topInfo) {
    // Picks the row as UpdateBuffStack does, braces included, so a missing top info never ticks
    // the player's row in its place.
    if (topInfo) {
        if (IHudTopInfo* top = TopInfo())
            top->UpdateBuffFrame(currentFrame, framesPerSecond);
    } else if (IHudPlayerInfo* info = PlayerInfo()) {
        info->UpdateBuffFrame(currentFrame, framesPerSecond);
    }
}

// ---- Score and time ----

void UIBattle::InitializeBattleInfo(int32_t /*localIndex*/) {
    if (_battleInfo)
        _battleInfo->Initialize();
}

void UIBattle::UpdateBattleInfo(const PlayerBattleScore& score, int32_t surviveTeam, int32_t survivePlayer) {
    if (_battleInfo)
        _battleInfo->UpdateBattleScore(score, surviveTeam, survivePlayer);
}

void UIBattle::ClearTime() {
    if (_uiGameTime)
        _uiGameTime->ClearTime();
}

void UIBattle::UpdateGameTime(int32_t frames) {
    if (_uiGameTime)
        _uiGameTime->UpdateTime(frames);
}

// ---- Maps ----

void UIBattle::InitializeMap(int32_t localPlayerIndex, const Gameplay::ZQ::GameData::EditorMapData& data,
                             bool isTutorial) {
    if (IHudMarkController* marks = MarkController())
        marks->Initlize(localPlayerIndex, data, isTutorial);
}

// The id chosen here is the handle for the mark's whole life: UpdateMap moves the mark by it and
// DeregisterMark takes it away.
void UIBattle::RegisterToMap(int32_t id, Engine::Vec3 position, float rotationY, ZQMarkType type,
                             ZQMarkColorCategory category) {
    if (IHudMarkController* marks = MarkController())
        marks->RegisterMark(id, position, rotationY, type, category);
}

void UIBattle::DeregisterMark(int32_t id) {
    if (IHudMarkController* marks = MarkController())
        marks->UnregisterMark(id);
}

void UIBattle::UpdateMap(int32_t id, Engine::Vec3 position, float rotationY) {
    if (IHudMarkController* marks = MarkController())
        marks->UpdateMark(id, position, rotationY);
}

void UIBattle::UpdateDeadArea(Engine::Vec3 center, float radius) {
    if (IHudMarkController* marks = MarkController())
        marks->UpdateDeadArea(center, radius);
}

void UIBattle::UpdateSafeArea(Engine::Vec3 center, float radius) {
    if (IHudMarkController* marks = MarkController())
        marks->UpdateSafeArea(center, radius);
}

void UIBattle::UpdateDeadAreaCountdown(int32_t countdown) {
    if (IHudMarkController* marks = MarkController())
        marks->UpdateRingTime(countdown);
}

void UIBattle::ChangeMapSpectatingPlayer(int32_t index, const std::vector<MarkRegisterData>& teammates) {
    if (IHudMarkController* marks = MarkController())
        marks->ChangeSpectatingPlayer(index, teammates);
}

void UIBattle::ShowHideMap() {
    // The block is set by CloseAndDisableFullScreenUI and not lifted again in this class, so from
    // then on the map key stays dead for this screen.
    if (_blockFullScreenUI)
        return;
    if (IHudMarkController* marks = MarkController())
        marks->MapActive();
}

void UIBattle::UpdateRingEffect(Engine::Vec3 center, float radius, Engine::Vec3 playerPosition) {
    const float dx = center.x - playerPosition.x;
    const float dz = center.z - playerPosition.z;
    // Height is left out of the distance. With the centre at (0, 0) and the player at (3, 4) the
    // distance is 5: a radius of 6 counts as inside and hides the red edge, while a radius of
    // exactly 5 counts as outside, because the comparison is strict.
    const bool inside = std::sqrt(dx * dx + dz * dz) < radius;
    // The flag means hide, not show, which is why being inside is what gets sent.
    UI::HidingMsgReceiver::SendHidingMsg(std::string(RingEffectHidingKey), inside);
}

// ---- On-screen controls ----

const std::vector<Ref<MobileController>>& UIBattle::MobileControllers() {
    // Layouts that have died are dropped before the list is handed out, which lets callers
    // dereference the entries untested. Positions may shift when that happens, so a stored index
    // must be checked against the present size.
    std::erase_if(_mobileControllers, [](const Ref<MobileController>& layout) { return !layout; });
    return _mobileControllers;
}

// A control set shows only on the kind of device it is made for, whatever the screen asks.
static void ShowLayout(MobileController& layout, bool shown) {
    layout.Owner().SetActive(shown && layout.SuitsThisDevice());
}

template <typename Apply>
static void ForEachControlSet(UIBattle& screen, MobileController* standalone, Apply apply) {
    // Hidden layouts get the change as well; a later switch of layout then shows buttons in the
    // same state as the one before.
    for (const Ref<MobileController>& layout : screen.MobileControllers())
        apply(*layout);
    if (standalone)
        apply(*standalone);
}

void UIBattle::SetButtonShown(int32_t index, bool value) {
    ForEachControlSet(*this, _standaloneController.Get(),
                      [&](MobileController& controls) { controls.ShowButton(index, value); });
}

void UIBattle::SetActionSpriteName(const std::string& spriteName) {
    ForEachControlSet(*this, _standaloneController.Get(), [&](MobileController& controls) {
        // The sprite goes to the skill button, index 3, in each control set; the other buttons
        // keep theirs.
        controls.SetActionSpriteName(MobileSkillButtonIndex, spriteName);
    });
}

void UIBattle::SetInteractButtonMessage(GameCore::InteractTargetType type, GameCore::NotInteractableReason reason,
                                        int32_t cooldownFrame) {
    // The controls learn only whether the target is usable, not why it isn't. The type and the
    // cooldown are passed on in both cases.
    const bool usable = reason == GameCore::NotInteractableReason::OK;
    ForEachControlSet(*this, _standaloneController.Get(), [&](MobileController& controls) {
        controls.SetInteractable(usable, static_cast<int32_t>(type), cooldownFrame);
    });
}

void UIBattle::SetActiveMobileController(int32_t index) {
    const auto& layouts = MobileControllers();
    // Has to come before the clamp: an empty list would give an upper bound of -1, below the lower
    // bound of 0, and std::clamp is undefined for that. The stored index then stays as it was.
    if (layouts.empty())
        return;
    // With three layouts, 7 becomes 2 and -1 becomes 0, so exactly one position always matches in
    // the loop below.
    _currentActiveMobileControllerID = std::clamp(index, 0, static_cast<int32_t>(layouts.size()) - 1);
    for (size_t i = 0; i < layouts.size(); ++i)
        ShowLayout(*layouts[i], static_cast<int32_t>(i) == _currentActiveMobileControllerID);
}

void UIBattle::PlayPreStartOpenAnimator(std::function<void()> callback) {
    if (BattleOpenTween* opening = _battleOpenTween.Get())
        opening->PlayPreStartOpenAnimator(std::move(callback));
    else if (callback)
        callback();
}

void UIBattle::PlayPostStartOpenAnimator(std::function<void()> callback) {
    if (BattleOpenTween* opening = _battleOpenTween.Get())
        opening->PlayPostStartOpenAnimator(std::move(callback));
    else if (callback)
        callback();
}

void UIBattle::ChangeMobilePadType(JoystickType type) {
    // Only the listed layouts are reached; the standalone set keeps its joystick as it is. A
    // layout may lack the holder or the variable joystick, and is then skipped.
    for (const Ref<MobileController>& layout : MobileControllers())
        if (JoyStick* holder = layout->LeftJoyStick())
            if (ZQVariableJoystick* joystick = holder->LeftJoyStick())
                joystick->SetMode(type);
}

void UIBattle::ChangeMobiltPadSize(float size) {
    for (const Ref<MobileController>& layout : MobileControllers())
        if (JoyStick* holder = layout->LeftJoyStick())
            if (ZQVariableJoystick* joystick = holder->LeftJoyStick())
                joystick->UpdateScale(size);
}

// Not held back by the full-screen block, unlike the map and the options.
void UIBattle::ShowHideItems() {
    if (_shop)
        _shop->OnShopBtnClick();
}

void UIBattle::SetEndGameHUD(Engine::Camera* camera, SceneObject* target, const std::string& name,
                             const Engine::Color& nameColor) {
    if (ZQ::EndGameHUD* plates = _endGameHUD.Get())
        plates->SetEndGameHUD(camera, target, name, nameColor);
}

void UIBattle::ClearEndGameHUD() {
    if (ZQ::EndGameHUD* plates = _endGameHUD.Get())
        plates->ClearAll();
}

// ---- Spectating and phases ----

void UIBattle::ShowSpectatorUI(bool spectating) {
    const auto& layouts = MobileControllers();
    // The stored index can lie outside the list here: Start copies it unclamped from the debug
    // switches, and fetching the list may just have shortened it.
    if (_currentActiveMobileControllerID >= 0 &&
        _currentActiveMobileControllerID < static_cast<int32_t>(layouts.size()))
        ShowLayout(*layouts[static_cast<size_t>(_currentActiveMobileControllerID)], !spectating);
    if (_standaloneController)
        ShowLayout(*_standaloneController, !spectating);
    // Stored before ApplySpectatorBar, which reads it to decide whether the bar shows.
    _spectating = spectating;
    ApplySpectatorBar();
    OpenSpectatorBorder(spectating);
    CheckCursorState();
}

void UIBattle::OpenSpectatorBorder(bool open) {
    // The request is remembered apart from what is visible. If an end-game page covers the battle
    // now, the bands stay away, and RefreshEndGameCover brings them back from this flag once the
    // page is gone.
    _spectatorBorderOpen = open;
    const bool shown = open && !EndGameCoversBattle();
    SetActive(_spectatorBorderU, shown);
    SetActive(_spectatorBorderD, shown);
    if (!_spectatorBorderOnTween)
        return;
    // The closing fades the bands out, so an opening puts their fade back.
    if (open)
        _spectatorBorderOnTween->RewindAll();
    else
        _spectatorBorderOnTween->RestartById("Close");
}

void UIBattle::SetHideGameplayUI(bool hide) {
    SetActive(_gameplayUI, !hide);
    // Has to be set before the two Apply calls below, since both read it; the other way round they
    // would apply the previous state.
    _gameplayHidden = hide;
    if (_gameOverUI)
        _gameOverUI->SetBattleHudShown(!hide);
    ApplySpectatorBar();
    ApplyWorldHudLayers();
}

// ---- The spectator bar ----

void UIBattle::ShowSpectatedPlayer(const std::string& name, bool canSwitch) {
    if (_spectatorNameText) {
        // A key of 0, or a text that comes back empty, leaves the bare name. With the format
        // "Watching {0}" and the name "Player7" the bar reads "Watching Player7".
        const std::string format =
            _spectatorNameFormatKey != 0 ? UI::LocalizeUtility::GetLocalize(_spectatorNameFormatKey) : std::string();
        _spectatorNameText->SetValue(format.empty() ? name : FormatText(format, name));
    }
    for (const auto& control : _spectatorSwitchButtons) {
        if (control)
            control->SetInteractable(canSwitch);
    }
}

bool UIBattle::EndGameCoversBattle() const {
    // Without an end-game screen the battle counts as uncovered, so the bar, the bands and the
    // world layers then depend on their own flags alone.
    return _endGameUI && _endGameUI->CoversBattle();
}

void UIBattle::ApplySpectatorBar() {
    if (!_spectatorController)
        return;
    // The bar goes with the gameplay HUD, which the start and end cameras put away.
    _spectatorController->SetActive(_spectating && !_gameplayHidden && !EndGameCoversBattle());
    // Over the end-game screen's spectator page the bar moves to its risen place, clear of that screen's own row of
    // buttons and of the watched player's bars.
    auto& rect = Engine::UIRect::Of(*_spectatorController);
    // The authored place is read off the bar once, before this method first moves it. Read on a
    // later pass it could pick up the risen place, and the bar would have no way back down.
    if (!_spectatorBarPlace)
        _spectatorBarPlace = SpectatorBarPlace{Engine::Alignment{rect.Anchor()}, rect.Offset(), rect.Width()};
    // The place is set outright from one of two records, so repeated calls cannot make the bar
    // drift, in contrast to the relative lift in ApplyEndBarRoom.
    const bool risen = _endGameUI && _endGameUI->IsShown() && _endGameUI->IsBarShown();
    const SpectatorBarPlace& place = risen ? _spectatorBarRisenPlace : *_spectatorBarPlace;
    rect.SetAnchor(place.Anchor);
    rect.SetWidth(place.Width);
    rect.SetOffset(place.Offset);
}

void UIBattle::ApplyWorldHudLayers() {
    // The same conditions as for the spectator bar, minus spectating: plates over the world also
    // belong to a player who is still fighting.
    const bool shown = !_gameplayHidden && !EndGameCoversBattle();
    for (const auto& layer : _worldHudLayers)
        SetActive(layer, shown);
}

void UIBattle::ApplyEndBarRoom() {
    const bool make = _endGameUI && _endGameUI->IsShown() && _endGameUI->IsBarShown() && !EndGameCoversBattle();
    // The lift below is added to the present offset, so a second pass in the same state would
    // raise the panels twice. Only a change of state gets past this line.
    if (make == _endBarRoomMade)
        return;
    _endBarRoomMade = make;
    // With a lift of 80, a panel at height 20 goes to 100 when the bar appears and returns to 20
    // when it leaves. Being relative, the step back also preserves a move made by other code in
    // between.
    const float lift = make ? _endBarLift : -_endBarLift;
    for (const auto& panel : _endBarLiftedPanels) {
        if (!panel)
            continue;
        auto& rect = Engine::UIRect::Of(*panel);
        rect.SetOffset(rect.Offset() + Engine::Vec2{0, lift});
    }
    for (const auto& panel : _endBarHiddenPanels)
        SetActive(panel, !make);
    // The loop above may just have shown a panel that is also one of the player controls, so those
    // are put away again.
    if (_playerControlsHidden)
        HidePlayerControls();
}

void UIBattle::HidePlayerControls() {
    // The flag is what makes the hiding last: ApplyEndBarRoom checks it after showing panels. It
    // is not cleared again in this class.
    _playerControlsHidden = true;
    for (const auto& panel : _playerControlPanels)
        SetActive(panel, false);
}

void UIBattle::KeepHudClearOf(SceneObject& panel) {
    // The game view is reached through the concrete class, not the interface, so a mark widget of
    // another kind is passed over here.
    if (auto* marks = dynamic_cast<ZQ::MarkController*>(MarkController()))
        if (GameViewMarkController* markers = marks->GameView())
            markers->KeepClearOf(panel);
    // Inactive objects are searched too, because the plates may be switched off with their layer
    // when this is called.
    if (auto* plates = Owner().FindInChildren<PlayerHUDManager>(Engine::Inactive::Include))
        plates->KeepClearOf(panel);
}

void UIBattle::RefreshEndGameCover() {
    ApplyEndBarRoom();
    ApplySpectatorBar();
    // The bands are set directly instead of through OpenSpectatorBorder, which would overwrite the
    // stored request and set off the border's tween at every page change.
    const bool bands = _spectatorBorderOpen && !EndGameCoversBattle();
    SetActive(_spectatorBorderU, bands);
    SetActive(_spectatorBorderD, bands);
    ApplyWorldHudLayers();
}

void UIBattle::SetHiding(bool isHiding) {
    if (UI::HidingHelper* hider = HidingHelper())
        hider->SetHiding(isHiding);
}

// ---- Options ----

void UIBattle::ShowHideOptions() {
    // Once full-screen panels are blocked, the options key turns the end-game page instead of
    // opening the window.
    if (_blockFullScreenUI) {
        SwitchResultAndSpectator();
        return;
    }
    if (!_optionUI)
        return;
    // The window's own return event also ends up here through OnOptionsReturn; as the window is
    // open at that moment, the toggle closes it.
    if (_optionUI->Owner().IsActiveSelf())
        CloseOptionsIfOpen();
    else
        OpenOptions();
    CheckCursorState();
}

void UIBattle::OpenOptions() {
    // Relies on the caller having checked that there is a window, as ShowHideOptions does.
    SceneObject& window = _optionUI->Owner();
    window.SetActive(true);
    if (auto* base = window.GetComponent<UI::UIBaseObject>())
        base->OpenUI();
}

void UIBattle::CloseOptionsIfOpen() {
    // Makes the call harmless when there is no window or it is already closed, so the game-over
    // methods can use it without asking first.
    if (!_optionUI || !_optionUI->Owner().IsActiveSelf())
        return;
    SceneObject& window = _optionUI->Owner();
    auto* base = window.GetComponent<UI::UIBaseObject>();
    // Without this component there is no closing tween to wait for, and the window goes at once.
    if (!base) {
        window.SetActive(false);
        return;
    }
    // The window plays its closing tween before it goes.
    base->CloseUI();
    // The object stays active while the closing plays. When the delay is over the window may be
    // gone or open again, so both are checked before it is switched off.
    DelayDoHelper::DelayDoAction({this,
                                  [this] {
                                      if (_optionUI && !_optionUI->Owner().GetComponent<UI::UIBaseObject>()->IsOpen())
                                          _optionUI->Owner().SetActive(false);
                                  }},
                                 base->CloseDelayTime());
}

void UIBattle::SwitchResultAndSpectator() {
    if (!_endGameUI || !_endGameUI->IsShown())
        return;
    // A gamepad's start is both the options key and the switch key: one press turns the page once.
    const int64_t frame = Engine::Time::FrameCount();
    // Stores this frame's number and compares the previous one in a single step. The first call in
    // frame 500 finds an older number and turns the page; a second call in frame 500 finds 500 and
    // leaves.
    if (std::exchange(_lastPageSwitchFrame, frame) == frame)
        return;
    _endGameUI->InputToggleSwitch();
    CheckCursorState();
}

void UIBattle::CloseAndDisableFullScreenUI() {
    CloseOptionsIfOpen();
    if (IHudMarkController* marks = MarkController())
        marks->MapActive(true);
    // From here on ShowHideMap does nothing and ShowHideOptions switches end-game pages, so
    // whatever was open had to be closed by the lines above, not left to the player's keys.
    _blockFullScreenUI = true;
}

// ---- What the battle input asks ----

void UIBattle::OpenTreasurePanel() {
    if (_treasurePanel)
        _treasurePanel->OpenClosePanel(true);
}

int32_t UIBattle::CurrentTreasureTargetIndex() const {
    // The index is a static member of the panel class, so there is an answer even when the screen
    // holds no treasure panel.
    return TreasurePanel::CurrentTargetIndex;
}

void UIBattle::PlayUltimatePressEffect() {
    if (IHudPlayerInfo* info = PlayerInfo())
        info->PlayUltimatePressEffect();
}

// ---- Game over ----

void UIBattle::ShowTeamWinUI(bool isWin) {
    // The battle's outcome ends whatever the coach was urging.
    if (_tutorialDailog)
        _tutorialDailog->HideDailog();
    if (_gameOverUI) {
        if (isWin)
            _gameOverUI->ShowTeamWin();
        else
            _gameOverUI->ShowTeamLose();
    }
    // Done whether or not there is a game-over widget, so the options window does not stay up
    // across the outcome.
    CloseOptionsIfOpen();
}

void UIBattle::ShowWaitForHelpUI(bool show) {
    // Hiding the overlay leaves the options window alone; only showing it closes that window.
    if (!show) {
        if (_gameOverUI)
            _gameOverUI->HideWaitForHelp();
        return;
    }
    if (_gameOverUI)
        _gameOverUI->ShowWaitForHelp();
    CloseOptionsIfOpen();
}

void UIBattle::ShowTeamWipedUI() {
    if (_gameOverUI)
        _gameOverUI->ShowTeamWiped();
    CloseOptionsIfOpen();
}

bool UIBattle::IsEndGameUIShowingResult() const {
    // The rank score stands over the result page: the battle behind it is not the player's to switch either.
    return EndGameCoversBattle();
}

void UIBattle::InitializeGameEndUI(const EndGameInfo& info) {
    // The wipe's banner has been read during the pause before the end screen, and would stand over the battle that
    // the spectator page shows.
    if (_gameOverUI)
        _gameOverUI->HideTeamWiped();
    // The end-game screen keeps this callback beyond the call and may run it after the HUD is
    // gone, so it holds a Ref and tests it instead of relying on a bare this.
    if (_endGameUI)
        _endGameUI->InitializeEndGameInfo(info, [self = Ref<UIBattle>(this)] {
            if (!self)
                return;
            self->CheckCursorState();
            self->RefreshEndGameCover();
        });
}

void UIBattle::ShowEndGameUI(EndGameToggleType targetToggle, bool hideAgainButton) {
    if (_endGameUI)
        _endGameUI->ShowUI(targetToggle, hideAgainButton);
}

void UIBattle::DisableEndGameToggle() {
    if (_endGameUI)
        _endGameUI->DisableToggle();
}

void UIBattle::OnMatchAgainHandler() {
    // Hiding begins before the event is raised, so subscribers to the rematch request already find
    // the screen on its way out.
    SetHiding(true);
    OnMatchAgainEvent();
}

// ---- Tutorial ----

void UIBattle::PlayTutorialDailog(int32_t nameLocalizeID, int32_t dailogLocalizeID) {
    if (_tutorialDailog)
        _tutorialDailog->SetTextAndPlay(nameLocalizeID, dailogLocalizeID);
}

void UIBattle::ShowTutorialHelpingCard(const std::string& spriteName, std::function<void()> callback) {
    // Without the dialog widget the callback is run straight away; a caller that waits for the
    // card to be dismissed would otherwise wait forever.
    if (_tutorialDailog)
        _tutorialDailog->ShowTutorialCard(spriteName, std::move(callback));
    else if (callback)
        callback();
}

// ---- Shop ----

void UIBattle::InitializeShop(const ShopInitializeData& data) {
    if (_shop)
        _shop->InitializeItems(data);
}

void UIBattle::UpdateItemContent(const std::vector<GameCore::ItemSlotState>& itemSlots) {
    if (_shop)
        _shop->ChangeItemContent(itemSlots);
}

void UIBattle::UpdateShopEnergy(int32_t energy) {
    if (!_shop)
        return;
    _shop->UpdateEnergy(energy);
    // Energy arrives without its maximum, which is taken from the shop panel. That is why a screen
    // without the panel updates neither of the two.
    if (const auto manager = ShopUIManager::Existing())
        manager->SetEnergy(energy, _shop->MaxEnergy());
}

void UIBattle::UpdateShopCoolDown(int32_t coolDown) {
    if (_shop)
        _shop->UpdateCoolDown(coolDown);
}

void UIBattle::UpdateShopCoolDown(int32_t index, int32_t coolDown) {
    if (_shop)
        _shop->UpdateCoolDown(index, coolDown);
}

void UIBattle::UpdateShopItem(const GameCore::UseItemEvent& itemEvent, SceneObject* playerTransform) {
    if (!_shop)
        return;
    // Each result other than Success goes to the hint, and the displayed count then stays as it
    // was.
    if (itemEvent.UseResult != GameCore::UseItemEvent::Result::Success)
        _shop->ShowHint(itemEvent.UseResult, playerTransform);
    else
        _shop->UpdateItemCount(itemEvent.ItemSlot, itemEvent.CurrentCount);
}

void UIBattle::UpdateEnergyFrame(int32_t frame) {
    if (_shop)
        _shop->UpdateEnergyCD(frame);
}

// ---- Lifetime ----

void UIBattle::LoadSettingsWindow() {
    UI::LoadUISceneHelper::GetUISceneInstance<UISystemSettingInBattle>(
        std::string(UISystemSettingInBattle::SceneName), [self = Ref<UIBattle>(this)](UISystemSettingInBattle* scene) {
            // The scene can arrive after the battle screen has been destroyed; the Ref is then
            // empty and nothing may be touched.
            if (!self)
                return;
            if (!scene) {
                FuncError("Can not load UI_SystemSettingInBattle scene");
                return;
            }
            self->_settingScene = scene;
            UISystemSettingTemplate* window = scene->SystemSettingTemplate();
            // Subscribes while the window is still up. A scene without a window passes null, which
            // only detaches, and the delayed step below tests for it again.
            self->SetUISystemSetting(window);
            // The window wakes open; it waits closed for the options key from the next frame on.
            DelayDoHelper::DelayDoAction({self.Get(), [window = Ref<UISystemSettingTemplate>(window)] {
                                              if (window)
                                                  window->Owner().SetActive(false);
                                          }});
        });
}

void UIBattle::OnGameStart() {
    if (_settingScene)
        _settingScene->OnGameStart();
}

void UIBattle::Start() {
    UI::UIPopupMessage::PlaceOver(_notices.Get());
    // The edge begins hidden, since until the first UpdateRingEffect nothing has measured where
    // the player stands.
    UI::HidingMsgReceiver::SendHidingMsg(std::string(RingEffectHidingKey), true);
    // Skipped when a window has already been assigned, which loading would replace, and when the
    // scene can be found in neither place, which would otherwise end in the error logged by
    // LoadSettingsWindow.
    if (!_optionUI && (Engine::SceneLoader::Exists(SettingsScene) || Engine::Catalogue::Contains(SettingsScene)))
        LoadSettingsWindow();
    if (_endGameUI) {
        // The returned handlers are kept because OnDestroyed needs them to remove exactly these
        // two subscriptions.
        _matchAgainHandler = _endGameUI->OnMatchAgainEvent.Add({this, &UIBattle::OnMatchAgainHandler});
        _prematureEndHandler =
            _endGameUI->OnEndGamePrematurelyEvent.Add({this, &UIBattle::OnEndGamePrematurelyHandler});
    }
    // The touch layout the developers picked comes in once the layouts have started.
    _currentActiveMobileControllerID = DebugSwitches::BtnSetIndex;
    // The picked index may not fit the list; the delayed call clamps it and shows the matching
    // layout. It reads the member when it runs, so a change made in the meantime counts.
    DelayDoHelper::DelayDoAction({this, [this] { SetActiveMobileController(_currentActiveMobileControllerID); }});
}

void UIBattle::OnDestroyed() {
    if (_endGameUI) {
        _endGameUI->OnMatchAgainEvent.Remove(_matchAgainHandler);
        _endGameUI->OnEndGamePrematurelyEvent.Remove(_prematureEndHandler);
    }
    // The settings window lives in a scene of its own and may outlast this screen, so its events
    // must stop pointing here before the base class finishes the teardown.
    SetUISystemSetting(nullptr);
    UIScene::OnDestroyed();
}

void UIBattle::ToggleGMCommand() {
    if (auto* panel = _gmUI.Get()) {
        panel->Toggle();
        CheckCursorState();
    }
}

void UIBattle::Describe(Schema& schema) {
    UIScene::Describe(schema);
    // The strings are the names under which the layout supplies its objects; a renamed one has to
    // be renamed in the layout as well, or the member is no longer bound.
    schema("UICanvas", _uiCanvas)("GameplayUI", _gameplayUI)("PlayerInfo", _playerInfoSlot)("TopInfo", _topInfoSlot)(
        "SpectatorController", _spectatorController)("MarkController", _markControllerSlot)("UIGameTime", _uiGameTime)(
        "BattleInfo", _battleInfo)("SpectatorBorderU", _spectatorBorderU)("SpectatorBorderD", _spectatorBorderD)(
        "SpectatorBorderOnTween", _spectatorBorderOnTween)("LowHealthWarning", _lowHealthWarning)(
        "ReconnectObject", _reconnectObject)("InfoManager", _infoManagerSlot)("GameOverUI", _gameOverUI)(
        "EndGameUI", _endGameUI)("TutorialDailog", _tutorialDailog)("TreasurePanel", _treasurePanel)("Shop", _shop);
    // Only the risen place of the spectator bar is given by the layout; the normal one is read off
    // the bar itself in ApplySpectatorBar.
    schema("SpectatorNameText", _spectatorNameText)("SpectatorNameFormatKey", _spectatorNameFormatKey)(
        "SpectatorSwitchButtons", _spectatorSwitchButtons)("SpectatorBarRisenAnchor", _spectatorBarRisenPlace.Anchor)(
        "SpectatorBarRisenOffset", _spectatorBarRisenPlace.Offset)(
        "SpectatorBarRisenWidth", _spectatorBarRisenPlace.Width)("WorldHudLayers", _worldHudLayers);
    // With the lift left at its default of 0 the listed panels stay where they are, while the
    // hidden ones are still put away.
    schema("EndBarLiftedPanels", _endBarLiftedPanels)("EndBarLift", _endBarLift)("EndBarHiddenPanels",
                                                                                 _endBarHiddenPanels);
    schema("PlayerControlPanels", _playerControlPanels);
    // The order of this list is the numbering that SetActiveMobileController and the developers'
    // page use, so reordering it changes which layout an index picks.
    schema("MobileControllers", _mobileControllers)("StandaloneController", _standaloneController);
    schema("BattleOpenTween", _battleOpenTween)("EndGameHUD", _endGameHUD);
    schema("GMUI", _gmUI)("Notices", _notices);
    // These methods are reached by name as well as by direct calls, so a rename or removal here
    // affects whatever is wired to the name.
    schema.Operation("ShowHideItems", this, &UIBattle::ShowHideItems);
    schema.Operation("ShowHideMap", this, &UIBattle::ShowHideMap);
    schema.Operation("ShowHideOptions", this, &UIBattle::ShowHideOptions);
    schema.Operation("ToggleGMCommand", this, &UIBattle::ToggleGMCommand);
}

} // namespace Dravik::ZQ

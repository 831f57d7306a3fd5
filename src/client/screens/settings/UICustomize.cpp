/*
 * Lets the player drag the on-screen controls to new places and keeps those places in the
 * preferences. UICustomizeTemplate gathers the units below it once, records where each one starts,
 * and hooks up their selection and grid callbacks. Only when the window has finished opening do
 * the units load their stored places and work out their drag limits. Saving writes every unit
 * before the preferences are saved and the change is broadcast, while cancelling puts back the
 * safe area and writes no positions. Both ways out close the window and then raise the close
 * event, to which the lobby screen and the battle scene subscribe.
 */
#include "client/screens/settings/UICustomize.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/flow/ui/UISeams.h"
#include "client/input/touch/Joystick.h"
#include "client/screens/settings/UIGridChecker.h"
#include "client/screens/settings/UIOverviewPanel.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Dravik::ZQ {
namespace {

using Engine::UIRect;

// Compares the squared distance, which spares a square root: the limit of 1e-10 means a distance
// of about 0.00001. A gap of 0.001 squares to 1e-6 and counts as a move.
bool NearlyEqual(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return Engine::Dot(d, d) < 1e-10f;
}

} // namespace

// ---- One unit ----

void UIDragHandler::Describe(Schema& schema) {
    schema("BeginDrag", BeginDrag)("Drag", Drag)("EndDrag", EndDrag);
}

void UIDragHandler::OnDragBegin(const Engine::PointerEvent& event) {
    _lastEvent = event;
    BeginDrag(event);
}

void UIDragHandler::OnDrag(const Engine::PointerEvent& event) {
    // Only an open drag updates the remembered event, so a late move cannot reopen a drag that has
    // already ended.
    if (_lastEvent)
        _lastEvent = event;
    Drag(event);
}

void UIDragHandler::OnDragEnd(const Engine::PointerEvent& event) {
    // The remembered event doubles as the "drag is open" flag. It is cleared before EndDrag is
    // raised, so a drag ended by OnDisabled is not ended again by the release that follows.
    if (!std::exchange(_lastEvent, std::nullopt))
        return;
    EndDrag(event);
}

// A handler disabled in mid-drag may get no release, so the drag is closed here with the last
// event seen.
void UIDragHandler::OnDisabled() {
    if (const std::optional<Engine::PointerEvent> last = std::exchange(_lastEvent, std::nullopt))
        EndDrag(*last);
}

void UICustomizeUnit::Describe(Schema& schema) {
    schema("ButtonType", _buttonType)("DraggedTransform", _draggedTransform)("BorderTransform",
                                                                             _borderTransform)("Select", _select);
}

void UICustomizeUnit::Awake() {
    _prefKey = UICustomizeSetting::PrefKeyOf(_buttonType);
    if (!_draggedTransform)
        _draggedTransform = &Owner();
}

UIRect& UICustomizeUnit::Dragged() const {
    return UIRect::Of(*_draggedTransform);
}

Vec3 UICustomizeUnit::Position() const {
    return _draggedTransform ? _draggedTransform->Position() : Vec3{0, 0, 0};
}

void UICustomizeUnit::MoveTo(const Vec3& position) {
    if (_draggedTransform)
        _draggedTransform->SetPosition(position);
}

// Found on first use and then kept; inactive parents are searched too.
Engine::Canvas* UICustomizeUnit::CanvasScaler() {
    if (!_canvasScaler)
        _canvasScaler = Owner().FindInParents<Engine::Canvas>(Engine::Inactive::Include);
    return _canvasScaler.Get();
}

// Without a canvas the last known scale stays in force.
void UICustomizeUnit::RefreshCanvasScale() {
    if (Engine::Canvas* canvas = CanvasScaler())
        _canvasScale = canvas->ScaleFactor();
}

// The original position is both the target of a reset and the reference by which SaveSetting
// decides whether anything needs storing.
void UICustomizeUnit::Init(const Vec3& originalPosition) {
    _originalPosition = originalPosition;
    if (const auto manager = InputSystemManager::Existing())
        manager->SetUICustomSettingOriginalPosition(_buttonType, originalPosition);
}

// The scale has to be fresh before SetBorder, which multiplies the drag limits by it.
void UICustomizeUnit::OnFinishOpenUI() {
    CheckPostion();
    RefreshCanvasScale();
    SetBorder();
}

void UICustomizeUnit::CheckPostion() {
    // No stored key means the unit sits at its original position, the counterpart of SaveSetting
    // deleting the key for a unit that was not moved.
    if (!ZQPrefs::HasVector3(_prefKey)) {
        ResetSetting();
        return;
    }
    MoveTo(ZQPrefs::GetVector3(_prefKey));
}

void UICustomizeUnit::ResetSetting() {
    MoveTo(_originalPosition);
}

void UICustomizeUnit::SaveSetting() {
    if (NearlyEqual(Position(), _originalPosition))
        ZQPrefs::DeleteVector3Key(_prefKey);
    else
        ZQPrefs::SetVector3(_prefKey, Position());
}

void UICustomizeUnit::PrintLog() {
    const auto text = [](const Vec3& v) { return fmt::format("({0}, {1}, {2})", v.x, v.y, v.z); };
    Engine::EngineLog::Message(fmt::format("{0}: {1}", Owner().Name(), text(_originalPosition)));
    Engine::EngineLog::Message(fmt::format("{0}: {1}", Owner().Name(), text(Position())));
}

void UICustomizeUnit::UnSelect() {
    if (_select)
        _select->SetActive(false);
}

Vec2 UICustomizeUnit::UnitSize() const {
    return _draggedTransform ? Dragged().Size() : Vec2{0, 0};
}

void UICustomizeUnit::SetBorder() {
    if (!_borderTransform)
        return;
    const UIRect& border = UIRect::Of(*_borderTransform);
    const Vec2 unit = UnitSize();
    // Half the free room on each axis, so that the unit's edges stay inside the border while its
    // position moves. A border 400 wide and a unit 100 wide at a scale of 2 give 2 * (200 - 50) =
    // 300; around a centre of 500 the position may run from 200 to 800.
    const Vec2 half{_canvasScale * (border.Width() / 2 - unit.x / 2),
                    _canvasScale * (border.Height() / 2 - unit.y / 2)};
    // The centre of what the border covers, whatever its pivot.
    const Vec2 centre = border.ScreenArea().Center();
    _anchorXMin = centre.x - half.x;
    _anchorXMax = centre.x + half.x;
    _anchorYMin = centre.y - half.y;
    _anchorYMax = centre.y + half.y;
}

void UICustomizeUnit::OnPointerDown(const Engine::PointerEvent&) {
    if (_select)
        _select->SetActive(true);
    OnSelectEvent(*this);
}

void UICustomizeUnit::OnDragBegin(const Engine::PointerEvent& event) {
    const Vec3 position = Position();
    // Keeps the grab distance, so the unit does not jump to the pointer. A unit at x 300 grabbed
    // at 310 has an offset of -10, and a pointer at 400 then puts it at 390.
    _offset = Vec2{position.x, position.y} - event.Position;
}

void UICustomizeUnit::OnDrag(const Engine::PointerEvent& event) {
    const Vec2 target = event.Position + _offset;
    // A unit larger than its border gives a negative half range, which would leave the upper limit
    // below the lower one, and std::clamp is undefined for that. With limits of 520 and 480 the
    // max turns both into 520, so the unit is pinned there. The depth is left as it was.
    MoveTo({std::clamp(target.x, _anchorXMin, std::max(_anchorXMin, _anchorXMax)),
            std::clamp(target.y, _anchorYMin, std::max(_anchorYMin, _anchorYMax)), Position().z});
}

// The grid callback has the last word on where a released unit rests; without one the unit stays
// where the drag left it.
void UICustomizeUnit::OnPointerUp(const Engine::PointerEvent&) {
    if (!OnCheckGridPositionEvent || !_draggedTransform)
        return;
    const Vec3 position = Position();
    MoveTo(OnCheckGridPositionEvent(SnapWidth(), {position.x, position.y}, Dragged()));
}

// ---- The joystick's unit ----

void UIJoystickCustomize::Describe(Schema& schema) {
    UICustomizeUnit::Describe(schema);
    schema("Joystick", _joystick)("BorderObj", _borderObj)("PadSizePanel", _padSizePanel)("PadSizeSetting",
                                                                                          _padSizeSetting);
}

// The joystick stores its offset within its parent layout and not the position the other units
// store, so reading must go through SetOffset to match SaveSetting.
void UIJoystickCustomize::CheckPostion() {
    if (!ZQPrefs::HasVector3(PrefKey())) {
        ResetSetting();
        return;
    }
    const Vec3 stored = ZQPrefs::GetVector3(PrefKey());
    Dragged().SetOffset({stored.x, stored.y});
}

void UIJoystickCustomize::ResetSetting() {
    UICustomizeUnit::ResetSetting();
}

// The pad size is applied after the stored place is loaded, since SetPadSize also recomputes the
// drag limits. Without an input manager the size is 1.
void UIJoystickCustomize::OnFinishOpenUI() {
    CheckPostion();
    const auto manager = InputSystemManager::Existing();
    const float size = manager ? manager->MobilePadSize() : 1;
    RefreshCanvasScale();
    SetPadSize(size);
    const InputSystemConfig* config = InputSystemUtility::Config();
    for (size_t index = 0; index < _padSizeSetting.size(); ++index) {
        // A size choice takes its scale from the config by its index in the list, so reordering
        // the list changes which size each choice stands for. Empty slots are skipped but still
        // use up their index.
        if (UIPadSizeUnit* unit = _padSizeSetting[index].Get())
            unit->Init(config ? config->GetPadSize(static_cast<int32_t>(index)) : 1, size,
                       [this](float scale) { SetPadSize(scale); });
    }
}

void UIJoystickCustomize::SaveSetting() {
    // Stored ahead of the position check, because a joystick still at its original place returns
    // early and its new size must be kept all the same.
    if (const auto manager = InputSystemManager::Instance())
        manager->SetMobilePadSize(_currentPadSize);
    if (NearlyEqual(Position(), OriginalPosition())) {
        ZQPrefs::DeleteVector3Key(PrefKey());
        return;
    }
    const Vec2 anchored = Dragged().Offset();
    ZQPrefs::SetVector3(PrefKey(), {anchored.x, anchored.y, 0});
}

void UIJoystickCustomize::ShowSelected(bool shown) {
    if (_borderObj)
        _borderObj->SetActive(shown);
    if (_padSizePanel)
        _padSizePanel->SetActive(shown);
}

void UIJoystickCustomize::UnSelect() {
    UICustomizeUnit::UnSelect();
    ShowSelected(false);
}

void UIJoystickCustomize::OnPointerDown(const Engine::PointerEvent& event) {
    UICustomizeUnit::OnPointerDown(event);
    ShowSelected(true);
}

// The drag limits have to follow the scaled pad: a 200 wide unit at 1.5 counts as 300, which
// leaves it less room inside the border.
Vec2 UIJoystickCustomize::UnitSize() const {
    return UICustomizeUnit::UnitSize() * _currentPadSize;
}

void UIJoystickCustomize::SetBorder() {
    RefreshCanvasScale();
    UICustomizeUnit::SetBorder();
}

void UIJoystickCustomize::SetPadSize(float scale) {
    // Must be set before SetBorder, which reads it through UnitSize.
    _currentPadSize = scale;
    if (_joystick)
        _joystick->UpdateScale(scale);
    SetBorder();
}

// ---- The editor ----

void UICustomizeTemplate::Describe(Schema& schema) {
    schema("Window", _window)("CancelBtn", _cancelBtn)("ResetBtn", _resetBtn)("SaveAndQuitBtn", _saveAndQuitBtn)(
        "SafeAreaSetting", _safeAreaSetting)("UIGridChecker", _uiGridChecker)("ItemList", _itemList);
}

// Start and OpenUI both call this, and whichever comes first does the work. A second pass would
// subscribe to the units again and record positions that were already customized as the original
// ones.
void UICustomizeTemplate::Collect() {
    if (_isCollected)
        return;
    _isCollected = true;
    if (!_window)
        _window = Owner().GetComponent<UI::UIBaseObject>();
    // The layout is arranged first, because the positions read below become the units' originals.
    UIRect::Of(Owner()).Arrange();
    for (UICustomizeUnit* unit : Owner().FindAllInChildren<UICustomizeUnit>(Engine::Inactive::Include)) {
        _uiCustomizeUnits.emplace_back(unit);
        unit->OnSelectEvent.Add(this, &UICustomizeTemplate::OnSelectUnit);
        unit->OnCheckGridPositionEvent = [this](float width, Vec2 point, UIRect& rect) {
            return OnCheckGridPosition(width, point, rect);
        };
        unit->Init(unit->Position());
    }
}

void UICustomizeTemplate::Start() {
    Collect();
    if (_cancelBtn)
        _cancelBtn->OnClick.Add(this, &UICustomizeTemplate::ConfirmCancel);
    if (_resetBtn)
        _resetBtn->OnClick.Add(this, &UICustomizeTemplate::ResetButtonPosition);
    if (_saveAndQuitBtn)
        _saveAndQuitBtn->OnClick.Add(this, &UICustomizeTemplate::SaveAndQuit);
    if (_safeAreaSetting) {
        // The slider works in percent and the settings hold a rate, with _hundred converting
        // between the two here, in SetSafeArea and in Cancel.
        _safeAreaSetting->Init([this](float percent) { SetSafeArea(percent); }, 0, 100);
        if (const auto settings = SystemSettingManager::Instance())
            _safeAreaSetting->InitValue(_hundred * settings->SafeAreaRate());
    }
    if (const auto settings = SystemSettingManager::Instance()) {
        _safeAreaHandler = settings->OnChangeSafeAreaRate.Add([this](float) { OnSafeAreaChanged(); });
        // Remembers that the handler was really added, so OnDestroyed removes it only in that
        // case.
        _isListening = true;
    }
}

void UICustomizeTemplate::OnDestroyed() {
    for (const Ref<UICustomizeUnit>& unit : _uiCustomizeUnits) {
        // A unit may be gone before the editor is, so each reference is tested before it is
        // unhooked.
        if (unit) {
            unit->OnSelectEvent.Remove(this, &UICustomizeTemplate::OnSelectUnit);
            unit->OnCheckGridPositionEvent = {};
        }
    }
    if (_cancelBtn)
        _cancelBtn->OnClick.Remove(this, &UICustomizeTemplate::ConfirmCancel);
    if (_resetBtn)
        _resetBtn->OnClick.Remove(this, &UICustomizeTemplate::ResetButtonPosition);
    if (_saveAndQuitBtn)
        _saveAndQuitBtn->OnClick.Remove(this, &UICustomizeTemplate::SaveAndQuit);
    if (_window)
        _window->OnFinishOpeningUI.Remove(this, &UICustomizeTemplate::OnFinishOpenUI);
    if (_isListening) {
        if (const auto settings = SystemSettingManager::Instance())
            settings->OnChangeSafeAreaRate.Remove(_safeAreaHandler);
    }
}

void UICustomizeTemplate::OpenUI() {
    Collect();
    MessageManager::Broadcast(MessageKeyEnableImages, false);
    // Slider moves change the live setting at once, so the rate is noted on opening for Cancel to
    // put back.
    if (const auto settings = SystemSettingManager::Instance())
        _previousSafeAreaRate = settings->SafeAreaRate();
    SetUpItemUnits(_itemList);
    if (!_window) {
        OnFinishOpenUI();
        return;
    }
    // Subscribed before the window opens, so that one which finishes opening at once is not
    // missed. Without a window the units are prepared directly.
    _window->OnFinishOpeningUI.Add(this, &UICustomizeTemplate::OnFinishOpenUI);
    _window->OpenUI();
}

void UICustomizeTemplate::OnFinishOpenUI() {
    for (const Ref<UICustomizeUnit>& unit : _uiCustomizeUnits) {
        if (unit)
            unit->OnFinishOpenUI();
    }
}

void UICustomizeTemplate::CloseUI() {
    MessageManager::Broadcast(MessageKeyEnableImages, true);
    if (!_window)
        return;
    // Balances the subscription made in OpenUI; otherwise a reopened editor would prepare its
    // units more than once.
    _window->OnFinishOpeningUI.Remove(this, &UICustomizeTemplate::OnFinishOpenUI);
    _window->CloseUI();
}

void UICustomizeTemplate::OnSafeAreaChanged() {
    for (const Ref<UICustomizeUnit>& unit : _uiCustomizeUnits) {
        if (unit)
            unit->OnSafeAreaChanged();
    }
}

void UICustomizeTemplate::OnSelectUnit(UICustomizeUnit& unit) {
    // Pressing the unit that is already selected must not deselect it, so only a different one is.
    if (_currentUnit && _currentUnit.Get() != &unit)
        _currentUnit->UnSelect();
    _currentUnit = &unit;
}

Vec3 UICustomizeTemplate::OnCheckGridPosition(float width, Vec2 screenPoint, UIRect&) {
    return _uiGridChecker ? _uiGridChecker->CheckGridPosition(width, screenPoint) : Vec3{screenPoint, 0};
}

void UICustomizeTemplate::SetSafeArea(float percent) {
    if (const auto settings = SystemSettingManager::Instance())
        settings->SetSafeAreaRate(percent / _hundred);
}

// Moves the units only; their stored places stay untouched until SaveAndQuit.
void UICustomizeTemplate::ResetButtonPosition() {
    for (const Ref<UICustomizeUnit>& unit : _uiCustomizeUnits) {
        if (unit)
            unit->ResetSetting();
    }
}

void UICustomizeTemplate::SaveAndQuit() {
    for (const Ref<UICustomizeUnit>& unit : _uiCustomizeUnits) {
        if (unit)
            unit->SaveSetting();
    }
    // Every unit has written its place by now, and the broadcast comes after the save so that
    // listeners read the new places.
    ZQPrefs::Save();
    MessageManager::Broadcast(MessageKeySetCustomizePosition);
    CloseUI();
    OnCloseEvent();
}

void UICustomizeTemplate::ConfirmCancel() {
    // The popup and its confirm button answer through callbacks, by which time the editor may be
    // gone; the reference is tested before Cancel is called. If no popup arrives, the editor
    // simply stays open.
    Ref<UICustomizeTemplate> self = this;
    UI::LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>("UI_PopupConfirm", [self](IUIPopupConfirm* popup) {
        if (!popup) {
            FuncError("There is no confirm popup to ask whether to leave the editor.");
            return;
        }
        popup->SetType(PopConfirmType::GeneralDoubleBtn);
        popup->SetInfo(UI::LocalizeUtility::GetLocalize(89900001), UI::LocalizeUtility::GetLocalize(89913032));
        popup->EditButtonName(UI::LocalizeUtility::GetLocalize(89900000), UI::LocalizeUtility::GetLocalize(89913033));
        popup->RegistConfirmEvent([self] {
            if (self)
                self->Cancel();
        });
    });
}

void UICustomizeTemplate::Cancel() {
    if (const auto settings = SystemSettingManager::Instance())
        settings->SetSafeAreaRate(_previousSafeAreaRate);
    if (_safeAreaSetting)
        _safeAreaSetting->InitValue(_hundred * _previousSafeAreaRate);
    // The limits are computed again once the old safe area is back. The units are not moved here:
    // the next opening reloads their stored places.
    for (const Ref<UICustomizeUnit>& unit : _uiCustomizeUnits) {
        if (unit)
            unit->SetBorder();
    }
    CloseUI();
    OnCloseEvent();
}

// ---- The lobby's screen ----

void UICustomize::Describe(Schema& schema) {
    UI::UIZQBaseScene::Describe(schema);
    schema("Template", _template);
}

void UICustomize::Awake() {
    UI::UIZQBaseScene::Awake();
    if (!_template)
        _template = Owner().FindInChildren<UICustomizeTemplate>(Engine::Inactive::Include);
    // The template signals its closing through this event whether the player saved or cancelled.
    if (_template)
        _template->OnCloseEvent.Add(this, &UICustomize::OnEditorClosed);
}

void UICustomize::OnDestroyed() {
    if (_template)
        _template->OnCloseEvent.Remove(this, &UICustomize::OnEditorClosed);
    UI::UIZQBaseScene::OnDestroyed();
}

void UICustomize::OpenUI(const std::any& openData) {
    if (_template)
        _template->OpenUI();
    UI::UIZQBaseScene::OpenUI(openData);
}

void UICustomizeInBattle::Describe(Schema& schema) {
    schema("Template", _template);
}

void UICustomizeInBattle::Awake() {
    UI::UIScene::Awake();
    if (!_template)
        _template = Owner().FindInChildren<UICustomizeTemplate>(Engine::Inactive::Include);
    if (_template)
        _template->OnCloseEvent.Add(this, &UICustomizeInBattle::OnEditorClosed);
}

void UICustomizeInBattle::OnDestroyed() {
    if (_template)
        _template->OnCloseEvent.Remove(this, &UICustomizeInBattle::OnEditorClosed);
    UI::UIScene::OnDestroyed();
}

void UICustomizeInBattle::OpenUI() {
    // Needed on each opening, since OnEditorClosed switches the object off.
    Owner().SetActive(true);
    if (_template)
        _template->OpenUI();
}

void UICustomizeInBattle::OnEditorClosed() {
    // The scene stays loaded beside the battle; its backdrop must not cover the battle once the editor has closed.
    Owner().SetActive(false);
    // The listeners are copied and cleared before they are called, so each is told of one closing
    // only. One that subscribes again from inside its call is kept for the next closing and not
    // wiped.
    const Event<> listeners = OnCloseEvent;
    OnCloseEvent.Clear();
    listeners();
}

} // namespace Dravik::ZQ

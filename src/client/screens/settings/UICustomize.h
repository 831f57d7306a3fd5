#pragma once

#include "client/input/InputSystemManager.h"
#include "client/input/touch/UICustomizeSetting.h"
#include "client/screens/settings/UISettingUnits.h"
#include "client/ui/stack/StackableUIBase.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/pointer/PointerEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Canvas;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class UIGridChecker;
class UICharacterItemInfoUnit;
class ZQVariableJoystick;

namespace UI {
class UIBaseObject;
}

/// Raises the three drag events of its object, for templates to wire to whatever follows a drag. A drag that the
/// object's disabling cuts short ends there, so that what its beginning changed is always put back.
class UIDragHandler final : public Component, public Engine::IDragListener {
public:
    Engine::AuthoredEvent<const Engine::PointerEvent&> BeginDrag;
    Engine::AuthoredEvent<const Engine::PointerEvent&> Drag;
    Engine::AuthoredEvent<const Engine::PointerEvent&> EndDrag;

    bool IsDragging() const { return _lastEvent.has_value(); }

    void Describe(Schema& schema) override;

private:
    void OnDragBegin(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnDragEnd(const Engine::PointerEvent& event) override;
    void OnDisabled() override;

    std::optional<Engine::PointerEvent> _lastEvent;
};

/// The editor's copy of one movable HUD element. It is dragged within its border box, snaps to the grid when let
/// go, and keeps its place under "Customize" and its type's name; at its original place it keeps none.
class UICustomizeUnit : public Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    /// The snapping query: the width in canvas units and the unit's screen point give the world position to go to.
    using GridQuery = std::function<Vec3(float width, Vec2 screenPoint, Engine::UIRect& rect)>;

    GridQuery OnCheckGridPositionEvent;
    Event<UICustomizeUnit&> OnSelectEvent;

    virtual void Init(const Vec3& originalPosition);
    virtual void OnFinishOpenUI();
    virtual void OnSafeAreaChanged() { SetBorder(); }
    virtual void PrintLog();
    virtual void CheckPostion();
    virtual void SaveSetting();
    virtual void ResetSetting();
    virtual void UnSelect();
    virtual void SetBorder();

    CustomizeButtonType ButtonType() const { return _buttonType; }
    const std::string& PrefKey() const { return _prefKey; }
    /// On the screen-space canvas, a screen point.
    Vec3 Position() const;
    const Vec3& OriginalPosition() const { return _originalPosition; }
    /// The box that the unit's position stays in: x range, then y range.
    Vec2 BorderX() const { return {_anchorXMin, _anchorXMax}; }

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDragBegin(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;

    /// The width that decides how many grid cells the unit spans.
    float SnapWidth() const { return UnitSize().x; }
    /// In canvas units.
    virtual Vec2 UnitSize() const;
    void MoveTo(const Vec3& position);
    Engine::Canvas* CanvasScaler();
    void RefreshCanvasScale();
    Engine::UIRect& Dragged() const;
    SceneObject* Selection() const { return _select.Get(); }

    float _canvasScale = 1;

private:
    CustomizeButtonType _buttonType = CustomizeButtonType::Button0;
    std::string _prefKey;
    Ref<SceneObject> _draggedTransform;
    Ref<SceneObject> _borderTransform;
    Ref<SceneObject> _select;
    Vec3 _originalPosition{0, 0, 0};
    Vec2 _offset{0, 0};
    float _anchorXMin = 0, _anchorXMax = 0, _anchorYMin = 0, _anchorYMax = 0;
    Ref<Engine::Canvas> _canvasScaler;
};

/// The editor's copy of the joystick: its place is kept in anchored coordinates, and its size is chosen here too.
class UIJoystickCustomize final : public UICustomizeUnit {
public:
    void OnFinishOpenUI() override;
    void CheckPostion() override;
    void SaveSetting() override;
    void ResetSetting() override;
    void UnSelect() override;
    void SetBorder() override;
    void SetPadSize(float scale);

    void Describe(Schema& schema) override;

protected:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    /// Scaled with the pad.
    Vec2 UnitSize() const override;

private:
    void ShowSelected(bool shown);

    Ref<ZQVariableJoystick> _joystick;
    Ref<SceneObject> _borderObj;
    Ref<SceneObject> _padSizePanel;
    std::vector<Ref<UIPadSizeUnit>> _padSizeSetting;
    float _currentPadSize = 1;
};

/// The HUD layout editor: copies of the movable elements on a grid, the joystick's size and the share of the safe
/// area. Save keeps every moved element's place; cancel, once confirmed, forgets what changed here.
class UICustomizeTemplate final : public Component {
public:
    static constexpr MessageKey<> MessageKeySetCustomizePosition = UICustomizeSetting::MessageKeySetCustomizePosition;
    static constexpr MessageKey<bool> MessageKeyEnableImages = UICustomizeSetting::MessageKeyEnableImages;

    /// After the editor has closed by saving or cancelling.
    Event<> OnCloseEvent;

    void OpenUI();
    void CloseUI();
    void OnFinishOpenUI();
    void OnSafeAreaChanged();
    void OnSelectUnit(UICustomizeUnit& unit);
    Vec3 OnCheckGridPosition(float width, Vec2 screenPoint, Engine::UIRect& rect);
    void ConfirmCancel();
    /// What the player's confirmation of the cancel does.
    void Cancel();
    void ResetButtonPosition();
    void SaveAndQuit();
    void SetSafeArea(float percent);

    const std::vector<Ref<UICustomizeUnit>>& Units() const { return _uiCustomizeUnits; }

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void Collect();

    Ref<UI::UIBaseObject> _window;
    Ref<Engine::Button> _cancelBtn;
    Ref<Engine::Button> _resetBtn;
    Ref<Engine::Button> _saveAndQuitBtn;
    Ref<UISliderSettingUnit> _safeAreaSetting;
    Ref<UIGridChecker> _uiGridChecker;
    std::vector<Ref<UICharacterItemInfoUnit>> _itemList;
    std::vector<Ref<UICustomizeUnit>> _uiCustomizeUnits;
    Ref<UICustomizeUnit> _currentUnit;
    float _hundred = 100;
    float _previousSafeAreaRate = 1;
    bool _isCollected = false;
    bool _isListening = false;
    Event<float>::Handler _safeAreaHandler;
};

/// The layout editor as a screen of the lobby; it leaves the stack when the editor closes.
class UICustomize final : public UI::UIZQBaseScene {
public:
    void OpenUI(const std::any& openData) override;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnEditorClosed() { UI::StackableUIBase::CloseUI(); }

    Ref<UICustomizeTemplate> _template;
};

/// The layout editor as a UI scene of the battle. Its close event forgets its listeners once raised.
class UICustomizeInBattle final : public UI::UIScene {
public:
    static constexpr std::string_view SceneNameConst = "UI_UICustomizeInBattle";

    Event<> OnCloseEvent;

    void OpenUI();

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnEditorClosed();

    Ref<UICustomizeTemplate> _template;
};

/// The type under which the screen stack opens the layout editor.
inline constexpr std::string_view CustomizeScreen = "UICustomize";

} // namespace Dravik::ZQ

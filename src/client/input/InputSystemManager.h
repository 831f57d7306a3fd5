#pragma once

#include "client/host/Singleton.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/ZQInputActions.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Dravik::ZQ {

/// What the camera look of battle and lobby input reads of the player's settings.
class ICameraSensitivityProvider {
public:
    virtual ~ICameraSensitivityProvider() = default;
    virtual Vec2 MouseSensitivity() const = 0;
    virtual Vec2 StickSensitivity() const = 0;
    virtual Vec2 AutoRecenterVelocity() const = 0;
};

/// The movable elements of the battle HUD. A value's name after "Customize" is the preference key of its place.
enum class CustomizeButtonType : int32_t {
    JoyStick = 0,
    Button0 = 1,
    Button1 = 2,
    Button2 = 3,
    Button3 = 4,
    ButtonTreasure = 5,
    ButtonInteract = 6,
    ButtonLock = 7,
    Item1 = 8,
    Item2 = 9,
    Item3 = 10,
    Item4 = 11,
    CustomizeBtnPanel = 12,
    ULTSkill = 13,
    ButtonTreasureList = 14,
    ButtonMap = 15,
    ButtonOptions = 16,
};
ZQ_ENUM_NAMES(CustomizeButtonType, JoyStick, Button0, Button1, Button2, Button3, ButtonTreasure, ButtonInteract,
              ButtonLock, Item1, Item2, Item3, Item4, CustomizeBtnPanel, ULTSkill, ButtonTreasureList, ButtonMap,
              ButtonOptions);

/// A movable HUD element, as the layout editor reaches it: it is told where its original place is.
class IUICustomizeSetting {
public:
    virtual ~IUICustomizeSetting() = default;
    /// The world position of the editor's copy at its original place.
    virtual void SetOriginalPosition(const Vec3& worldPosition) = 0;
};

/// Owns the game's input actions and the player's input preferences: binding overrides (kept under "InputAsset"),
/// camera sensitivities, the camera acceleration switch and the on-screen pad. The input configuration must be
/// installed before the first use. Main thread only.
class InputSystemManager final : public Singleton<InputSystemManager>, public ICameraSensitivityProvider {
public:
    Event<JoystickType> OnChangeMobilePadType;
    Event<float> OnChangeMobilePadSize;
    Event<bool> OnSwitchCameraAcceleration;
    /// A binding of the action named took another key, or every binding went back to its default (an empty name).
    Event<std::string> OnBindingChanged;

    ZQInputActions& InputWrapper() { return *_inputWrapper; }
    /// Only actions of the maps "GameplayCommon" and "GameplayBattle".
    bool GetInputAction(std::string_view actionName, InputAction*& action) const;

    /// Called just before a binding whose effective path is `previousPath` takes `path`: the first binding of the
    /// whole collection that already uses `path` gets `previousPath` instead (or loses its override, when that is its
    /// shipped path). True if there was such a binding.
    bool CheckSameBinding(const std::string& previousPath, const std::string& path);
    void StoreControlOverrides();
    /// A text that cannot be read counts as no overrides; of an id listed twice the last entry holds.
    void LoadControlOverrides();
    /// Drops every override and deletes the stored ones; the store is not saved here.
    void ResetKeybindings();
    void OnBindingChange(std::string_view actionName) { OnBindingChanged(std::string(actionName)); }

    bool IsCameraAccelerationOn() const { return _isCameraAccerlerationOn; }
    void SetIsCameraAccelerationOn(bool value);
    JoystickType MobilePadType() const { return _mobilePadType; }
    void SetMobilePadType(JoystickType value);
    float MobilePadSize() const { return _mobilePadSize; }
    void SetMobilePadSize(float value);

    /// These change memory only; the values are stored when the application pauses or quits.
    void SetStickSensitivityX(float value) { _stickSensitivity.x = value; }
    void SetStickSensitivityY(float value) { _stickSensitivity.y = value; }
    void SetMouseSensitivityX(float value) { _mouseSensitivity.x = value; }
    void SetMouseSensitivityY(float value) { _mouseSensitivity.y = value; }
    void SetAutoRecenterVelocityX(float value) { _autoRecenterVelocity.x = value; }
    void SetAutoRecenterVelocityY(float value) { _autoRecenterVelocity.y = value; }
    /// Stores the six camera values and saves.
    void SaveValue();

    Vec2 MouseSensitivity() const override { return _mouseSensitivity; }
    Vec2 StickSensitivity() const override { return _stickSensitivity; }
    Vec2 AutoRecenterVelocity() const override { return _autoRecenterVelocity; }

    void RegisterUICustomSetting(CustomizeButtonType type, IUICustomizeSetting* unit) {
        _uiCustomSettingUnits[type] = unit;
    }
    void UnregisterUICustomSetting(CustomizeButtonType type) { _uiCustomSettingUnits.erase(type); }
    /// Only while `unit` is the one registered, so that an element going away keeps its successor's registration.
    void UnregisterUICustomSetting(CustomizeButtonType type, const IUICustomizeSetting* unit) {
        if (const auto found = _uiCustomSettingUnits.find(type);
            found != _uiCustomSettingUnits.end() && found->second == unit)
            _uiCustomSettingUnits.erase(found);
    }
    void SetUICustomSettingOriginalPosition(CustomizeButtonType type, const Vec3& worldPosition);

protected:
    void Awake() override;
    void OnPaused(bool paused) override;
    void OnQuit() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<ZQInputActions> _inputWrapper;
    std::map<std::string, InputAction*, std::less<>> _inputActionTable;
    bool _isCameraAccerlerationOn = false;
    Vec2 _mouseSensitivity{1, 1};
    Vec2 _stickSensitivity{1, 1};
    Vec2 _autoRecenterVelocity{0, 0};
    JoystickType _mobilePadType = JoystickType::Fixed;
    float _mobilePadSize = 1;
    std::map<CustomizeButtonType, IUICustomizeSetting*> _uiCustomSettingUnits;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/host/Config.h"
#include "engine/math/Vector.h"
#include "foundation/events/Delegate.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// How the on-screen joystick is placed: where the HUD put it, where the finger lands, or following the finger.
enum class JoystickType : int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };
ZQ_ENUM_NAMES(JoystickType, Fixed, Floating, Dynamic);

/// The HUD icon of a control, by its effective binding path.
struct HotKeySpriteBinding {
    std::string Binding;
    std::string SpriteName;

    void Describe(Schema& schema);
};

/// A name and the localization id of its text.
struct NameTextIDPair {
    std::string Name;
    int32_t TextID = 0;

    void Describe(Schema& schema);
};

/// Camera, stick and on-screen pad tuning, and the texts and icons of keys, read from config/InputSystemConfig.json.
class InputSystemConfig final : public Config<InputSystemConfig> {
public:
    bool IsCameraAccelerationOn = false;
    float SqrtCameraAccelerationThreshold = 0;
    float MultipleOfCameraAcceleration = 0;
    float CameraAccelerationLinearity = 4;
    float CameraAccelerationIntersection = 0.5f;
    float CameraAccelerationThreshold = 10;
    Vec2 StickSensitivityDefaultValue{1, 1};
    float StickSensitivityMinValue = 0.1f;
    float StickSensitivityMaxValue = 3;
    Vec2 MouseSensitivityDefaultValue{1, 1};
    float MouseSensitivityMinValue = 0.1f;
    float MouseSensitivityMaxValue = 3;
    Vec2 AutoRecenterVelocityDefaultValue{0, 0};
    float AutoRecenterVelocityMinValue = 0;
    float AutoRecenterVelocityMaxValue = 3;
    JoystickType DefaultJoystickType = JoystickType::Fixed;
    int32_t DefaultPadSizeIndex = 0;
    /// In the order the hot-key panel lists the actions.
    std::vector<NameTextIDPair> ActionNameTextIDPairs;

    void Describe(Schema& schema) override;
    void OnLoaded() override { BuildTables(); }
    /// Fills the four name tables from their lists; of a name listed twice the last id holds.
    void BuildTables();

    /// Clamped into the options; 1, with an error in the log, when there are none.
    float GetPadSize(int32_t index) const;
    /// Whether the size is one of the options, as a stored float reads back.
    bool OffersPadSize(float size) const;
    bool GetHotKeySpriteName(std::string_view bindingPath, std::string& spriteName) const;
    bool GetActionNameTextID(std::string_view actionName, int32_t& id) const;
    /// By device: "Keyboard" and "Mouse" share a table, "Gamepad" has its own; any other device has none.
    bool GetKeyTextID(std::string_view device, std::string_view keyName, int32_t& id) const;
    bool GetKeyboardOrMouseKeyTextID(std::string_view keyName, int32_t& id) const;
    bool GetGamepadKeyTextID(std::string_view keyName, int32_t& id) const;
    bool GetPartBindingTextID(std::string_view partName, int32_t& id) const;

    void SetHotKeySprites(std::vector<HotKeySpriteBinding> sprites) { _hotKeySpriteBinding = std::move(sprites); }

private:
    using Table = std::map<std::string, int32_t, std::less<>>;
    static bool Lookup(const Table& table, std::string_view name, int32_t& id);

    std::vector<float> _padSizeOptions;
    std::vector<HotKeySpriteBinding> _hotKeySpriteBinding;
    std::vector<NameTextIDPair> _keyboardOrMouseKeyTextIDPairs;
    std::vector<NameTextIDPair> _gamepadKeyTextIDPairs;
    std::vector<NameTextIDPair> _partBindingTextIDPairs;
    Table _actionNames, _keyboardOrMouseKeys, _gamepadKeys, _partNames;
};

/// The preference keys of the input settings, all scoped to the player, and the installed configuration.
namespace InputSystemUtility {

/// Asks a scene's configuration helper, if one listens, to install its input configuration through the callback.
inline constexpr MessageKey<Delegate<const InputSystemConfig*>> ConfigSetKey{"[ConfigHelper]InputSystemConfigSetKey"};

inline constexpr std::string_view InputAsset = "InputAsset";
inline constexpr std::string_view CommonActionMapName = "GameplayCommon";
inline constexpr std::string_view BattleActionMapName = "GameplayBattle";
inline constexpr std::string_view PrefKeyIsCameraAccerlerationOn = "IsCameraAccerlerationOn";
inline constexpr std::string_view PrefKeyStickSensitivityX = "StickSensitivityX";
inline constexpr std::string_view PrefKeyStickSensitivityY = "StickSensitivityY";
inline constexpr std::string_view PrefKeyMouseSensitivityX = "MouseSensitivityX";
inline constexpr std::string_view PrefKeyMouseSensitivityY = "MouseSensitivityY";
inline constexpr std::string_view PrefKeyAutoRecenterVelocityX = "AutoRecenterVelocityX";
inline constexpr std::string_view PrefKeyAutoRecenterVelocityY = "AutoRecenterVelocityY";
inline constexpr std::string_view PrefKeyMobilePadType = "MobilePadType";
inline constexpr std::string_view PrefKeyMobilePadSize = "MobilePadSize";
inline constexpr std::string_view OnScreenSettingDeviceName = "ZQOnScreenSetting";

/// Null until installed. The first configuration stays; later ones are ignored.
const InputSystemConfig* Config();
void SetInputSystemConfig(const InputSystemConfig* config);
/// Forgets the installed configuration, and that the scene was asked for one, for a restart within one process.
void ResetConfig();

} // namespace InputSystemUtility

} // namespace Dravik::ZQ

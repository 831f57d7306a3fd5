#pragma once

#include "client/host/ClientNames.h"
#include "client/input/InputSystemManager.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Graphic;
}

namespace Dravik::ZQ {

class ZQVariableJoystick;

/// A movable element of the battle HUD. It takes the place that the layout editor stored for it when the HUD starts
/// and whenever the editor saves; without one it stays where the HUD put it. While the editor is open its pictures
/// and texts are hidden.
class UICustomizeSetting : public Component, public IUICustomizeSetting {
public:
    /// Broadcast by the editor after it has saved; the text is spelled so.
    static constexpr MessageKey<> MessageKeySetCustomizePosition{"[MessageKey]SetCustomizePostion"};
    /// Broadcast false when the editor opens and true when it closes.
    static constexpr MessageKey<bool> MessageKeyEnableImages{"[MessageKey]EnableImages"};

    /// "Customize" and the type's name.
    static std::string PrefKeyOf(CustomizeButtonType type);

    CustomizeButtonType ButtonType() const { return _buttonType; }
    virtual void CheckPostion();
    void SetOriginalPosition(const Vec3& worldPosition) override { _originalPosition = worldPosition; }
    void EnableImagesAndTexts(bool enable);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;
    const std::string& PrefKey() const { return _prefKey; }
    const std::optional<Vec3>& OriginalPosition() const { return _originalPosition; }

private:
    void OnEnableImages(const bool& enable) { EnableImagesAndTexts(enable); }

    CustomizeButtonType _buttonType = CustomizeButtonType::Button0;
    /// When neither list is authored, every graphic of the element.
    std::vector<Ref<Engine::Graphic>> _images;
    std::vector<Ref<Engine::Graphic>> _texts;
    std::string _prefKey;
    std::optional<Vec3> _originalPosition;
    bool _isListening = false;

    Subscription _checkPostionSubscription;
    Subscription _enableImagesSubscription;
};

/// The HUD's joystick: the editor moves its fixed place, which is kept in the background's anchored coordinates.
class UIJoystickSetting final : public UICustomizeSetting {
public:
    void CheckPostion() override;

    void Describe(Schema& schema) override;

private:
    Ref<ZQVariableJoystick> _joystick;
};

} // namespace Dravik::ZQ

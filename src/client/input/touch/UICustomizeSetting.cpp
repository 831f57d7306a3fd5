/*
 * Places HUD elements where the stored preferences say and switches their graphics on or off when
 * a message asks for it. Start works out the preference key, places the element once, then
 * subscribes so that later broadcasts repeat the same placement. The joystick variant replaces
 * only the placement step, handing the point to its joystick instead of moving its own object.
 */
#include "client/input/touch/UICustomizeSetting.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/input/touch/Joystick.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

// Button0, for instance, gives "CustomizeButton0". Stored places are found by this text, so
// renaming an enumerator would lose the ones already saved.
std::string UICustomizeSetting::PrefKeyOf(CustomizeButtonType type) {
    return "Customize" + std::string(EnumName(type));
}

void UICustomizeSetting::Describe(Schema& schema) {
    schema("ButtonType", _buttonType)("Images", _images)("Texts", _texts);
}

void UICustomizeSetting::Start() {
    // CheckPostion looks the place up by this key, so it has to be set first.
    _prefKey = PrefKeyOf(_buttonType);
    if (_images.empty() && _texts.empty()) {
        // Inactive children are included, so a graphic that is activated later has been collected
        // too. Texts found this way land in the image list, which is switched in the same manner.
        for (Engine::Graphic* graphic : Owner().FindAllInChildren<Engine::Graphic>(Engine::Inactive::Include))
            _images.emplace_back(graphic);
    }
    CheckPostion();
    _checkPostionSubscription.Listen(MessageKeySetCustomizePosition, this, &UICustomizeSetting::CheckPostion);
    _enableImagesSubscription.Listen(MessageKeyEnableImages, this, &UICustomizeSetting::OnEnableImages);
    _isListening = true;
    // The input manager needs its configuration; before that there is none to tell.
    if (const auto manager =
            InputSystemUtility::Config() ? InputSystemManager::Instance() : InputSystemManager::Existing())
        manager->RegisterUICustomSetting(_buttonType, this);
}

void UICustomizeSetting::OnDestroyed() {
    if (!_isListening)
        return;
    _checkPostionSubscription.Reset();
    _enableImagesSubscription.Reset();
    if (const auto manager = InputSystemManager::Existing())
        manager->UnregisterUICustomSetting(_buttonType, this);
}

void UICustomizeSetting::CheckPostion() {
    // On a screen-space canvas a world position is a screen point.
    const float z = Owner().Position().z;
    // A stored place wins over the original one, and with neither the element does not move. Only
    // x and y are taken: a stored (300, 120, 5) puts an element at depth 2 to (300, 120, 2).
    if (ZQPrefs::HasVector3(_prefKey)) {
        const Vec3 stored = ZQPrefs::GetVector3(_prefKey);
        Owner().SetPosition({stored.x, stored.y, z});
    } else if (_originalPosition) {
        Owner().SetPosition({_originalPosition->x, _originalPosition->y, z});
    }
}

void UICustomizeSetting::EnableImagesAndTexts(bool enable) {
    for (auto* list : {&_images, &_texts}) {
        for (const Ref<Engine::Graphic>& graphic : *list) {
            if (graphic)
                graphic->SetEnabled(enable);
        }
    }
}

void UIJoystickSetting::Describe(Schema& schema) {
    UICustomizeSetting::Describe(schema);
    schema("Joystick", _joystick);
}

void UIJoystickSetting::CheckPostion() {
    if (!_joystick)
        return;
    // The stored x and y are already anchored coordinates and go in unconverted.
    if (ZQPrefs::HasVector3(PrefKey())) {
        const Vec3 stored = ZQPrefs::GetVector3(PrefKey());
        _joystick->SetFixPosition({stored.x, stored.y});
    } else if (OriginalPosition()) {
        // The editor hands over a world position, which the fixed place would misread as anchored coordinates.
        _joystick->SetFixPosition(
            _joystick->ScreenPointToAnchoredPosition({OriginalPosition()->x, OriginalPosition()->y}));
    }
}

} // namespace Dravik::ZQ

/*
 * Two scene components that act once, at start: one destroys its owner by platform name, the other
 * sets the window's screen-awake flag.
 */
#include "client/settings/PlatformSwitch.h"

#include "client/settings/SystemSettingConfig.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"

#include <algorithm>

namespace Dravik::ZQ {

void PlatformSwitch::Describe(Schema& schema) {
    schema("SupportPlatform", _supportPlatform);
}

void PlatformSwitch::Start() {
    // Names must match exactly, case included; an empty list matches nothing, so the object is
    // then destroyed on every platform.
    if (std::ranges::find(_supportPlatform, RuntimePlatform()) == _supportPlatform.end())
        Owner().Destroy();
}

void SleepTimeoutSetting::Describe(Schema& schema) {
    schema("Setting", _setting);
}

void SleepTimeoutSetting::Start() {
    Engine::Window* window = Engine::Window::Current();
    if (!window)
        return;
    if (_setting == SleepTimeoutType::NeverSleep)
        window->SetKeepsScreenAwake(true);
    else if (_setting == SleepTimeoutType::SystemSetting)
        window->SetKeepsScreenAwake(false);
}

} // namespace Dravik::ZQ

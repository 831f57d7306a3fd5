/*
 * Answers bus requests for the input and settings configurations while the component lives, from
 * `Awake` to `OnDestroyed`. A request brings a callback, which is called with the scene's asset if
 * there is one, else with the shared instance.
 */
#include "client/input/ConfigHelper.h"

#include "engine/assets/Schema.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void ConfigHelper::Describe(Schema& schema) {
    schema("InputConfig", _inputConfig)("SettingConfig", _settingConfig);
}

void ConfigHelper::Awake() {
    _inputConfigSetSubscription.Listen(InputSystemUtility::ConfigSetKey, this, &ConfigHelper::OnInputConfigSet);
    _settingConfigSetSubscription.Listen(SystemSettingUtility::ConfigSetKey, this, &ConfigHelper::OnSettingConfigSet);
}

void ConfigHelper::OnDestroyed() {
    _inputConfigSetSubscription.Reset();
    _settingConfigSetSubscription.Reset();
}

void ConfigHelper::OnInputConfigSet(const Delegate<const InputSystemConfig*>& callback) {
    // The asker receives a plain pointer; ownership of a scene asset stays with this component's
    // shared pointer.
    if (callback)
        callback(_inputConfig ? _inputConfig.get() : InputSystemConfig::Instance());
}

void ConfigHelper::OnSettingConfigSet(const Delegate<const SystemSettingConfig*>& callback) {
    if (callback)
        callback(_settingConfig ? _settingConfig.get() : SystemSettingConfig::Instance());
}

} // namespace Dravik::ZQ

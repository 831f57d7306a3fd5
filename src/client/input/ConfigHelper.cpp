#include "client/input/ConfigHelper.h"

#include "engine/assets/Schema.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void ConfigHelper::Describe(Schema& schema) {
    schema("InputConfig", _inputConfig)("SettingConfig", _settingConfig);
}

void ConfigHelper::Awake() {
    MessageManager::AddListener(InputSystemUtility::ConfigSetKey, this, &ConfigHelper::OnInputConfigSet);
    MessageManager::AddListener(SystemSettingUtility::ConfigSetKey, this, &ConfigHelper::OnSettingConfigSet);
}

void ConfigHelper::OnDestroyed() {
    MessageManager::TryRemoveListener(InputSystemUtility::ConfigSetKey, this, &ConfigHelper::OnInputConfigSet);
    MessageManager::TryRemoveListener(SystemSettingUtility::ConfigSetKey, this, &ConfigHelper::OnSettingConfigSet);
}

void ConfigHelper::OnInputConfigSet(const Delegate<const InputSystemConfig*>& callback) {
    if (callback)
        callback(_inputConfig ? _inputConfig.get() : InputSystemConfig::Instance());
}

void ConfigHelper::OnSettingConfigSet(const Delegate<const SystemSettingConfig*>& callback) {
    if (callback)
        callback(_settingConfig ? _settingConfig.get() : SystemSettingConfig::Instance());
}

} // namespace Dravik::ZQ

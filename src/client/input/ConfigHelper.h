#pragma once

#include "client/input/InputSystemConfig.h"
#include "client/settings/SystemSettingConfig.h"
#include "engine/core/Component.h"
#include "foundation/messaging/Subscription.h"

#include <memory>

namespace Dravik::ZQ {

/// Hands a scene's own input and settings configurations to whoever asks over the bus, as the configuration holders
/// do on their first use; without an authored asset it hands the shipped one.
class ConfigHelper final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnInputConfigSet(const Delegate<const InputSystemConfig*>& callback);
    void OnSettingConfigSet(const Delegate<const SystemSettingConfig*>& callback);

    std::shared_ptr<InputSystemConfig> _inputConfig;
    std::shared_ptr<SystemSettingConfig> _settingConfig;

    Subscription _inputConfigSetSubscription;
    Subscription _settingConfigSetSubscription;
};

} // namespace Dravik::ZQ

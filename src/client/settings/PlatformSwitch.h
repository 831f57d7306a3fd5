#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/text/EnumNames.h"

#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Removes its object on every platform that its list leaves out, as `RuntimePlatform` names them.
class PlatformSwitch final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    void Start() override;

    std::vector<std::string> _supportPlatform;
};

enum class SleepTimeoutType : int32_t { NeverSleep = 0, SystemSetting = 1 };
ZQ_ENUM_NAMES(SleepTimeoutType, NeverSleep, SystemSetting);

/// Keeps the screen awake while a scene wants it, or hands its sleep back to the device's own setting.
class SleepTimeoutSetting final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    void Start() override;

    SleepTimeoutType _setting = SleepTimeoutType::SystemSetting;
};

} // namespace Dravik::ZQ

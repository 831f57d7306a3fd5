#pragma once

#include "client/flow/GameStateEvent.h"

#include <memory>

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

class InputSystemConfig;
class SystemSettingConfig;
namespace UI {
class ItemConfig;
}

/// The loading step that puts the flow graph's configurations in force for the rest of the client: the system
/// settings, the input configuration and the look of items. It then loads and applies the stored device settings, and
/// always takes one frame.
class ConfigLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PreloadHandler() override;
    void Describe(Schema& schema) override;

private:
    std::shared_ptr<SystemSettingConfig> _systemSettingConfig;
    std::shared_ptr<InputSystemConfig> _inputSystemConfig;
    std::shared_ptr<UI::ItemConfig> _itemConfig;
};

void RegisterConfigLoading(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ

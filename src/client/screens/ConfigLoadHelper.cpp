/*
 * Passes the three configurations held by the loading step to the static utilities that serve them
 * to other code, then initialises the settings manager. The setters run first, so the
 * configurations are in place when Init starts.
 */
#include "client/screens/ConfigLoadHelper.h"

#include "client/input/InputSystemConfig.h"
#include "client/settings/SystemSettingConfig.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/items/ItemUtility.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

Routine ConfigLoadHelper::PreloadHandler() {
    SystemSettingUtility::SetSystemSettingConfig(_systemSettingConfig.get());
    InputSystemUtility::SetInputSystemConfig(_inputSystemConfig.get());
    UI::ItemUtility::SetConfig(_itemConfig);
    // Without a settings manager this part is skipped and the routine still yields its frame, so
    // the loading step finishes either way.
    if (SystemSettingManager* settings = SystemSettingManager::Instance())
        settings->Init();
    co_yield Wait::NextFrame();
}

void ConfigLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_systemSettingConfig", _systemSettingConfig)("_inputSystemConfig", _inputSystemConfig)("_itemConfig",
                                                                                                   _itemConfig);
}

void RegisterConfigLoading(TypeRegistry& types) {
    // The flow graph names these configurations before anything has asked for them.
    types.Add<ConfigLoadHelper, SystemSettingConfig, InputSystemConfig>();
}

} // namespace Dravik::ZQ

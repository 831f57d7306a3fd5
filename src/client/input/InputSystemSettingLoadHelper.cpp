/*
 * Installs both configurations before the settings manager's Init runs, skips Init when there is
 * no manager, and then waits one frame before the step ends.
 */
#include "client/input/InputSystemSettingLoadHelper.h"

#include "client/input/InputSystemConfig.h"
#include "client/settings/SystemSettingManager.h"

namespace Dravik::ZQ {

Routine InputSystemSettingLoadHelper::PreloadHandler() {
    SystemSettingUtility::SetSystemSettingConfig(SystemSettingConfig::Instance());
    InputSystemUtility::SetInputSystemConfig(InputSystemConfig::Instance());
    if (const auto settings = SystemSettingManager::Instance())
        settings->Init();
    co_yield Engine::Wait::NextFrame();
}

} // namespace Dravik::ZQ

#include "client/login/LoginModule.h"

#include "client/assets/remote/WebConfigSetting.h"
#include "client/login/RemoteLog.h"
#include "client/login/UIBind.h"
#include "client/login/UILogin.h"
#include "client/login/UIPlayerCreate.h"
#include "client/login/UpdateAppHelper.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterLogin(Engine::TypeRegistry& types) {
    types.Add<LoginSystem::UILogin, UpdateAppHelper, RemoteLogInitializer, UIBind, UIPlayerCreate,
              UIObjectAnchorHelper>();
}

void StartLogin() {
    const WebConfigSetting* setting = WebConfigSetting::Instance();
    if (setting && setting->SkipWebConfig() && !setting->SelectedSite().empty())
        WebConfigSetting::SetRuntimeConfig(setting->SelectedSite());
}

} // namespace Dravik::ZQ

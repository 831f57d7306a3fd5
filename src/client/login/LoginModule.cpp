/*
 * Makes the sign-in types known to the type registry and, at start, applies the locally selected
 * site when the settings skip the web configuration.
 */
#include "client/login/LoginModule.h"

#include "client/assets/remote/WebConfigSetting.h"
#include "client/login/PlatformUILogin.h"
#include "client/login/RemoteLog.h"
#include "client/login/UIBind.h"
#include "client/login/UILogin.h"
#include "client/login/UIPlayerCreate.h"
#include "client/login/UpdateAppHelper.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterLogin(Engine::TypeRegistry& types) {
    // Two classes are called UILogin, in different namespaces; this one goes in through Add, the
    // other needs the explicit name given below.
    types.Add<LoginSystem::UILogin, UpdateAppHelper, RemoteLogInitializer, UIBind, UIPlayerCreate,
              UIObjectAnchorHelper>();
    // The platforms' sign-in screen; the shipped flow uses the publisher's.
    types.AddAs<GameModel::UILogin>("PlatformUILogin");
}

void StartLogin() {
    const WebConfigSetting* setting = WebConfigSetting::Instance();
    if (setting && setting->SkipWebConfig() && !setting->SelectedSite().empty())
        WebConfigSetting::SetRuntimeConfig(setting->SelectedSite());
}

} // namespace Dravik::ZQ

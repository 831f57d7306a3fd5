#include "client/ui/UIModule.h"

#include "client/flow/ui/UISeams.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/BeforeBundleLocalizeUtility.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/localization/UIFontSizeConfig.h"
#include "client/ui/localization/UILocalizeObjectPack.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUIBase.h"
#include "client/ui/windows/SceneTweenManager.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"

#include <optional>
#include <string>

namespace Dravik::ZQ::UI {

void RegisterUIFramework(Engine::TypeRegistry& types) {
    types.Add<LocalizationHelper, BeforeBundleLocalizeUtility, BeforeBundleLocalizationHelper, UIFontSizeConfig,
              UIFontSizeHelper, UILocalizeObjectPack>();
    types.Add<UIScene, UIPopup, SceneTweenManager, UIBaseObject, UIBase, HidingHelper, HidingMsgReceiver,
              MessageReceiver>();
    types.Add<UIZQBaseScene, UIPopupConfirm, UIPopupConfirmWithTimer, UIPopupMessage>();
}

namespace {

/// The client frame asks for texts and screens through these, unless someone has put others in their place.
void InstallSeams() {
    if (!ZQ::LocalizeUtility::IsInstalled())
        ZQ::LocalizeUtility::Install([](int id) -> std::optional<std::string> {
            std::string text;
            if (LocalizeUtility::TryGetLocalize(id, text))
                return text;
            return std::nullopt;
        });
    if (!ZQ::LoadUISceneHelper::IsInstalled())
        ZQ::LoadUISceneHelper::Install([](const std::string& sceneName, std::function<void(Engine::Scene*)> callback) {
            LoadUISceneHelper::GetUISceneInstance(sceneName, [callback = std::move(callback)](IUIScene* root) {
                if (callback)
                    callback(root ? root->Scene() : nullptr);
            });
        });
}

} // namespace

void StartUIFramework() {
    LocalizeUtility::LoadTables();
    InstallSeams();
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] { LocalizeUtility::ResetCache(); });
}

} // namespace Dravik::ZQ::UI

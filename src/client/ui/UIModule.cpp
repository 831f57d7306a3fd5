#include "client/ui/UIModule.h"

#include "client/flow/ui/InputLock.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/icons/UIIconHelper.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/loading/UILoading.h"
#include "client/ui/localization/BeforeBundleLocalizeUtility.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/localization/UIFontSizeConfig.h"
#include "client/ui/localization/UILocalizeObjectPack.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/scenes/UIName.h"
#include "client/ui/stack/StackableUIBase.h"
#include "client/ui/stack/StackableUIPreLoadHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "client/ui/widgets/RecycledLists.h"
#include "client/ui/widgets/TextGradient.h"
#include "client/ui/widgets/TouchEvents.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIImageUVRolling.h"
#include "client/ui/widgets/UINodeData.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/ui/widgets/UISelectable.h"
#include "client/ui/widgets/UITooltip.h"
#include "client/ui/windows/SceneTweenManager.h"
#include "client/ui/windows/UIBaseObject.h"
#include "client/ui/windows/UIReturnHandlerSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Devices.h"
#include "engine/ui/UISystem.h"

#include <optional>
#include <string>

namespace Dravik::ZQ::UI {

void RegisterUIFramework(Engine::TypeRegistry& types) {
    types.Add<LocalizationHelper, BeforeBundleLocalizeUtility, BeforeBundleLocalizationHelper, UIFontSizeConfig,
              UIFontSizeHelper, UILocalizeObjectPack>();
    types.Add<UIScene, UIPopup, SceneTweenManager, UIBaseObject, UIBase, HidingHelper, HidingMsgReceiver,
              HidingMsgReceiverSoundExt, UISndIns, MessageReceiver>();
    types.Add<StackableUIPreLoadHelper, ScenesEnumGenerator>();
    types.Add<UIZQBaseScene, UIPopupConfirm, UIPopupConfirmWithTimer, UIPopupMessage>();
    types.Add<UILoading, UIBundleDownloading, UISceneLoading, LoadingHintConfig>();
    types.AddAs<UISceneSystem::UIProgressBar>("UISceneProgressBar");
    // The screens before the content bundles refer to their table from their scenes.
    types.Add<Gameplay::AttributeData::ZQ_BeforeBundleTextSoParser>();
    types.Add<AtlasImage, AtlasButton, AtlasToggle, UIProgressBar, UIZQShaderProgressBar, UIButton, UIGroupButton,
              UIGroupButtonWithName, UIButtonGroup, UIButtonGroupController, ItemConfig>();
    types.Add<UITooltip, UIIconObjectPack, UIIconPreview, UITextObjectPack, UITextIconObjectPack, UIItemQualityTemplate,
              StarSign, TextGradient, UIImageUVRolling, UISelectableSlot, UISelectableController>();
    types.Add<TouchEventTrigger, UISlideOverEventController, UIPressMotion, ColliderTriggerHelper>();
    types.Add<UIIcon, UIIconUnit, UIIconCustomData, UIIconConfig, UIIconTypeConfig, IconResourcesConfig, UIIconStarUnit,
              UIIconFragmentBar>();
    types.Add<RecycledScrollUnit, RecycledScrollContent, UIScrollViewArrowHelper>();
}

namespace {

/// After the canvases have had the frame's input.
constexpr int kBackKeyOrder = 200;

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

/// The back action of the lobby, on Escape and on the gamepad's east button. In battle Escape opens the options, which
/// stand outside the stack, so the key acts only while a screen of the stack is in front; and it never closes that
/// screen when it is the only one, since the lobby would be left with none.
void AnswerBackKey() {
    const auto& devices = Engine::Devices::Get();
    const bool pressed =
        devices.Keyboard().WasPressed(Engine::Key::Escape) || devices.Gamepad().WasPressed(Engine::GamepadButton::East);
    if (!pressed || Engine::IsTypingInUI() || ZQInputConstraint::IsLock())
        return;
    const auto stack = StackableUISystem::Existing();
    const auto returns = UIReturnHandlerSystem::Existing();
    // Switched off, the order keeps its windows but nothing answers the key.
    if (!stack || !returns || !returns->IsActivating() || !stack->CurrentUI())
        return;
    IUIReturnableUnit* first = returns->First();
    if (!first || (stack->Stack().size() <= 1 && first == stack->CurrentUI()->UIBaseObjectOf()))
        return;
    returns->OnPressReturn();
}

} // namespace

void StartUIFramework() {
    LocalizeUtility::LoadTables();
    InstallSeams();
    Engine::FrameLoop::AddHook(Engine::Phase::Input, AnswerBackKey, kBackKeyOrder);
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        LocalizeUtility::ResetCache();
        LocalizeUtility::UnloadTables();
    });
}

} // namespace Dravik::ZQ::UI

/*
 * Connects the game flow to the engine in three stages: registering its types, preparing services
 * before the first scene, and finishing the set-up once that scene has loaded. StartFlow settles
 * the load type and the configuration source before it brings up the framework and the asset
 * references.
 */
#include "client/flow/FlowModule.h"

#include "client/assets/AssetReference.h"
#include "client/assets/ProjectConfig.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/Framework.h"
#include "client/flow/GameFlow.h"
#include "client/flow/GameStateEvent.h"
#include "client/flow/logo/LogoPlayers.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/scenes/SceneUtilities.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/flow/steps/DataFolderCheckHelper.h"
#include "client/flow/ui/InputLock.h"
#include "client/flow/utility/AlphaModifiers.h"
#include "client/flow/utility/SmallComponents.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Preferences.h"

namespace Dravik::ZQ {

void RegisterFlow(TypeRegistry& types) {
    types.Add<GameFlow, GameFlowTrigger, GameStateEvent, GameFlowFinishPreloadHelper, GameFlowFinishPostloadHelper,
              CatalogInitialHelper, PreloadBundleCheckHelper, PreloadBundleLoaderHelper, ConfigBundleLoaderHelper,
              WebConfigConnectLoaderHelper, LogoSelector, LogoPlayer, ZQWaiting, SceneAdditiveHelper, FadeInOut,
              MeshAlphaModifier, MeshesAlphaModifier, SkinnedMeshesAlphaModifier, SmoothFollower, Attacher, UIListener,
              LogoVideoPlayer, UITweenPlayHelper, QuitGameHelper, DataFolderCheckHelper>();
    // The receiver is a function, so each call looks the config up afresh. The cast picks the
    // interface among GameFlowConfig's two bases.
    WebConfigSetting::AddReceiver("GameFlowConfig",
                                  [] { return static_cast<IWebConfigUpdate*>(GameFlowConfig::Instance()); });
}

void StartFlow(const std::string& configUrl) {
    // An empty address leaves both settings as they stand. The bundle load type chosen here makes
    // GameFlowConfig::SkipAssetBundle() return false.
    if (!configUrl.empty()) {
        if (ProjectConfig* project = ProjectConfig::Instance())
            project->SetLoadType(BuildLoadType::assetBundle);
        if (WebConfigSetting* setting = WebConfigSetting::Instance()) {
            setting->WebConfigIndexFileUrl = configUrl;
            setting->SetSkipWebConfig(false);
        }
    }
    // Framework::Init adds the message bus cleanup to OnCleanup first; only then is the same event
    // handed to the asset references.
    Framework::Init();
    AssetReferenceManager::Init(MultiSceneManager::Instance()->OnCleanup);
    // A preferences save that fails while the game runs is told as a record's is; at the end there is nobody to tell.
    Engine::Preferences::OnSaveFailed(DataFolderCheckHelper::TellSaveFailed);
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] { Engine::Preferences::OnSaveFailed(nullptr); });
}

void AfterFirstScene() {
    GameplayRuntimeInitialize::Initialize();
}

} // namespace Dravik::ZQ

#include "client/flow/Framework.h"

#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/host/EngineLogger.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/common/ObjectPool.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void FrameworkConfig::Describe(Schema& schema) {
    schema("UseTargetFrameRate", UseTargetFrameRate)("TargetFrameRate", TargetFrameRate);
}

void Framework::Init() {
    EngineLogger::Info(nullptr, "Initialize Framework");
    // The pool's reset action belongs to the process; an engine that starts again keeps the first.
    static const bool kHasResetAction = [] {
        ObjectPool::SetResetAction<SceneObject>([](SceneObject& object) { object.SetActive(false); });
        return true;
    }();
    static_cast<void>(kHasResetAction);

    const FrameworkConfig* config = FrameworkConfig::Instance();
    const FrameworkConfig defaults;
    // The platform paces a desktop window by the frame cap alone, so there is no vertical sync to switch off.
    Time::SetFrameCap((config ? *config : defaults).TargetFrameRate);
    MultiSceneManager::Instance()->OnCleanup.Add(&MessageManager::Cleanup);
}

void GameplayRuntimeInitialize::Initialize() {
    PoolServiceSetup::Init();
    BasicManagerSetup::Init();
}

} // namespace Dravik::ZQ

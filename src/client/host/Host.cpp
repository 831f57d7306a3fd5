/*
 * Brings up the logger, the host and the scheduler in that order, as the scheduler's constructor
 * subscribes to the host's events, then registers the cleanup for shutdown.
 */
#include "client/host/Host.h"

#include "client/host/EngineLogger.h"
#include "client/host/EngineTaskScheduler.h"
#include "client/host/Singleton.h"
#include "engine/core/FrameLoop.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void StartHost() {
    EngineLogger::Initialize();
    Singleton<>::Instance();
    EngineTaskScheduler::Default();
    FrameLoop::AddHook(Phase::Shutdown, [] {
        DataExchangeCenter::Clear();
        MessageManager::Clear();
    });
}

} // namespace Dravik::ZQ

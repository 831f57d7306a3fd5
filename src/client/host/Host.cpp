#include "client/host/Host.h"

#include "client/host/EngineLogger.h"
#include "client/host/EngineTaskScheduler.h"
#include "client/host/Singleton.h"

namespace Dravik::ZQ {

void StartHost() {
    EngineLogger::Initialize();
    Singleton<>::Instance();
    EngineTaskScheduler::Default();
}

} // namespace Dravik::ZQ

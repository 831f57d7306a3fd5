/*
 * Hands the session's types to the type registry it is given, and keeps no state of its own. The
 * types are named only as template arguments of three Add calls, so a new type of the session
 * needs its header included above and its name in one of the lists.
 */
#include "client/session/SessionModule.h"

#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/NetworkOverlays.h"
#include "client/session/PostDeadDelayEventController.h"
#include "client/session/RoomStateEvent.h"
#include "client/session/TrainingData.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/session/replay/ReplayGameSession.h"
#include "client/session/steps/BattleMapLoadHelper.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSession(Engine::TypeRegistry& types) {
    types.Add<BattleManager, AIManager, AIAgent, OfflineAIGameData, TrainingData, TutorialData, BattleMapLoadHelper,
              TrainingLoadHelper, TutorialLoadHelper, ClientRecorder, ClientRecord, ServerRecord, ReplayData>();
    types.Add<PostDeadDelayEventController, RoomStateEvent>();
    types.Add<RollbackCountShower, SyncTimeShower, GameStateHashCodeShower, MemoryDisplay, WebConfigInfo,
              DataHashCodeCheckerShower>();
}

} // namespace Dravik::ZQ

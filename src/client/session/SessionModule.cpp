#include "client/session/SessionModule.h"

#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/TrainingData.h"
#include "client/session/steps/BattleMapLoadHelper.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSession(Engine::TypeRegistry& types) {
    types.Add<BattleManager, AIManager, AIAgent, OfflineAIGameData, TrainingData, TutorialData, BattleMapLoadHelper,
              TrainingLoadHelper, TutorialLoadHelper>();
}

} // namespace Dravik::ZQ

/*
 * Adds the replay's panel and loading step to the engine's type registry in one call.
 */
#include "client/hud/replay/ReplayModule.h"

#include "client/hud/replay/ReplayController.h"
#include "client/hud/replay/ReplayLoadHelper.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterReplay(Engine::TypeRegistry& types) {
    types.Add<ReplayController, ReplayLoadHelper>();
}

} // namespace Dravik::ZQ

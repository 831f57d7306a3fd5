#include "battle/steps/forcefield/ForceSystem.h"

#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/forcefield/ForceFieldFactory.h"

namespace Dravik::ZQ::GameCore {

void ForceSystem::UpdateForceField(int64_t simulateFrame, GameState& state) {
    // A field is still felt in the frame after its last one, and goes in that frame's removal step.
    for (const Entity entity : state.ForceFieldStore) {
        if (state.ForceFieldStore.UnsafeGetComponentData(entity).AliveFrame < simulateFrame)
            state.RemoveForceFieldCommandBuffer.Enqueue({entity});
    }
}

void ForceSystem::HandleRemoveForceFieldCommand(int64_t /*simulateFrame*/, GameState& state) {
    while (const auto command = state.RemoveForceFieldCommandBuffer.TryDequeue())
        ForceFieldFactory::RemoveForceField(state, *command);
}

} // namespace Dravik::ZQ::GameCore

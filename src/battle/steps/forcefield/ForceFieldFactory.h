#pragma once

#include "battle/state/Entity.h"
#include "battle/state/records/Commands.h"

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Keeps a force field's entity, its tree leaf and its events together.
namespace ForceFieldFactory {

/// Creates the field at once; the null entity when its design record is missing.
Entity CreateForceField(GameState& state, const SpawnForceFieldCommand& command);
void RemoveForceField(GameState& state, const RemoveForceFieldCommand& command);

} // namespace ForceFieldFactory

} // namespace Dravik::ZQ::GameCore

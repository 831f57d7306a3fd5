#include "client/settings/SettingsModule.h"

#include "client/settings/lod/CustomLODManager.h"
#include "client/settings/lod/LODManager.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSettings(Engine::TypeRegistry& types) {
    types.Add<CustomLODManager, DummyLOD, LayerCullDistances, LODManager, LODGroupEX, LODObject, LODAnimator>();
}

} // namespace Dravik::ZQ

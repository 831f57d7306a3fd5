/*
 * Hands the settings components to the type registry in a single call; a further component is
 * registered here by adding its type to the template arguments.
 */
#include "client/settings/SettingsModule.h"

#include "client/settings/DummyLOD.h"
#include "client/settings/LODManager.h"
#include "client/settings/LayerCullDistances.h"
#include "client/settings/PlatformSwitch.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSettings(Engine::TypeRegistry& types) {
    types.Add<DummyLOD, LayerCullDistances, LODManager, LODGroupEX, LODObject, LODAnimator, PlatformSwitch,
              SleepTimeoutSetting, ResolutionScalingCamera>();
}

} // namespace Dravik::ZQ

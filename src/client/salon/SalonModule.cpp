/*
 * Ties the salon to the rest of the client in a single call, handing its component types to the
 * registry and its camera switch to the lobby's base scene.
 */
#include "client/salon/SalonModule.h"

#include "client/salon/CharacterShowController.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/SalonCameraManager.h"
#include "client/salon/SalonEntranceManager.h"
#include "client/salon/SalonFloor.h"
#include "client/salon/SalonManager.h"
#include "client/salon/SalonPlayerController.h"
#include "client/salon/SyncOnMark.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSalon(Engine::TypeRegistry& types) {
    types.Add<CharacterShowManager, CharacterShowController, CharacterShowcaseZooming, SalonCameraManager,
              UICameraControl, SalonManager, SalonEntranceManager, SalonPlayerController, SalonFloor, SalonGround,
              SyncOnMark>();
    // The hook is static, so this one assignment serves the whole class and no instance needs
    // wiring.
    UI::UIZQBaseScene::ChangeCameraSet = &SalonCameraManager::ChangeCameraSet;
}

} // namespace Dravik::ZQ

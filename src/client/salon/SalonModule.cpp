#include "client/salon/SalonModule.h"

#include "client/salon/CharacterShowController.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/SalonCameraManager.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSalon(Engine::TypeRegistry& types) {
    types.Add<CharacterShowManager, CharacterShowController, CharacterShowcaseZooming, SalonCameraManager,
              UICameraControl>();
    UI::UIZQBaseScene::ChangeCameraSet = &SalonCameraManager::ChangeCameraSet;
}

} // namespace Dravik::ZQ

#include "app/Modules.h"

#include "app/AppOptions.h"
#include "client/assets/AssetsModule.h"
#include "client/flow/FlowModule.h"
#include "client/gamedata/DataController.h"
#include "client/host/ClientNames.h"
#include "client/host/Host.h"
#include "client/sound/SoundModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/video/VideoPlayer.h"

namespace Dravik::ZQ {

void RegisterModules(TypeRegistry& types) {
    RegisterRender(types);
    RegisterUI(types);
    RegisterAnimation(types);
    RegisterCameraRigs(types);
    RegisterPhysics(types);
    RegisterAudio(types);
    RegisterVideo(types);
    RegisterAssets(types);
    RegisterFlow(types);
    RegisterSound(types);
    Gameplay::ZQ::GameData::RegisterGameData(types);
}

void StartModules(const AppOptions& options) {
    StartInput();
    StartRender();
    StartUI();
    StartAudio(options.Offscreen ? AudioOutput::Loopback : AudioOutput::Speakers);
    StartHost();
    StartFlow(options.ConfigUrl);
}

void StartModulesAfterFirstScene() {
    AfterFirstScene();
}

} // namespace Dravik::ZQ

/*
 * Adds the battle view's types to the engine's type registry in one call. Players, cameras, event
 * handlers, effects and subsystems are named here directly, while the world views and the outfit
 * types come from their own registration functions, which receive the same registry. Nothing is
 * kept between calls.
 */
#include "client/view/ViewModule.h"

#include "client/meta/outfit/CharacterDye.h"
#include "client/view/AccessoryController.h"
#include "client/view/ActionAnimationComponent.h"
#include "client/view/ActionEffectComponent.h"
#include "client/view/AnimPlayer.h"
#include "client/view/AnimationTagReceiver.h"
#include "client/view/BuffEventHandler.h"
#include "client/view/CameraPositionBoundary.h"
#include "client/view/CameraShaker.h"
#include "client/view/CameraSmoothRotator.h"
#include "client/view/CrateSpawnLoot.h"
#include "client/view/CustomActionSubsystems.h"
#include "client/view/EffectEventHandlers.h"
#include "client/view/FellOutBase.h"
#include "client/view/GhostEffect.h"
#include "client/view/HitEventHandler.h"
#include "client/view/ItemEventHandlers.h"
#include "client/view/KillEventHandler.h"
#include "client/view/MovingAutoRecenterController.h"
#include "client/view/PersistentEffectComponents.h"
#include "client/view/PlayerBlobShadowComponent.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerFadeEffects.h"
#include "client/view/PlayerRendererAlphaController.h"
#include "client/view/PlayerShaderStack.h"
#include "client/view/PlayerTransformComponent.h"
#include "client/view/PosiRecorder.h"
#include "client/view/ShadowClone.h"
#include "client/view/VirtualCameraController.h"
#include "client/view/WorldViewModule.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

// The caller owns the registry and gets no result back. Because the last two calls fill the same
// registry, a caller of this function need not run RegisterWorldViews or RegisterOutfit itself.
void RegisterView(Engine::TypeRegistry& types) {
    // VirtualCameraController is listed together with components it looks up at run time:
    // PlayerControllerManager on its own object, CameraShaker and CameraSmoothRotator on the
    // camera objects, and CameraBlockingDetect on the rig's object.
    types.Add<AccessoryController, AccessoryRotationConstraintController, AccessoryComponent, PlayerController,
              PlayerControllerManager, VirtualCameraController, PlayerTransformComponent, ActionAnimationComponent,
              ActionEffectComponent, AnimPlayer, CameraShaker, CameraSmoothRotator, CameraPositionBoundary,
              TransparentCameraBlocker, CameraBlockingDetect, TriNoiseObject, GraviatyNoiseObject, CurveNoiseObject,
              PosiRecorder, PosiTrailRecorder, PlayerRendererAlphaController, PlayerOutlineCtrlComponent,
              PlayerCameraFadeEffectComponent, PlayerLodFadeEffectComponent, PlayerDeathFadeEffectController,
              PlayerEffectAlphaController, RunEffectComponent, GrindEffectComponent, GuardEffectComponent,
              PlayerGroundCircleEffectComponent, PlayerBlobShadowComponent>();
    // Handlers are registered beside the objects and controllers named after the same events, and
    // the two tester types go in with them.
    types.Add<HitEventHandler, HealEventHandler, ApplyMoveFailEventHandler, KillEventHandler, FellOutBase,
              KillFellOutObj, KillFellOutController, FellOutBaseTester, KillFellOutControllerTester>();
    types.Add<BuffEventHandler, PlayerShaderController, InvisibleShaderController, ResurrectShaderController>();
    types.Add<CrateSpawnLootEffectObj, CrateSpawnLootEventHandler, ItemChargingEventHandler,
              NotInteractableEventHandler, AnimationTagReceiver>();
    // The object, figure, controller and manager types of the clone effect are listed separately,
    // since each type has to be named to be added.
    types.Add<GhostEffect, GhostEffectController, ShadowCloneObject, ShadowCloneFigure, ShadowCloneController,
              ShadowCloneManager>();
    types.Add<ActionCameraShakeSubsystem, MovingAutoRecenterController>();
    types.Add<CustomEffectSubsystem, CustomAudioSubsystem, HitEffectEventHandler, LootItemLootedEffectEventHandler>();
    // World views keep their own list, so a new one belongs in that function and not in the lists
    // above.
    RegisterWorldViews(types);
    // The avatars carry the dye component.
    RegisterOutfit(types);
}

} // namespace Dravik::ZQ

/*
 * Connects the effects code to the engine in two separate steps. RegisterEffects hands the effect
 * types to the type registry it is given, and StartEffects installs the hooks that act when effect
 * players start and stop. Neither function keeps any state here.
 */
#include "client/effects/EffectsModule.h"
#include "client/effects/DestroyHandler.h"

#include "client/effects/ArtComponents.h"
#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectAudio.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectManager.h"
#include "client/effects/EffectPack.h"
#include "client/effects/EffectPlayer.h"
#include "client/effects/EffectTester.h"
#include "client/effects/FXPackDataReceiver.h"
#include "client/effects/FadeEffect.h"
#include "client/effects/FbxEffectObj.h"
#include "client/effects/GateShaderColliderTrigger.h"
#include "client/effects/PlayerMarkers.h"
#include "client/effects/ShaderEffectReceiver.h"
#include "client/effects/TouchEffects.h"
#include "client/effects/TubeRenderer.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

// A new effect type that the registry has to know must be added to one of these lists, because
// nothing here discovers types by itself.
void RegisterEffects(Engine::TypeRegistry& types) {
    types.Add<EffectPack, EffectConfig, EffectAnchor, ZQEffectAnchor, EffectManager, EffectAudioManager, EffectPlayer,
              TransformEffectPlayer, TransformEffectCreater, ShaderEffectReceiver, FadeEffect, MeshProgress,
              MeshProgressOneSec, InteractiveUV, FakeSoftParticle, SkinMeshPosition, ProjectorScale,
              ProjectoRealTimeScale, PosConstraint, EffectTester, FXPreLoader, FXPackViewer, GateShaderColliderTrigger,
              PlayerColliderTrigger, PlayerRendererAlphaExcluder, BezierPath, TubeRenderer, DestroyHandler,
              MobileTouchEffectInput, PCTouchEffectInput, TouchEffectManager>();
    types.Add<FbxEffectObj>();
}

void StartEffects() {
    EffectHelper::Install();
    // This receiver subscribes to the start and stop events that EffectHelper exposes. A static
    // guard in its Install keeps a second call from subscribing again.
    FXPackDataReceiver::Install();
}

} // namespace Dravik::ZQ

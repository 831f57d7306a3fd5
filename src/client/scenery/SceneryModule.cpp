/*
 * Connects the scenery code to the engine in two steps: one function hands its component and asset
 * types to the type registry, and the other starts mesh deformation and arranges for its static
 * state to be cleared at shutdown. The two share no data of their own; the deformation state lives
 * in static members of `DeformUtility`.
 */
#include "client/scenery/SceneryModule.h"

#include "client/scenery/AnimePlayer.h"
#include "client/scenery/DeformUtility.h"
#include "client/scenery/GhostTrail.h"
#include "client/scenery/GpuSkin.h"
#include "client/scenery/LookTracks.h"
#include "client/scenery/ModifyActions.h"
#include "client/scenery/QualityTesters.h"
#include "client/scenery/RenderSort.h"
#include "client/scenery/SceneShaderInputs.h"
#include "client/scenery/ScreenPasses.h"
#include "client/scenery/Showcase.h"
#include "client/scenery/SoftCollision.h"
#include "client/scenery/SoftDeform.h"
#include "client/scenery/SoftSkinDeform.h"
#include "client/scenery/TestComponents.h"
#include "client/scenery/ViewComponents.h"
#include "client/scenery/WavePlaneDeform.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"

namespace Dravik::ZQ {

// Assets such as `RenderSortPack` and components such as `RenderSortCtrl` go through the same
// `Add`. The calls all fill one registry, so a new type can join whichever group suits its
// subject.
void RegisterScenery(Engine::TypeRegistry& types) {
    types.Add<DeformPack, SoftDeform, SoftSkinDeform, SoftCollision, SoftForce, WavePlaneDeform, WaveClock, ObjSyncWave,
              SyncWavePlane, PlayerPointForce, PlantMatArea, EyeFocus, FurForce, GhostStand, GhostShot, GhostSelfCtrl,
              GhostDraw, GhostDrawState, Rotator, SpawnSkinModel, FpsRecord, DrawScreenMask, DrawStencil, LightMask,
              CheckFakeShadow>();
    types.Add<MaterialTrackColor, MaterialTrackFloat, MaterialTrackVector, TransformTrackPos, TransformTrackEuler,
              TransformTrackQuat, TransformTrackStretch, TransformTrackScale, TransformTrackLight, AnimeTrackProfile,
              AnimePlayer>();
    types.Add<AdjustEffectTrack, AdjustEnvTrack, AdjustModelTrack, AmbGradientTrack, AmbSkyTrack, FogTrack, ShadowTrack,
              MatColorTrack, MatFloatTrack>();
    types.Add<AnimeAtlas, GpuSkinManager, GpuSkinCtrl, GpuSkinPlayer, VertPosTime, BoneMatrixTime, ShareBoneData,
              MeshData>();
    types.Add<AnimeClipPlayer, InstancePlayer, MatColor, RandomStart, MarkKeep, CheckSkin, CheckTextureFormat,
              CheckScreenQuality, SwitchPost, QualityDebug>();
    types.Add<PlayerCtrl, GrabCtrl>();
    types.Add<ModifyMaterial, ModifyAnimatorState, ModelCheckerConfig, ModelChecker>();
    types.Add<MobileInputController, UiImageKeepUv, BillboardSimple, BillboardHorizontal, CameraJoyCtrl,
              CombineStarMesh, CombinedMeshTool, LightmapUvData>();
    // `RenderSortManager` is listed with the others, although `RenderSortCtrl` creates it from
    // code when the first control wakes.
    types.Add<RenderSortPack, SortingLayerNames, RenderSortManager, RenderSortCtrl, ChangeSortingOrder>();
}

// The deformation setup runs at once, while the hook only runs in the shutdown phase. The hook
// captures nothing and touches static members alone, so it depends on no object still being alive
// by then.
void StartScenery() {
    DeformUtility::OnRuntimeMethodLoad();
    // The configuration belongs to the content, which goes at shutdown; a later start decides afresh.
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        DeformUtility::deformConfig = nullptr;
        // Cleared together with the pointer above, so that the flag does not report a
        // configuration that has been let go.
        DeformUtility::_isLoaded = false;
        // Both results go back to false, so neither carries over from the run that is ending.
        DeformUtility::isValid_GpuMeshDeform = false;
        DeformUtility::isValid_GpuWaveDeform = false;
    });
}

} // namespace Dravik::ZQ

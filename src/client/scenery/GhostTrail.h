#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/state/StateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// What the afterimage trails share: their slot count and the rule that merges a model's sources into one mesh.
namespace GhostUtility {

/// floor(life / interval). An interval of 0 or less, or a negative life, has no slots and so no trail.
int SlotCount(float lifeTime, float sampleInterval);

/// One ingredient of a merged copy: skinned sources own a mesh that is baked into, mesh sources lend theirs.
struct CombineEntry {
    std::shared_ptr<Engine::Mesh> Mesh;
    Mat4 Matrix{1};
};

/// A list with a mesh of its own for each skinned source, then the shared mesh of each mesh source.
std::vector<CombineEntry> MakeCombineList(const std::vector<Ref<Engine::SkinnedMeshRenderer>>& skins,
                                          const std::vector<Ref<Engine::MeshRenderer>>& meshes);
/// Bakes the skinned sources, places every entry relative to `anchor` and merges them into `target`, one sub-mesh.
void Combine(Engine::Mesh& target, std::vector<CombineEntry>& entries, const SceneObject& anchor,
             const std::vector<Ref<Engine::SkinnedMeshRenderer>>& skins,
             const std::vector<Ref<Engine::MeshRenderer>>& meshes);
/// Where a baked skinned pose is drawn.
Mat4 BakedPose(const SceneObject& source);
/// Where a rigid copy is drawn: its source's position, rotation and scale.
Mat4 RigidPose(const SceneObject& source);
/// The material's value of the property, white without one.
Color StartColor(const std::shared_ptr<Engine::Material>& material, PropertyId colour);

} // namespace GhostUtility

/// Settings that the trails share. Copies wear the source's material, one of shaders/Ghost as a rule, whose colour
/// fades along `GhostColorByTime`.
struct GhostSources {
    std::vector<Ref<Engine::SkinnedMeshRenderer>> TargetSkinRender;
    std::vector<std::shared_ptr<Engine::Material>> TargetSkinMat;
    std::vector<Ref<Engine::MeshRenderer>> TargetMeshFilter;
    std::vector<std::shared_ptr<Engine::Material>> TargetMeshMat;
    float GhostLifeTime = 1;
    Engine::Gradient GhostColorByTime;
    bool UseCombinedMesh = false;
    std::shared_ptr<Engine::Material> CombinedMaterial;
    bool UseGhostRecieveShadow = false;
    /// Copies that are scene objects cast shadows; those drawn each frame by GhostDraw cannot.
    bool GhostCastShadowMode = false;
    bool UseLightProbe = false;
    bool UseCustomLayer = false;
    std::string CustomLayerName;

    void DescribeSources(Schema& schema);
    /// The layer named `CustomLayerName` when asked for and known, else `ownLayer`.
    int TargetLayer(int ownLayer) const;
};

/// A continuous afterimage trail: while it is on, and for at most `Duration` seconds (or in a loop), a copy of the
/// model is taken whenever the anchor has moved, at most every `SampleTimeInterval`; each stays where it was taken and
/// fades over `GhostLifeTime`. The copies are pooled scene objects, made on first use and destroyed when it goes off.
class GhostStand final : public Component, public GhostSources {
public:
    using SwtichFn = void (GhostStand::*)(int);
    using SwitchFnA = void (GhostStand::*)();

    bool LoopDuration = false;
    float Duration = 5;
    Ref<SceneObject> AnchoreTransform;
    float AnchorePosThreshold = 0.05f;
    std::string TargetColorVarName = "_Color";
    float SampleTimeInterval = 0.02f;

    void InitialData();
    void ResetTimeCounter();

    int SlotCount() const { return _aliveCount; }
    /// The copies made so far, slot by slot, mesh sources before skinned ones.
    const std::vector<Ref<SceneObject>>& Copies() const { return _copies; }

    void Describe(Schema& schema) override;

private:
    struct Copy {
        Ref<SceneObject> Object;
        Ref<Engine::MeshRenderer> Renderer;
        std::shared_ptr<Engine::Material> Material;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;

    void Invoke(const std::vector<SwtichFn>& list, int slot);
    int FindFreeSlot() const;
    Copy MakeCopy(const std::shared_ptr<Engine::Material>& material, const std::shared_ptr<Engine::Mesh>& mesh);
    void Fade(Copy& copy, const Color& start);

    void DoNone(int) {}
    void GoNone() {}
    void AddNewGhost_Mesh(int slot);
    void AddNewGhost_Skin(int slot);
    void AddNewGhost_Comb(int slot);
    void SetupGhost_Mesh(int slot);
    void SetupGhost_Skin(int slot);
    void SetupGhost_Comb(int slot);
    void UpdateGhostLife_Mesh(int slot);
    void UpdateGhostLife_Skin(int slot);
    void UpdateGhostLife_Comb(int slot);
    void DisableGhost_Mesh(int slot);
    void DisableGhost_Skin(int slot);
    void DisableGhost_Comb(int slot);
    void DelGhost_Mesh();
    void DelGhost_Skin();
    void DelGhost_Comb();
    void ExportCombineMesh(int slot);

    std::vector<SwtichFn> AddNewGhost, SetupGhost, UpdateGhostLife, DisableGhost;
    std::vector<SwitchFnA> DelGhost;

    int _aliveCount = 0;
    std::vector<bool> _arDeadID;
    std::vector<bool> _arBirthID;
    std::vector<float> _arLifeTime;
    Vec3 _posOld{0};
    float _timeCount = 0;
    float _durationCount = 0;
    float _distCheck = 0.0005f;
    int _emptyID_now = 0;
    float _ratioGradient = 0;
    PropertyId _colorID{"_Color"};
    int _targetLayer = 0;
    int _nn_SkinData = 0;
    int _nn_MeshData = 0;

    std::vector<Copy> _arMesh;
    std::vector<Copy> _arSkin;
    std::vector<Copy> _arComb;
    std::vector<std::shared_ptr<Engine::Mesh>> _arMesh_BakeSkin;
    std::vector<std::shared_ptr<Engine::Mesh>> _arMesh_Skin;
    std::vector<Color> _arStartColor_Mesh;
    std::vector<Color> _arStartColor_Skin;
    Color _startColor_Comb = Color::White;
    std::vector<GhostUtility::CombineEntry> _arCombine;
    std::vector<Ref<SceneObject>> _copies;
};

/// One burst of afterimages each time it is switched on; the copies fade and remove themselves.
class GhostShot final : public Component, public GhostSources {
public:
    using SwtichFn = void (GhostShot::*)();

    Ref<SceneObject> AnchoreTransformForCombine;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;

    /// The target layer and the bake list for this burst.
    void InitializeData();
    SceneObject& CreateGhost(const SceneObject& place, const Vec3& scale);
    void SetupGhost(std::shared_ptr<Engine::Mesh> mesh, const std::shared_ptr<Engine::Material>& material,
                    SceneObject& ghost);
    std::shared_ptr<Engine::Mesh> CombineGhost();
    void BakeSkinMesh_Run();
    void BakeMesh_Run();
    void Combine_MeshAndSkin();
    void BakeNone() {}

    std::vector<SwtichFn> BakeTarget;
    int _targetLayer = 0;
};

/// Fades one copy along its gradient and destroys it at the end of its life.
class GhostSelfCtrl final : public Component {
public:
    float GhostLifeTime = 1;
    Engine::Gradient GhostColorByTime;
    Ref<Engine::MeshRenderer> GhostRenderer;
    Color StartColor{1, 1, 1, 0};

    void Describe(Schema& schema) override;

private:
    void Update() override;

    float _timeCount = 0;
};

/// The trail of GhostStand without scene objects: each snapshot keeps baked meshes and placements, and every live one
/// is drawn in each frame with its colour as a per-draw override. It may wait `DelayTime` before it starts.
class GhostDraw final : public Component, public GhostSources {
public:
    using SwtichFnA = void (GhostDraw::*)(int, float);
    using SwtichFnB = void (GhostDraw::*)(int);

    bool ForceInitialzeOnEnable = false;
    float DelayTime = 0;
    bool LoopDuration = false;
    float Duration = 5;
    Ref<SceneObject> AnchoreTransform;
    float AnchorePosThreshold = 0.05f;
    std::string TargetColorVarName = "_Color";
    float SampleTimeInterval = 0.02f;
    bool UseCustomCamera = false;
    Ref<Engine::Camera> CustomCamera;
    bool UseSubMeshInSkin = false;
    bool UseSubMeshInMesh = false;

    GhostDraw() {
        UseCombinedMesh = true;
        CustomLayerName = "Default";
    }

    void InitializeAllData();
    /// Starts the window again; every live snapshot goes.
    void ResetTimeCounter();

    int SlotCount() const { return _aliveCount; }
    int LiveCount() const;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;

    void InitialData_Base();
    void SwitchUserMethod();
    void InitialData_Skin();
    void InitialData_Mesh();
    void InitialData_Comb();
    int FindFreeSlot() const;
    void Draw(std::shared_ptr<const Engine::Mesh> mesh, const Mat4& matrix,
              const std::shared_ptr<Engine::Material>& material, int subMesh, const PropertyBlock& block) const;

    void BakeTarget_Skin(int slot);
    void BakeTarget_Mesh(int slot);
    void BakeTarget_Combine(int slot);
    void BakeTarget_None(int) {}
    void DrawGhostPerFrame_Skin(int slot, float ratio);
    void DrawGhostPerFrame_SkinSub(int slot, float ratio);
    void DrawGhostPerFrame_Mesh(int slot, float ratio);
    void DrawGhostPerFrame_MeshSub(int slot, float ratio);
    void DrawGhostPerFrame_Comb(int slot, float ratio);
    void DrawGhostPerFrame_None(int, float) {}
    void DrawSkin(int slot, float ratio, bool everySubMesh);
    void DrawMesh(int slot, float ratio, bool everySubMesh);

    std::vector<SwtichFnB> BakeTarget;
    std::vector<SwtichFnA> DrawGhostPerFrame;

    bool _isInitialized = false;
    int _aliveCount = 0;
    std::vector<bool> _arDeadID;
    std::vector<float> _arLifeTime;
    Vec3 _posOld{0};
    float _timeCount = 0;
    float _durationCount = 0;
    float _distCheck = 0.0005f;
    float _trueDuration = 1;
    int _emptyID_now = 0;
    float _ratioGradient = 0;
    PropertyId _colorID{"_Color"};
    int _targetLayer = 0;
    Ref<Engine::Camera> _mainCam;
    int _nn_SkinData = 0;
    int _nn_MeshData = 0;

    std::vector<std::shared_ptr<Engine::Mesh>> _arMesh_BakeSkin;
    std::vector<Mat4> _arMatrix_Skin;
    std::vector<PropertyBlock> _arMatBlock_Skin;
    std::vector<Color> _arStartColor_Skin;
    std::vector<int> _arSubCount_Skin;
    std::vector<Mat4> _arMatrix_Mesh;
    std::vector<PropertyBlock> _arMatBlock_Mesh;
    std::vector<Color> _arStartColor_Mesh;
    std::vector<int> _arSubCount_Mesh;
    std::vector<GhostUtility::CombineEntry> _arCombine;
    std::vector<std::shared_ptr<Engine::Mesh>> _arMesh_Comb;
    std::vector<Mat4> _arMatrix_Comb;
    PropertyBlock _matBlock_Comb;
    Color _startColor_Comb = Color::White;
};

/// Starts, or starts again, the GhostDraw of the animated object whenever its state is entered.
class GhostDrawState final : public Engine::StateBehaviour {
public:
    void OnStateEnter(Engine::AnimStateMachine& machine, const Engine::AnimStateInfo& state, int layer) override;
    /// The trail goes with the machine.
    void OnMachineDisabled(Engine::AnimStateMachine& machine) override;
    void Describe(Schema&) override {}

private:
    /// The trail of the machine at hand, kept for the next call from the same machine.
    GhostDraw* ControlOf(Engine::AnimStateMachine& machine);

    Ref<Engine::AnimStateMachine> _machine;
    Ref<GhostDraw> _artCtrl;
};

} // namespace Dravik::ZQ
